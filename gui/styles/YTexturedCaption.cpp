/*
 * Gives a control its caption: a child panel that carries the buttons, with the title painted on
 * the control over the panel's area. PrepareControl keeps one instance per control in the property
 * table and has it bring the buttons up to date, reusing the button controls but building the
 * panel's layouts anew. Painting looks up the same instance and draws nothing without it. Clicks
 * reach handlers of the style, which find their control from the sender. On release the controls
 * of the own buttons must go before the panel that is their parent.
 */
#include "gui/styles/YTexturedCaption.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/styles/YFittedDrawing.h"

using ControlCaptionInstance = YTexturedStyle::ControlCaptionInstance;

namespace
{
// The caption-button set bits of a control.
constexpr uint8_t kCloseBit = 1;
constexpr uint8_t kMaximizeBit = 2;
constexpr uint8_t kMinimizeBit = 4;
constexpr uint8_t kHelpBit = 8;
constexpr int32_t kGapBeforeOwnButton = 8;
// Between a caption button's icon and its caption.
constexpr int32_t kCaptionGap = 4;

// Visibility changes inside the layout pass: the flag only, since the pass
// that runs places what is visible.
void SetShown(YControl& control, bool shown) noexcept
{
    control.EditFlags().visible = shown;
}

// A button leads to the control through its panel; another sender is taken to be the panel itself,
// so its parent is the control. Null without a sender or when the panel has no parent.
YControl* PanelOwner(const YOnClickParams& params) noexcept
{
    YControl* sender = GetClickSender(params);
    if (auto* button = dynamic_cast<ControlCaptionInstance::YCaptionButtonControl*>(sender))
        return button->GetPanel().GetParent();
    return sender ? sender->GetParent() : nullptr;
}

YStdIcon Icon(const char* name)
{
    return ParseStdIconName(name);
}

// Whether the caption content shows more than a plain title.
bool IsRichCaption(YContent& content)
{
    const YContentData& data = YContentData::Of(content);
    // Empty content counts as plain, so the control's title is measured and painted instead.
    return !data.IsPlainText(content) && !data.IsEmpty(content);
}

// Where a caption of a width goes: centred in the text rectangle when it
// fits there and inside the visible part, else centred in the visible part;
// a caption wider than the rectangle starts at the left of the visible part.
YRect CentredPlace(const YRect& text, const YRect& visible, int32_t width) noexcept
{
    // The right edge is inclusive. A text from 10 to 109 with a caption of 40 leaves 60 spare, so
    // the place is 40 to 79. With an odd spare the place is one pixel wider than the caption.
    const int32_t spare = text.right + 1 - text.left - width;
    if (spare <= 0)
        return visible;
    const int32_t half = spare / 2;
    const YRect centred{text.left + half, text.top, text.right - half, text.bottom};
    if (IntersectRects(centred, visible) == centred)
        return centred;
    // For a visible part of 10 to 59 and a width of 40 the offset is 5, giving 15 to 54. A caption
    // wider than the visible part makes the offset negative: the place then reaches past both
    // sides and keeps its middle.
    const int32_t offset = (visible.right - visible.left + 1 - width) / 2;
    return YRect{visible.left + offset, visible.top, visible.right - offset, visible.bottom};
}

// Restores a control's capital flag when a scope ends.
class UpperCaseScope
{
public:
    explicit UpperCaseScope(YControl& control) : control_(control), saved_(control.Flags().upperCase)
    {
        control.EditFlags().upperCase = true;
    }
    // Runs on the early returns of a paint and on exceptions too, so the control never keeps the
    // capitals meant for its caption.
    ~UpperCaseScope() { control_.EditFlags().upperCase = saved_; }
    UpperCaseScope(const UpperCaseScope&) = delete;
    UpperCaseScope& operator=(const UpperCaseScope&) = delete;

private:
    YControl& control_;
    bool saved_;
};
} // namespace

YTexturedStyle::ControlCaptionInstance* FindCaptionInstance(YControl& control) noexcept
{
    YControlPropertyTable::Slot* slot = control.Properties().Find(YTexturedStyle::kCaptionInstanceTag);
    if (!slot)
        return nullptr;
    // The downcast is unchecked: nothing but a ControlCaptionInstance may be stored under this
    // tag.
    auto* instance = static_cast<ControlCaptionInstance*>(static_cast<YObject*>(slot->value));
    // A panel moved to another control (or deleted with the children) no
    // longer belongs to this caption: the instance goes with it.
    if (control.IndexOfChild(instance->panel) < 0)
    {
        control.Properties().Remove(YTexturedStyle::kCaptionInstanceTag);
        return nullptr;
    }
    return instance;
}

