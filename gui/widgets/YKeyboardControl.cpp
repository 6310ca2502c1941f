/*
 * Builds an on-screen keyboard out of buttons and turns clicks on them into keyboard messages for
 * the edit held in targetEdit_. The constructor reads the filter's key groups, decides which
 * panels to make and lines them up in one horizontal layout, which the helpers find as the last
 * layout of the control. A character key goes through ChooseCase and TypeCharacter, a special key
 * through TypeSpecialKey; with no target both send nothing. The capitals mode lives in the bytes
 * autoCaps_ and capsLock_, which two of the mode check boxes are linked to and ChooseCase reads at
 * the click.
 */
#include "gui/widgets/YKeyboardControl.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YTextEntryImages.h"

namespace
{
// A panel of the keyboard: a container whose controls stack in one direction.
YContainer* AddPanel(YControl& parent, YLayout& into, const char* identifier, int32_t ratioX, bool vertical)
{
    // The panel gets its own stacking layout here, so LastLayout(*panel) is where its rows or keys
    // go afterwards. Only the horizontal half of the ratio is replaced; the vertical half keeps
    // its value.
    auto* panel = &parent.Make<YContainer>(identifier);
    panel->SetLayoutRatio(YPoint{ratioX, panel->GetLayoutRatio().y});
    if (vertical)
        panel->MakeLayout<YLayoutVertical>();
    else
        panel->MakeLayout<YLayoutHorizontal>();
    into.Add(*panel);
    return panel;
}

// An empty control of 8 x 8 pixels between two panels.
void AddSpacer(YControl& parent, YLayout& into)
{
    into.Add(parent.Make<YSpacer>("spacer", YSize{8, 8}));
}

// Needs a control with at least one layout: with a count of 0 the index would be -1. A layout made
// later on the same control changes what this returns, and so where the next control lands.
YLayout& LastLayout(YControl& control)
{
    return *control.GetLayout(control.GetLayoutCount() - 1);
}

// ASCII only and independent of the locale. ChooseCase ends its backward scan at such a character,
// because it means the insertion point is not at the start of a sentence.
bool IsAsciiLetterOrDigit(YChar c) noexcept
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
} // namespace

YKeyboardControl::YKeyboardControl(YControl* parent, const YString& identifier, const YCharFilter::Interface* filter,
                                   bool withTabAndEnter)
    : YControl(parent, identifier)
{
    SetControlType(YControlType::Empty);
    topLayout_ = &MakeLayout<YLayoutTop>();
    bottomLayout_ = &MakeLayout<YLayoutBottom>();
    // Must stay the last of the three layouts: the Build functions add their panels to
    // LastLayout(*this), and in another order the keys would land in a side layout meant for the
    // creator's controls.
    MakeLayout<YLayoutHorizontal>();
    // Both masks are loaded before BuildSpecialKeys runs, which makes key contents from them.
    LoadEnterKeyImage(enterImage_);
    LoadBackspaceKeyImage(backspaceImage_);

    const uint32_t groups = filter ? filter->GetKeyGroups() : YCharFilter::All().GetKeyGroups();
    const bool letters = (groups & (YCharFilter::KeyGroupLetters | YCharFilter::KeyGroupHexLetters)) != 0;
    const bool digits = (groups & YCharFilter::KeyGroupDigits) != 0;
    const uint32_t symbolGroups =
        YCharFilter::KeyGroupDigits | YCharFilter::KeyGroupNumberSigns | YCharFilter::KeyGroupSymbols;
    // Symbols need all three groups, while one of the two letter groups is enough for letters. A
    // filter with digits and number signs but without symbols gets the digits panel; the masked
    // value then lacks one bit and the symbol panel is left out.
    const bool symbols = (groups & symbolGroups) == symbolGroups;
    if (letters)
        BuildLetters(filter);
    if (digits)
        BuildDigits(filter, letters);
    AddSpacer(*this, LastLayout(*this));
    BuildSpecialKeys(withTabAndEnter);
    if (letters || symbols)
        BuildRightPanel(filter, letters, symbols);
}

YKeyboardControl::~YKeyboardControl()
{
    // The mode boxes, deleted after this part, read neither the group nor
    // the flags they are bound to on their way out.
    FreeCheckBoxGroupStorage(capsGroup_);
}

YEdit* YKeyboardControl::GetTargetEdit() const noexcept
{
    return targetEdit_;
}

void YKeyboardControl::SetTargetEdit(YEdit* edit) noexcept
{
    targetEdit_ = edit;
}

void YKeyboardControl::BuildLetters(const YCharFilter::Interface* filter)
{
    YContainer* panel = AddPanel(*this, LastLayout(*this), "Letters", 10, true);
    // The insets stagger the rows: 0 and 0, then 10 and 10, then 20 and 30 at the left and right.
    // The letters are written as capitals, which ChooseCase relies on, as it can lower a character
    // but not raise one.
    AddButtonLine(*panel, "QWERTYUIOP", filter, 0, 0);
    AddButtonLine(*panel, "ASDFGHJKL", filter, 10, 10);
    AddButtonLine(*panel, "ZXCVBNM", filter, 20, 30);
    auto* spacebarRow = &panel->Make<YContainer>("SpacebarContainer");
    spacebarRow->MakeLayout<YLayoutOccupyBorder>(30, 0, 40, 0);
    LastLayout(*panel).Add(*spacebarRow);
    auto* spacebar =
        YButton::ConstructWithContent(spacebarRow, "Spacebar", YContent::FromText(YString()), this, CharacterKey(u' '));
    spacebar->EditFlags().tabStop = false;
    spacebarRow->SetClientControl(spacebar);
    AddSpacer(*this, LastLayout(*this));
}

