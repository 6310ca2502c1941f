#pragma once

#include <cstdint>

#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YString.h"
#include "gui/drawing/YDrawer.h"

// The named settings of the widget toolkit. Each enumeration has one fixed
// table of names whose position is the value; the parsers match a whole name
// ignoring case (and accents) and give 0 for an empty or unknown text, except
// the placement parser, which refuses an unknown text. The name of a value is
// its table entry. Parsers build their hashed index on first use; GUI thread.

// The style element that paints a control.
enum class YControlType : int32_t
{
    Empty = 0,
    NoBackground = 1,
    Window = 2,
    Panel = 3,
    Control = 4,
    Static = 5,
    Button = 6,
    CaptionButton = 7,
    CheckBox = 8,
    Tracker = 9,
    Rotator = 10,
    Knob = 11,
    HScrollBar = 12,
    VScrollBar = 13,
    Edit = 14,
    Switcher = 15,
    ProgressBar = 16,
    ListBox = 17,
    TreeControl = 18,
    TabSet = 19,
    Menu = 20,
    MenuBar = 21,
};

enum class YCaptionType : int32_t
{
    None = 0,
    Small = 1,
    Normal = 2,
    Large = 3,
};

// Where a box sits in a rectangle: a bit set, bits 1 left, 2 right, 4 top,
// 8 bottom; an axis without its bits is centred. Stored as one byte. (The
// drawing library's YAlignment is the text-flag byte, a different thing.)
namespace YPlacement
{
constexpr uint8_t Left = 1;
constexpr uint8_t Right = 2;
constexpr uint8_t Top = 4;
constexpr uint8_t Bottom = 8;
constexpr uint8_t CenterCenter = 0;
constexpr uint8_t LeftCenter = Left;
constexpr uint8_t LeftTop = Left | Top;
} // namespace YPlacement

enum class YModalValue : int32_t
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
};

// A window's own answers beyond the named ones (a chosen row or command,
// counted from 0) are the values from kFirstModalChoice on.
inline constexpr int32_t kFirstModalChoice = 100;
constexpr YModalValue ModalChoice(int32_t index) noexcept
{
    return YModalValue(kFirstModalChoice + index);
}
// The index ModalChoice was given; -1 for a named value.
constexpr int32_t ModalChoiceIndex(YModalValue value) noexcept
{
    return int32_t(value) >= kFirstModalChoice ? int32_t(value) - kFirstModalChoice : -1;
}

enum class YCheckBoxState : int32_t
{
    Off = 0,
    On = 1,
    Grayed = 2,
};

// A check state as a control or a list row stores it: 3 shows as on.
constexpr YCheckBoxState CheckBoxStateFromStored(int32_t stored) noexcept
{
    return stored == 0 ? YCheckBoxState::Off : stored == 2 ? YCheckBoxState::Grayed : YCheckBoxState::On;
}

// The style's standard sizes (metrics), the index of the drawer's GetStdSize.
enum class YStdSize : int32_t
{
    XSpaceInYContent = 0,
    YSpaceInYContent = 1,
    XBorderInYContent = 2,
    YBorderInYContent = 3,
    DefLayoutSpace = 4,
    DefGridLayoutSpace = 5,
    ScrollerLayoutSpace = 6,
    LabelSpace = 7,
    DefaultListBoxItemHeight = 8,
    ListBoxItemCheckBoxSize = 9,
    DefaultTreeItemHeight = 10,
    TreeItemCheckBoxSize = 11,
    TabSetLeftSize = 12,
    TabSetRightSize = 13,
    TabSetOverlapSize = 14,
    MenuBarLeftSize = 15,
    MenuBarRightSize = 16,
    MenuBarOverlapSize = 17,
    MaxStdIconSizeX = 18,
    MaxStdIconSizeY = 19,
    MaxStdBitmapSizeX = 20,
    MaxStdBitmapSizeY = 21,
    HSplitterSize = 22,
    VSplitterSize = 23,
    WindowBorderSizeX = 24,
    WindowBorderSizeY = 25,
};