// ---- The panel and its buttons -------------------------------------------------------

ControlCaptionInstance::YCaptionPanel::YCaptionPanel(YControl* control, const CaptionLook& look)
    : YControl(control, "CaptionPanel"), look_(&look)
{
    // The look is kept by address, not copied, so it must live as long as the panel refers to it.
    // UpdateCaptionButtons hands over the current one at each run.
    SetControlType(YControlType::Empty);
    YControlFlags& flags = EditFlags();
    flags.tabStop = false;
    flags.staticLook = true;
    flags.overlayControl = true;
    flags.enableSaveState = false;
    flags.automaticSize = false;
    flags.keptOnPartialDelete = true;
    flags.inversionFixed = true;
    flags.helpPanel = false;
    // A press on the caption that no button takes goes on to the window,
    // which starts moving.
    flags.independentEnable = true;
    // Its minimal width holds the title and the buttons: the control is
    // never narrower, so neither is cut.
    flags.imposesMinimalSize = true;
}

ControlCaptionInstance::YCaptionPanel::~YCaptionPanel() = default;

void ControlCaptionInstance::YCaptionPanel::GetMinimalSize(int32_t& width, int32_t& height)
{
    YControl::GetMinimalSize(width, height);
    YControl* owner = GetParent();
    int32_t caption = 0;
    if (owner)
    {
        YContent content = owner->GetCaptionContent();
        if (IsRichCaption(content))
        {
            // The caption font is set before measuring, as PaintCaption sets it before painting,
            // so both work with the same width.
            YContentData& data = YContentData::ForChange(content);
            data.font = look_->captionFont;
            YDrawerUsingStyle<YDrawer> measure(*owner, GetStyle());
            int32_t contentHeight = 0;
            data.GetSize(content, measure, caption, contentHeight);
        }
        else if (YFont* font = GetStyle().GetStdFont(look_->captionFont, nullptr, 0); font && font->IsLoaded())
            caption = font->GetTextWidth(owner->GetCaption());
    }
    // A title of 120 between borders of 6 and 6 gives 140. Without an owner, or for a plain title
    // whose font is not loaded, the caption counts as 0.
    width = caption + look_->contentLeftBorder + look_->contentRightBorder + 8;
}

// Places the panel over the caption image less the content borders. It runs from
// UpdateCaptionButtons and again from UpdatePosition, as the owner's size may have changed in
// between.
void ControlCaptionInstance::YCaptionPanel::FitToOwner()
{
    YControl* owner = GetParent();
    if (!owner)
        return;
    const CaptionLook& look = *look_;
    SetPosition(YPoint{look.contentLeftBorder, look.contentTopBorder});
    const int32_t width = owner->GetDisplayedSize().width - look.contentLeftBorder - look.contentRightBorder;
    const int32_t height = look.captionImageHeight - look.contentTopBorder - look.contentBottomBorder;
    // An owner 300 wide with borders of 6 and 6 gives 288; one narrower than its borders gives 0
    // instead of a negative size.
    SetSizeValue(YSize{std::max(0, width), std::max(0, height)});
}

void ControlCaptionInstance::YCaptionPanel::UpdatePosition()
{
    // The owner is placed before its children, so its size is final here.
    FitToOwner();
    YControl::UpdatePosition();
}

// The button keeps a reference to the panel, for the caption font and for the way to the owning
// control, so it must not be used after the panel is gone.
ControlCaptionInstance::YCaptionButtonControl::YCaptionButtonControl(YControl* parent, YCaptionPanel& panel,
                                                                     const YString& identifier, YStdIcon icon)
    : YControl(parent, identifier), panel_(panel), icon_(icon)
{
    SetControlType(YControlType::CaptionButton);
    EditFlags().hotLook = true;
}

ControlCaptionInstance::YCaptionButtonControl::~YCaptionButtonControl() = default;