void YKeyboardControl::BuildDigits(const YCharFilter::Interface* filter, bool lettersShown)
{
    YContainer* panel = AddPanel(*this, LastLayout(*this), "Numbers", 3, true);
    for (const char* row : {"789", "456", "123", ".0-"})
        AddButtonLine(*panel, row, filter, 0, 0);
    // Without the letters panel the digits get a minimal client width of 150; the minimal height
    // stays what the panel reports.
    if (!lettersShown)
        panel->SetMinimalClientSize(YSize{150, panel->GetMinimalClientSize().height});
}

YControl* YKeyboardControl::AddSpecialKey(YControl& panel, const char* identifier, const char* caption,
                                          const YAlphaMask* image, uint32_t keyCode)
{
    const YString text = YTranslate(caption);
    // The handler captures keyCode by value, since the parameter is gone by the time of a click. A
    // null image gives a key with a text caption alone.
    auto* key = YButton::ConstructWithContent(&panel, identifier,
                                              image ? MakeMaskContent(text, *image) : YContent::FromText(text), this,
                                              [this, keyCode](const YOnClickParams&) { TypeSpecialKey(keyCode); });
    key->EditFlags().tabStop = false;
    LastLayout(panel).Add(*key);
    return key;
}

void YKeyboardControl::BuildSpecialKeys(bool withTabAndEnter)
{
    YContainer* panel = AddPanel(*this, LastLayout(*this), "SpecKeys2", 0, true);
    AddSpecialKey(*panel, "BackSpace", "Backspace", &backspaceImage_, YKeyCode::Backspace);
    AddSpecialKey(*panel, "Delete", "Delete", nullptr, YKeyCode::Delete);
    if (!withTabAndEnter)
        return;
    AddSpecialKey(*panel, "Tab", "Tab", nullptr, YKeyCode::Tab);
    AddSpecialKey(*panel, "Enter", "Enter", &enterImage_, YKeyCode::Return);
}

void YKeyboardControl::BuildRightPanel(const YCharFilter::Interface* filter, bool lettersShown, bool symbolsShown)
{
    AddSpacer(*this, LastLayout(*this));
    // Collapsed until the user opens it; it collapses sideways.
    auto* rightPanel = &Make<YCollapsableContainer>("RightPanel", YSide::Left, 0);
    rightPanel->SetLayoutRatio(YPoint{0, rightPanel->GetLayoutRatio().y});
    rightPanel->SetCollapsedLink(YBoolLink::Value(true));
    LastLayout(*this).Add(*rightPanel);
    // The two inner panels go into the collapsable control's container, not into the control
    // itself, so that they fold away with it.
    YContainer& panel = rightPanel->GetContainer();
    panel.MakeLayout<YLayoutHorizontal>();
    if (lettersShown)
        BuildCapsModes(AddPanel(panel, LastLayout(panel), "SpecKeys1", 0, true));
    if (symbolsShown)
    {
        YContainer* symbols = AddPanel(panel, LastLayout(panel), "SpecChar", 0, true);
        for (const char* row : {"+-/*=", ".,!?:", "`@#$%", "<>()~"})
            AddButtonLine(*symbols, row, filter, 0, 0);
    }
}

void YKeyboardControl::AddButtonLine(YControl& panel, const char* characters, const YCharFilter::Interface* filter,
                                     int32_t leftInset, int32_t rightInset)
{
    auto* line = &panel.Make<YContainer>("ButtonLine");
    LastLayout(panel).Add(*line);
    line->MakeLayout<YLayoutOccupyBorder>(leftInset, 0, rightInset, 0);
    auto* keys = &line->MakeLayout<YLayoutHorizontal>();
    for (const char* c = characters; *c; ++c)
    {
        // Goes through uint8_t because char may be signed: a byte above 127 would otherwise widen
        // from a negative value.
        const YChar character = YChar(uint8_t(*c));
        auto* key = YButton::ConstructWithContent(line, YString(), YContent::FromText(YString::FromChar(character)),
                                                  this, CharacterKey(character));
        key->SetFont(YStdFont::Large1);
        key->EditFlags().tabStop = false;
        keys->Add(*key);
        // A refused character keeps its key in the row, disabled, so the other keys do not shift.
        // A null filter disables none.
        if (filter && !filter->Accepts(&character))
            key->SetEnabled(false);
    }
}