enum class YStdCursor : int32_t
{
    Arrow = 0,
    Wait = 1,
    Cross = 2,
    IBeam = 3,
    Link = 4,
    No = 5,
    Pen = 6,
    Eraser = 7,
    Selection = 8,
    Move = 9,
    Size = 10,
    ArrowUD = 11,
    ArrowLR = 12,
    Hollow = 13,
};

enum class YStdFont : int32_t
{
    // Asked of a drawer: the font of the control being painted.
    ControlFont = -1,
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Small = 3,
    Large1 = 4,
    Large2 = 5,
    Large3 = 6,
    Large4 = 7,
};

enum class YStdBitmap : int32_t
{
    Yes = 0,
    No = 1,
    Notice = 2,
    Question = 3,
    Exclamation = 4,
};

enum class YStdColor : int32_t
{
    Text = 0,
    Shape = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
};

// How a textured style element inverts its image.
enum class YInversion : int32_t
{
    NotInverted = 0,
    Inverted = 1,
    ByTheParent = 2,
    Automatic = 3,
};

// The standard icons are many; their value is the position in
// kStdIconNames (framework/core/YGuiEnumNames.h).
using YStdIcon = int32_t;

// The name tables this library adds to the framework's (the others are in
// framework/core/YGuiEnumNames.h). Positions 3 and 7 of the placements hold
// left and right together and carry filler names.
inline constexpr const char* kAlignmentNames[] = {"center,center", "left,center", "right,center", "yyy",
                                                  "center,top",    "left,top",    "right,top",    "xxx",
                                                  "center,bottom", "left,bottom", "right,bottom"};

inline constexpr const char* kStdSizeNames[] = {
    "xspaceinycontent",         "yspaceinycontent",        "xborderinycontent",     "yborderinycontent",
    "deflayoutspace",           "defgridlayoutspace",      "scrollerlayoutspace",   "labelspace",
    "defaultlistboxitemheight", "listboxitemcheckboxsize", "defaulttreeitemheight", "treeitemcheckboxsize",
    "tabsetleftsize",           "tabsetrightsize",         "tabsetoverlapsize",     "menubarleftsize",
    "menubarrightsize",         "menubaroverlapsize",      "maxstdiconsizex",       "maxstdiconsizey",
    "maxstdbitmapsizex",        "maxstdbitmapsizey",       "hsplittersize",         "vsplittersize",
    "windowbordersizex",        "windowbordersizey"};

inline constexpr const char* kGradientTypeNames[] = {
    "Vertical",   "Vertical inverted",   "Vertical double",   "Vertical double inverted",
    "Horizontal", "Horizontal inverted", "Horizontal double", "Horizontal double inverted"};

inline constexpr const char* kCornerTypeNames[] = {"Round", "Round exterior", "Triangle", "Triangle exterior"};

inline constexpr const char* kInversionNames[] = {"Not inverted", "Inverted", "By the parent", "Automatic"};

YControlType ParseControlTypeName(const YString& text);
YCaptionType ParseCaptionTypeName(const YString& text);
// A placement byte; throws "Invalid YAlignment identifier to parse ({0})."
// for a text that is not empty and not in the table.
uint8_t ParseAlignmentName(const YString& text);
YModalValue ParseModalValueName(const YString& text);
YCheckBoxState ParseCheckBoxStateName(const YString& text);
YStdSize ParseStdSizeName(const YString& text);
YStdCursor ParseStdCursorName(const YString& text);
YStdFont ParseStdFontName(const YString& text);
YStdIcon ParseStdIconName(const YString& text);
YStdBitmap ParseStdBitmapName(const YString& text);
YStdColor ParseStdColorName(const YString& text);
YGradientType ParseGradientTypeName(const YString& text);
YCornerType ParseCornerTypeName(const YString& text);
YInversion ParseInversionName(const YString& text);