// A linked value is written together with the button's own state, so the two agree afterwards. The
// link is a plain pointer: its target must live as long as it is set.
void ControlCaptionInstance::YCaptionButtonControl::SetSwitched(bool switched) noexcept
{
    if (link_)
        *link_ = switched ? 1 : 0;
    switched_ = switched;
}

// With unswitchable_ set, a click can switch the button on but not off again. SetSwitched has no
// such check, so code can still clear the state.
void ControlCaptionInstance::YCaptionButtonControl::Toggle() noexcept
{
    if (switchable_ && !(unswitchable_ && IsChecked()))
        SetSwitched(!IsChecked());
}

// Null stands for a font that is missing or not loaded; measuring then adds no text width and
// painting shows the icon alone.
YFont* ControlCaptionInstance::YCaptionButtonControl::CaptionFont(uint8_t drawState)
{
    YFont* font = GetStyle().GetStdFont(panel_.GetLook().captionFont, this, drawState);
    return font && font->IsLoaded() ? font : nullptr;
}

void ControlCaptionInstance::YCaptionButtonControl::GetMinimalSize(int32_t& width, int32_t& height)
{
    YControl::GetMinimalSize(width, height);
    if (text_.IsEmpty())
        return;
    // The icon keeps a square as high as the button, which the panel's
    // layout makes as high as the panel: at a larger size step higher than
    // the style's default size the button was made with.
    const int32_t square = std::max({height, GetSize().height, panel_.GetSize().height});
    // With a height of 20, a panel of 30 and a text of 45 the width is 30 + 4 + 45 = 79. It only
    // ever raises the width the base class asked for.
    if (YFont* font = CaptionFont(0))
        width = std::max(width, square + kCaptionGap + font->GetTextWidth(text_));
}

void ControlCaptionInstance::YCaptionButtonControl::Paint(YDrawer& drawer)
{
    YStyle& style = GetStyle();
    const YColor color = style.GetStdColor(YStdColor::Text, this, drawer.GetPaintState());
    YRect rect = GetClientRect();
    // The shift of a pressed button is applied before the rectangle is divided, so icon and
    // caption move together.
    style.OffsetPressedContent(*this, rect);
    YRect iconRect = rect;
    YFont* font = text_.IsEmpty() ? nullptr : CaptionFont(drawer.GetPaintState());
    // Edges are inclusive: in a button of 0 to 99 by 0 to 19 the icon takes 0 to 19, a square of
    // 20, and the text starts at 23. Without a caption font the icon has the whole rectangle.
    if (font)
        iconRect.right = std::min(rect.right, rect.left + (rect.bottom - rect.top));
    // A negative switchedIcon_ means there is no separate icon for the switched state, so the
    // normal one stays.
    const YStdIcon shown = IsChecked() && switchedIcon_ >= 0 ? switchedIcon_ : icon_;
    if (YAlphaMask* icon = style.GetStdIcon(shown, this, drawer.GetPaintState()))
        YFittedDrawing::DrawMask(drawer, iconRect, *icon, color);
    if (!font)
        return;
    const YRect textRect{iconRect.right + kCaptionGap, rect.top, rect.right, rect.bottom};
    drawer.DrawAlignedText(*font, textRect, text_, YAlignment::VCenter | YAlignment::SingleLine, color,
                           YColorOp::Alphablend);
}

int32_t ControlCaptionInstance::YCaptionButtonControl::ProcessMessage(const YControlMessage& message)
{
    const YPoint point{message.x, message.y};
    switch (message.kind)
    {
    case YMessageKind::LeftDown:
        // The press is taken here, otherwise it would go on to the window and start moving it.
        return 1;
    case YMessageKind::LeftUp:
        // Only a release over the button presses it, as for a push button.
        if (ContainsPoint(point))
            Press(point);
        // A release outside the button is taken as well, but presses nothing.
        return 1;
    default:
        return YControl::ProcessMessage(message);
    }
}

void ControlCaptionInstance::YCaptionButtonControl::Press(YPoint windowPoint)
{
    // Posted to the event processor instead of calling the handlers here, in the middle of the
    // mouse message; a handler may close the window this button sits in.
    GetPressEvent().Post(GetGlobalEventProcessor(), MakeClickParams(this, windowPoint));
}