void YKeyboardControl::BuildCapsModes(YControl* panel)
{
    auto* filler = &panel->Make<YContainer>("Filler");
    LastLayout(*panel).Add(*filler);
    filler->SetLayoutSpan(0);
    InitCheckBoxGroup(capsGroup_);
    // The order must match YKeyboardCaps, because the loop index becomes the index into
    // capsBoxes_: 0 Auto, 1 Locked, 2 Disabled. The third box has a link of its own, tied to
    // neither flag, as its mode is the one with both flags at 0.
    const struct
    {
        const char* identifier;
        const char* caption;
        YByteLink link;
    } modes[] = {
        {"AutoCapsLock", " Auto Caps ", YByteLink::To(autoCaps_)},
        {"CapsLock", " Caps Lock ", YByteLink::To(capsLock_)},
        {"NoCapsLock", " Disabled ", YByteLink::Own()},
    };
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* box = &panel->Make<YCheckBox>(modes[i].identifier, YContent::FromText(YTranslate(modes[i].caption)),
                                            modes[i].link);
        box->EditFlags().tabStop = false;
        LastLayout(*panel).Add(*box);
        AddCheckBoxToGroup(capsGroup_, *box);
        capsBoxes_[i] = box;
    }
}

YKeyboardCaps YKeyboardControl::GetCapsMode() const noexcept
{
    // autoCaps_ is tested first, so it wins should both bytes be set.
    return autoCaps_ ? YKeyboardCaps::Auto : capsLock_ ? YKeyboardCaps::Locked : YKeyboardCaps::Disabled;
}

void YKeyboardControl::SetCapsMode(YKeyboardCaps mode)
{
    // With boxes the change goes through the group, so that the boxes and the flags linked to them
    // move together. The entries are null when no letters are shown; then the flags are written
    // directly.
    if (YCheckBox* box = capsBoxes_[int32_t(mode)])
    {
        SelectCheckBoxInGroup(capsGroup_, *box);
        return;
    }
    autoCaps_ = mode == YKeyboardCaps::Auto ? 1 : 0;
    capsLock_ = mode == YKeyboardCaps::Locked ? 1 : 0;
}

YChar YKeyboardControl::ChooseCase(YChar c) const
{
    // 32 is the ASCII distance between the cases: "A" is 65 and "a" is 97. For digits, symbols and
    // the space, lower equals c, so they come out the same on each path below.
    const YChar lower = c >= u'A' && c <= u'Z' ? YChar(c + 32) : c;
    // Automatic capitals need a text to look at. Without a target the caps lock flag decides, so
    // with only autoCaps_ set the result is the small letter.
    if (!autoCaps_ || !targetEdit_)
        return capsLock_ ? c : lower;
    // Capitals at the start of the text and of a sentence: the scan looks
    // back from the character before the insertion point.
    const YString text = targetEdit_->GetText();
    int32_t first = 0;
    int32_t last = 0;
    // With a selection the scan starts before its first character, since typing replaces the
    // selected text. A start of 0 gives -1, the loop does not run and the capital is returned.
    const int32_t before = targetEdit_->GetSelection(first, last) ? first - 1 : targetEdit_->GetCaret() - 1;
    // The minimum keeps the index inside the text. For "Hi. " with the caret at 4, the space at 3
    // is skipped and the full stop at 2 gives a capital; for "Hi " with the caret at 3, the "i" at
    // 1 gives a small letter.
    for (int32_t i = std::min(before, text.Length() - 1); i >= 0; --i)
    {
        const YChar previous = text.CharAt(i);
        if (IsAsciiLetterOrDigit(previous))
            return lower;
        if (previous == u'.' || previous == u'!' || previous == u'?')
            return c;
    }
    return c;
}

YControlMessage YKeyboardControl::MessageAtPointer(YMessageKind kind) const
{
    YControlMessage message;
    message.kind = kind;
    const YPoint pointer = GetMousePosition();
    message.x = pointer.x;
    message.y = pointer.y;
    message.modifiers = GetModifierKeys();
    return message;
}

void YKeyboardControl::TypeCharacter(YChar c)
{
    if (!targetEdit_)
        return;
    YControlMessage message = MessageAtPointer(YMessageKind::Character);
    message.character = c;
    targetEdit_->ProcessMessage(message);
}

void YKeyboardControl::TypeSpecialKey(uint32_t keyCode)
{
    if (!targetEdit_)
        return;
    YControlMessage message = MessageAtPointer(YMessageKind::KeyDown);
    message.key = keyCode;
    // Control+Tab, so that the edit inserts a tab instead of moving the focus.
    if (keyCode == YKeyCode::Tab)
        message.modifiers = uint8_t(message.modifiers | YModifier::Command);
    targetEdit_->ProcessMessage(message);
    // The same message is reused for the release, so key, position and modifiers match the press,
    // including the modifier added for Tab.
    message.kind = YMessageKind::KeyUp;
    targetEdit_->ProcessMessage(message);
}

std::function<void(const YOnClickParams&)> YKeyboardControl::CharacterKey(YChar character)
{
    // The case is chosen at the click, not when the key is built, so it follows the mode and the
    // text of that moment while the caption stays a capital.
    return [this, character](const YOnClickParams&) { TypeCharacter(ChooseCase(character)); };
}
