// The attributes every control reads from its GUI description, and the walk
// that builds a control's children from the child elements.
#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YWidgetServices.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/control/xml/YXmlLoader.h"

namespace
{
// Nested control and layout elements, counted while they load: a control
// tree far deeper than any window would exhaust the stack of the layout and
// paint passes that walk it.
constexpr int32_t kMaxElementNesting = 128;
// Shared by all loads on the thread; it is back at 0 once the outermost one ends, by return or by
// exception.
thread_local int32_t t_elementNesting = 0;

class NestingLevel
{
public:
    NestingLevel()
    {
        // Tested before counting, because a constructor that throws gets no destructor call and
        // the level would never be given back. Counts 0 to 127 pass, so the 129th nested level
        // throws.
        if (t_elementNesting >= kMaxElementNesting)
            YThrowTranslated(kXMLDepthError);
        ++t_elementNesting;
    }
    ~NestingLevel() { --t_elementNesting; }
    // A copy would lower the count without having raised it.
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

constexpr int32_t kMax = kMaxGuiXmlMagnitude;

// A decimal integer; a flag is on for any value but 0.
bool ReadNumber(YXMLItem& element, const char* name, int32_t minimum, int32_t maximum, int32_t& value)
{
    return ReadXmlInteger(element, name, minimum, maximum, value);
}

// Without the attribute the setter is not called and the present state stays. The text is read as
// a number: "-1" turns the flag on, while "true" has no digits, reads 0 and turns it off.
template <class Setter>
void ReadFlag(YXMLItem& element, const char* name, Setter set)
{
    int32_t value = 0;
    if (ReadNumber(element, name, INT32_MIN, INT32_MAX, value))
        set(value != 0);
}

bool ReadText(YXMLItem& element, const char* name, YString& text)
{
    // GetAttribute takes no name and returns what HasAttribute has just found, so no other look-up
    // may come between the two.
    if (!element.HasAttribute(name))
        return false;
    text = element.GetAttribute();
    return true;
}
} // namespace

// Applies the attributes in the order written here, whatever their order in the element, then
// builds the children. Absent ones leave their members alone, except "showhelp".
void YControl::LoadFromXML(YXMLItem& element)
{
    YString text;
    int32_t number = 0;
    if (ReadText(element, "id", text))
        identifier_ = text;
    ReadFlag(element, "visible", [this](bool on) { SetVisible(on); });
    if (ReadText(element, "controltype", text))
        SetControlType(ParseControlTypeName(text));
    ReadFlag(element, "enabled", [this](bool on) { SetEnabled(on); });
    ReadFlag(element, "tabstop", [this](bool on) { flags_.tabStop = on; });
    if (ReadText(element, "font", text))
        font_ = ParseStdFontName(text);
    ReadNumber(element, "posx", -kMax, kMax, position_.x);
    ReadNumber(element, "posy", -kMax, kMax, position_.y);
    // Sizes are clamped, not refused: "-20" gives 0 and "100000" gives 65536.
    ReadNumber(element, "sizex", 0, kMax, size_.width);
    ReadNumber(element, "sizey", 0, kMax, size_.height);
    ReadNumber(element, "minclientsizex", 0, kMax, minimalClientSize_.width);
    ReadNumber(element, "minclientsizey", 0, kMax, minimalClientSize_.height);
    ReadFlag(element, "autodetectminimalsize", [this](bool on) { flags_.autoDetectMinimalSize = on; });
    ReadFlag(element, "overlaycontrol", [this](bool on) { flags_.overlayControl = on; });
    ReadFlag(element, "adaptsize", [this](bool on) { flags_.adaptSize = on; });
    ReadFlag(element, "plastic", [this](bool on) { flags_.plastic = on; });
    ReadFlag(element, "plasticadaptsize", [this](bool on) { flags_.plasticAdaptSize = on; });
    ReadFlag(element, "collapsable", [this](bool on) { flags_.collapsable = on; });
    ReadFlag(element, "collapsed", [this](bool on) { SetCollapsed(on); });
    // Ratios weigh shares of the room: a negative one could cancel the sum.
    ReadNumber(element, "layoutratiox", 0, kMax, layoutRatio_.x);
    ReadNumber(element, "layoutratioy", 0, kMax, layoutRatio_.y);
    ReadNumber(element, "layoutborderx", -kMax, kMax, layoutBorder_.x);
    ReadNumber(element, "layoutbordery", -kMax, kMax, layoutBorder_.y);
    // Must happen during the load: LoadCreatedControl tests afterwards whether the control became
    // the parent's client. A 0 does not undo an earlier choice.
    if (ReadNumber(element, "clientlayout", INT32_MIN, INT32_MAX, number) && number != 0 && parent_)
        parent_->SetClientControl(this);
    if (ReadText(element, "layoutplacement", text))
        layoutPlacement_ = ParseAlignmentName(text);
    ReadFlag(element, "layoutsaveratio", [this](bool on) { flags_.layoutSaveRatio = on; });
    if (ReadText(element, "caption", text))
        SetCaption(text, YCaptionType::Normal);
    if (ReadText(element, "captiontype", text))
        SetCaptionType(ParseCaptionTypeName(text));
    // Absent counts as on: descriptions show the help button unless they say 0.
    number = 1;
    // The variable may still hold the "clientlayout" value, hence the reset before this read.
    ReadNumber(element, "showhelp", INT32_MIN, INT32_MAX, number);
    if (number != 0)
        SetCaptionButtons(uint8_t(captionButtonSet_ | 8));
    if (ReadText(element, "help", text))
        SetHelp(text);
    ReadFlag(element, "useparenthelp", [this](bool on) { flags_.useParentHelp = on; });
    ReadFlag(element, "closeonescape", [this](bool on) { flags_.closeOnEscape = on; });
    ReadFlag(element, "movetoscreencenter", [this](bool on) { flags_.moveToScreenCenter = on; });
    ReadFlag(element, "autosavestate", [this](bool on) { flags_.autoSaveState = on; });
    ReadFlag(element, "savewindowpos", [this](bool on) { flags_.saveWindowPos = on; });
    ReadFlag(element, "savewindowsize", [this](bool on) { flags_.saveWindowSize = on; });
    ReadFlag(element, "enablesavestate", [this](bool on) { flags_.enableSaveState = on; });
    ReadFlag(element, "savesubcontrolstate", [this](bool on) { flags_.saveSubControlState = on; });
    // Last, so that children are built under a parent whose attributes are applied; false places
    // the direct child controls in no layout.
    LoadChildrenFromXML(element, false);
}

// Recurses through the creators: a control's row returns here through LoadFromXML, a layout's row
// directly, with the same owner. Children are built in element order, which matters because a
// control joins the layout its parent got last.
void YControl::LoadChildrenFromXML(YXMLItem& element, bool addToLayout)
{
    // Held until the loop ends. A control in a grid in a control takes three levels, as even a
    // childless control enters here.
    NestingLevel level;
    YXmlLoader& loader = CurrentXmlLoader();
    const YXMLItemList& children = element.SubItems();
    // An element with no registered creator is skipped together with everything inside it.
    for (int32_t i = 0; i < children.Count(); ++i)
        if (const YXmlLoader::Creator* creator = loader.FindXmlCreator(*children[i]))
            creator->Create(*this, *children[i], addToLayout);
}