void ControlCaptionInstance::YCaptionButtonControl::GenerateDoc(YDocumentationContext& context)
{
    YOnItemParams<YDocumentationContext*> params;
    params.item = &context;
    // The button travels as an integer in the data field, for a handler to cast back. The handlers
    // are called directly, so the parameters on the stack last long enough.
    params.data = reinterpret_cast<intptr_t>(this);
    generateDocEvent.CallHandlers(params);
}

ControlCaptionInstance::SpecialCaptionButtonTag::~SpecialCaptionButtonTag()
{
    // The tag deletes the control even though the panel is its parent, so removing the tag from a
    // caption button also removes what is shown for it. The pointer is null until
    // ShowCaptionButton has filled it.
    delete control;
}

// ---- The instance ------------------------------------------------------------------------

ControlCaptionInstance::ControlCaptionInstance(YControl& control, YTexturedStyle& style, const CaptionLook& look)
    : panel(&control.Make<YCaptionPanel>(look))
{
    // Added here because the instance is made once, while UpdateCaptionButtons runs again and
    // again and would add the handler each time.
    panel->GetLeftDoubleClickEvent().AddHandler(&style, &YTexturedStyle::OnCaptionPanelDoubleClick);
}

void ControlCaptionInstance::UpdateCaptionButtons(YTexturedStyle& style, YControl& control)
{
    const CaptionLook* look = style.GetCaptionLook(control.GetControlType(), control.GetCaptionType());
    if (!look)
    {
        // A control whose type no longer has a caption look keeps its instance and buttons, only
        // hidden, so they can be shown again later.
        SetShown(*panel, false);
        return;
    }
    // The look must be set before fitting, which reads the borders and the image height from it.
    panel->SetLook(*look);
    panel->FitToOwner();
    // The layouts are made anew in the order of the calls below, which sets the order of the
    // buttons from the right edge. Without the removal each run would add a second set.
    panel->RemoveLayouts();
    count = 0;

    const uint8_t buttons = control.GetCaptionButtonSet();
    const bool root = control.IsRoot();
    const YControlFlags& flags = control.EditFlags();
    using S = YTexturedStyle;
    // Close, maximize and minimize need a root control; collapse and help do not. Here the right
    // click does the same as the left one.
    ShowCaptionButton(style, close, (buttons & kCloseBit) && root, "Close", Icon("close"), &S::OnCloseButton,
                      &S::OnCloseButton, false, nullptr);
    // A collapsed window, or one that is fixed in either direction, offers no maximizing.
    ShowCaptionButton(style, maximize,
                      (buttons & kMaximizeBit) && root && !control.IsCollapsed() && flags.resizableX &&
                          flags.resizableY,
                      "Maximize", Icon("fullscreen"), &S::OnMaximizeButton, &S::OnMaximizeButton, false, nullptr);
    // The slot stays set once the button was made, even while it is hidden. The state is read from
    // the control at each run, since the window can be maximized without this button.
    if (maximize)
    {
        maximize->SetSwitchable(true);
        maximize->SetSwitched(control.IsMaximized());
    }
    ShowCaptionButton(style, minimize, (buttons & kMinimizeBit) && root && control.CanMinimize(), "Minimize",
                      Icon("minimize"), &S::OnMinimizeButton, &S::OnMinimizeButton, false, nullptr);
    ShowCaptionButton(style, collapse, flags.collapsable && !flags.inactiveCollapse, "Collapse", Icon("collapse"),
                      &S::OnCollapseButton, &S::OnCollapseButton, false, nullptr);
    ShowCaptionButton(style, help, (buttons & kHelpBit) && !flags.useParentHelp, "Help", Icon("help"), &S::OnHelpButton,
                      &S::OnHelpButtonRightClick, false, nullptr);
    ShowOwnButtons(style, control);
    SetShown(*panel, true);
}

void ControlCaptionInstance::ShowOwnButtons(YTexturedStyle& style, YControl& control)
{
    // Backwards, because the layouts fill from the right: buttons 0, 1 and 2 are placed as 2, 1, 0
    // and so read 0, 1, 2 from the left. They follow the standard buttons.
    for (int32_t i = control.GetCaptionButtonCount() - 1; i >= 0; --i)
    {
        YCaptionButton& button = *control.GetCaptionButton(i);
        auto* tag = dynamic_cast<SpecialCaptionButtonTag*>(
            button.Tags().Find(YTexturedStyle::kSpecialCaptionButtonTag)
                ? button.Tags().Find(YTexturedStyle::kSpecialCaptionButtonTag)->Object()
                : nullptr);
        if (!tag)
        {
            auto made = std::make_unique<SpecialCaptionButtonTag>();
            tag = made.get();
            // If the tag is not accepted, nothing keeps it alive and the pointer must not be used,
            // so this button is left out.
            if (!button.Tags().SetOwnedObject(YTexturedStyle::kSpecialCaptionButtonTag, std::move(made)))
                continue;
        }
        // No gap before the first button placed: it would only push the row away from the edge.
        const bool gap = count > 0 && (button.flags & YCaptionButton::kGapBefore);
        // Always passed as visible, so that a hidden button gets its control and its place too;
        // its real visibility is set further down. The call fills the tag's control through the
        // reference.
        ShowCaptionButton(style, tag->control, true, YFormat("Button{0}", i), button.icon,
                          &YTexturedStyle::OnOwnCaptionButton, &YTexturedStyle::OnOwnCaptionButton, gap, &button);
        YCaptionButtonControl& shown = *tag->control;
        // OnOwnCaptionButton finds the caption button through this pointer.
        if (!shown.GetShownButton())
            shown.SetShownButton(&button);
        button.SetControl(&shown);
        shown.SetHelp(button.toolTip);
        // The size is computed again only when the text changes. A control just made was sized
        // with an empty text, so its first caption comes through here.
        if (shown.GetText() != button.caption)
        {
            shown.SetText(button.caption);
            shown.ComputeSizeFromLayouts();
        }
        // Replaces the visibility that ShowCaptionButton has just switched on.
        SetShown(shown, button.flags & YCaptionButton::kVisible);
        // The flag only, as SetShown does: the pass lays the panel out.
        shown.EditFlags().enabled = button.flags & YCaptionButton::kEnabled;
        shown.SetSwitchable(button.flags & YCaptionButton::kSwitchable);
        if (shown.IsSwitchable())
        {
            shown.SetUnswitchable(button.flags & YCaptionButton::kUnswitchable);
            if (button.flags & YCaptionButton::kSwitchedContent)
                shown.SetSwitchedIcon(button.switchedIcon);
            else
                shown.ClearSwitchedIcon();
            // Set at each run, so the control writes its state to the place the button names now.
            shown.SetSwitchedLink(button.GetStateLink());
        }
    }
}

// Shows the control in the slot, making it on first use, and gives it the next layout from the
// right. The result is true only when a control was made. The slot is a reference, so the caller's
// pointer is filled in.
bool ControlCaptionInstance::ShowCaptionButton(YTexturedStyle& style, YCaptionButtonControl*& slot, bool visible,
                                               const YString& identifier, YStdIcon icon, ClickHandler press,
                                               ClickHandler rightClick, bool gap, YCaptionButton* button)
{
    if (!visible)
    {
        // A hidden button gets no layout and is not counted, so the others close up; one that was
        // never shown is not made at all.
        if (slot)
            SetShown(*slot, false);
        return false;
    }
    // The gap's layout is made before the button's own, so the space lies between this button and
    // the one placed before it.
    if (gap)
        panel->MakeLayout<YLayoutOccupyBorder>(0, 0, kGapBeforeOwnButton, 0);
    bool created = false;
    if (slot)
    {
        // Only icon and visibility are renewed for an existing control; minimal size, capitals and
        // automatic sizing are taken from the button once, when the control is made.
        slot->SetIcon(icon);
        SetShown(*slot, true);
    }
    else
    {
        slot = &panel->Make<YCaptionButtonControl>(*panel, identifier, icon);
        slot->SetDefaultSizeByStyle();
        slot->SetLayoutRatio(YPoint{0, slot->GetLayoutRatio().y});
        slot->EditFlags().tabStop = false;
        if (button)
        {
            slot->SetMinimalClientSize(button->size);
            slot->EditFlags().upperCase = button->upperCase;
            // Without automatic size the button keeps to the size given, so both flags must be off
            // before the size is computed below.
            if (!(button->flags & YCaptionButton::kAutomaticSize))
            {
                slot->EditFlags().autoDetectMinimalSize = false;
                slot->EditFlags().automaticSize = false;
            }
        }
        slot->ComputeSizeFromLayouts();
        // Handlers are added only to a new control; adding them at each run would make one click
        // act several times.
        if (press)
            slot->GetPressEvent().AddHandler(&style, press);
        if (rightClick)
            slot->GetRightClickEvent().AddHandler(&style, rightClick);
        created = true;
    }
    auto* layout = &panel->MakeLayout<YLayoutRight>();
    layout->Add(*slot);
    layout->SetLayoutSpace(0);
    ++count;
    return created;
}

// ---- The style's caption operations --------------------------------------------------------

void YTexturedStyle::PrepareControl(YControl& control)
{
    // May be called any number of times for a control: the first call makes the instance, and each
    // one updates it.
    ControlCaptionInstance* instance = FindCaptionInstance(control);
    if (!instance)
    {
        const CaptionLook* look = GetCaptionLook(control.GetControlType(), control.GetCaptionType());
        // A control without a caption look gets no instance, and PaintCaption then does nothing
        // for it.
        if (!look)
            return;
        auto made = std::make_unique<ControlCaptionInstance>(control, *this, *look);
        instance = made.get();
        if (!control.Properties().InsertOwned(kCaptionInstanceTag, std::move(made)))
            return;
    }
    instance->UpdateCaptionButtons(*this, control);
}

void YTexturedStyle::ReleaseControl(YControl& control)
{
    // The button controls of the own buttons go first (their tags delete
    // them), then the panel with the standard buttons.
    for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
    {
        YCaptionButton& button = *control.GetCaptionButton(i);
        // Were the panel deleted first, these controls would go with it as its children and the
        // tag would delete them a second time.
        button.Tags().Remove(kSpecialCaptionButtonTag);
        button.SetControl(nullptr);
    }
    if (ControlCaptionInstance* instance = FindCaptionInstance(control))
    {
        // The panel goes while the instance still exists, since its pointer is read from there.
        delete instance->panel;
        control.Properties().Remove(kCaptionInstanceTag);
    }
}

// The tag hangs on the button, so the control is not needed to find it. Null until the button has
// been laid out once.
YControl* YTexturedStyle::GetCaptionButtonControl(YControl&, YCaptionButton& button)
{
    const auto* slot = button.Tags().Find(kSpecialCaptionButtonTag);
    const auto* tag =
        slot ? dynamic_cast<const ControlCaptionInstance::SpecialCaptionButtonTag*>(slot->Object()) : nullptr;
    return tag ? tag->control : nullptr;
}

void YTexturedStyle::PaintCaption(YControl& control, YDrawer& drawer)
{
    ControlCaptionInstance::PaintCaption(*this, control, drawer);
}

void ControlCaptionInstance::PaintCaption(YTexturedStyle& style, YControl& control, YDrawer& drawer)
{
    const CaptionLook* look = style.GetCaptionLook(control.GetControlType(), control.GetCaptionType());
    ControlCaptionInstance* instance = FindCaptionInstance(control);
    if (!look || !instance)
        return;
    YCaptionPanel& panel = *instance->panel;
    const YPoint at = panel.GetPosition();
    // The panel's client rectangle is moved to the control's coordinates, because the title is
    // drawn on the control and not on the panel. The text offset shifts it vertically only.
    YRect text = OffsetRect(panel.GetClientRect(), at.x, at.y + look->captionTextOffset);
    if (text.left > text.right || text.top > text.bottom)
        return;
    YGuardedVoid("PaintCaption",
                 [&]
                 {
                     YDrawer::ClipRectGuard clip(drawer);
                     clip.IntersectClipRect(text);
                     if (clip.IsEmpty())
                         return;
                     // The part of the caption the control shows: a placed control's
                     // visible rectangle, so that a repaint of a part of the caption
                     // puts the title where a paint of all of it does.
                     const YRect& shown = control.GetVisibleRect();
                     // Without a visible rectangle the clip from before the narrowing above stands
                     // in for it.
                     const YRect visible = IntersectRects(text, shown.IsEmpty() ? clip.GetSavedRect() : shown);
                     UpperCaseScope capitals(control);
                     const uint8_t state = drawer.GetPaintState();
                     // Inversion goes to the panel first, since the colour is then looked up for
                     // the panel and its draw state.
                     YTexturedStyle::ApplyInversion(YTexturedStyle::SelectState(*look, state), panel);
                     YColor color = style.GetStdColor(YStdColor::Text, &panel, panel.GetDrawState());
                     // A luminance of 128 or more becomes white, 127 or less black, both fully
                     // opaque before the state's alpha is applied.
                     if (look->captionTextColorBW)
                         color = ColorLuminance(color) >= 128 ? YColor(255, 255, 255, 255) : YColor(0, 0, 0, 255);
                     const float alpha = float(color.a) * style.GetStateAlphaFactor(state);
                     // An alpha of 255 at a factor of 0.5 gives 127.5, stored as 127. The limits
                     // matter: converting a float outside the byte's range is undefined, and a
                     // factor that is no number ends as 0.
                     color.a = alpha > 0.0f ? uint8_t(std::min(alpha, 255.0f)) : 0;

                     // A rich caption is a private copy of the content in the caption
                     // font and colour; a plain one is the title.
                     YContent content = control.GetCaptionContent();
                     const bool rich = IsRichCaption(content);
                     YDrawerUsingStyle<YDrawer> styled(control, style, &drawer);
                     styled.SetPaintState(state);
                     YContentData* data = nullptr;
                     if (rich)
                     {
                         data = &YContentData::ForChange(content);
                         data->font = look->captionFont;
                         // The content must use the colour worked out above, with its alpha, and
                         // not one of its own.
                         data->textColorIndex = YContentData::kOwnTextColor;
                         data->textColor = color;
                         // Left, because any centring is already done by the place it is painted
                         // in.
                         data->alignment = YPlacement::LeftCenter;
                     }
                     YFont* font = style.GetStdFont(look->captionFont, nullptr, state);
                     // Only the plain title is drawn with this font, so a rich caption goes on
                     // without it.
                     if (!rich && (!font || !font->IsLoaded()))
                         return;
                     const YString& title = control.GetCaption();
                     // Without centring the title starts at the left of the visible part.
                     YRect place = visible;
                     if (look->centerText)
                     {
                         int32_t width = 0;
                         int32_t height = 0;
                         if (rich)
                             data->GetSize(content, styled, width, height);
                         else
                             width = font->GetTextWidth(title);
                         place = CentredPlace(text, visible, width);
                     }
                     if (rich)
                         data->Paint(content, styled, place);
                     else
                         drawer.DrawAlignedText(*font, place, title, YAlignment::VCenter | YAlignment::SingleLine,
                                                color, YColorOp::Alphablend);
                 });
}

// ---- Handlers --------------------------------------------------------------------------------

void YTexturedStyle::OnCaptionPanelDoubleClick(const YOnClickParams& params)
{
    YControl* control = PanelOwner(params);
    if (!control)
        return;
    // Collapsing comes first: a collapsable window with a maximize button collapses on a double
    // click and does not maximize.
    if (control->Flags().collapsable)
        control->ToggleCollapsed();
    else if (control->IsRoot() && (control->GetCaptionButtonSet() & kMaximizeBit))
        control->ToggleMaximize();
}

void YTexturedStyle::OnCloseButton(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->CloseFromCaption();
}

// The button's switched look is not touched here; it follows the control at the next
// UpdateCaptionButtons.
void YTexturedStyle::OnMaximizeButton(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->ToggleMaximize();
}

void YTexturedStyle::OnMinimizeButton(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->MinimizeWindow();
}

void YTexturedStyle::OnCollapseButton(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->ToggleCollapsed();
}

void YTexturedStyle::OnHelpButton(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->OnHelpButton();
}

void YTexturedStyle::OnHelpButtonRightClick(const YOnClickParams& params)
{
    if (YControl* control = PanelOwner(params))
        control->OnHelpButtonScreenshot();
}

void YTexturedStyle::OnOwnCaptionButton(const YOnClickParams& params)
{
    // The sender itself is needed here, not the owner of the panel, since it knows which caption
    // button it shows.
    auto* shown = dynamic_cast<ControlCaptionInstance::YCaptionButtonControl*>(GetClickSender(params));
    YCaptionButton* button = shown ? shown->GetShownButton() : nullptr;
    if (!button)
        return;
    // Switched before the value is stored and the click handlers run, so they find the new state.
    // A button that is not switchable keeps its state.
    shown->Toggle();
    button->SetValue(shown->IsChecked() ? 1 : 0);
    YOnItemParams<YCaptionButton*> clicked;
    clicked.item = button;
    button->clickEvent.CallHandlers(clicked);
}
