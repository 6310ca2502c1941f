#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "gui/control/YControl.h"
#include "gui/styles/YTexturedStyle.h"

// The caption of a captioned control in the textured style: a caption panel
// (a child of the control, laid over its caption strip) that carries the
// standard caption buttons and the control's own ones, placed from the right
// edge leftwards: Close, Maximize, Minimize, Collapse, Help, then the own
// buttons from the last to the first. The style keeps one instance per
// captioned control in the control's properties ("CCDE"), rebuilds its
// layouts at every layout pass and releases it with the control.
// GUI thread only; the control core holds the window lock meanwhile.
class YTexturedStyleTypes::ControlCaptionInstance : public YObject
{
public:
    using ClickHandler = void (YTexturedStyle::*)(const YOnClickParams&);

    // The panel over the caption strip: it paints nothing itself and is
    // placed by its own position, not by its parent's layouts.
    class YCaptionPanel : public YControl
    {
    public:
        YCaptionPanel(YControl* control, const CaptionLook& look);
        ~YCaptionPanel() override;

        const CaptionLook& GetLook() const noexcept { return *look_; }
        void SetLook(const CaptionLook& look) noexcept { look_ = &look; }
        // The caption text's width plus the content borders and a gap of 8.
        void GetMinimalSize(int32_t& width, int32_t& height) override;
        // Covers the caption strip of the control at its working width:
        // the layout pass sizes the panel before its control's own size is
        // known, and a window resized by its host gets no pass at all.
        void FitToOwner();
        void UpdatePosition() override;

    private:
        const CaptionLook* look_;
    };

    // A caption button: shows a standard icon, optionally a second one while
    // switched, and a caption after it when it has one; switchable buttons
    // toggle when pressed. It is pressed as a push button is: the left
    // button released over it posts its press event, which carries the
    // caption's handlers.
    class YCaptionButtonControl : public YControl
    {
    public:
        YCaptionButtonControl(YControl* parent, YCaptionPanel& panel, const YString& identifier, YStdIcon icon);
        ~YCaptionButtonControl() override;

        YCaptionPanel& GetPanel() const noexcept { return panel_; }
        YStdIcon GetIcon() const noexcept { return icon_; }
        void SetIcon(YStdIcon icon) noexcept { icon_ = icon; }
        void SetSwitchedIcon(YStdIcon icon) noexcept { switchedIcon_ = icon; }
        void ClearSwitchedIcon() noexcept { switchedIcon_ = -1; }
        const YString& GetText() const noexcept { return text_; }
        void SetText(const YString& text) { text_ = text; }
        void SetSwitchable(bool switchable) noexcept { switchable_ = switchable; }
        bool IsSwitchable() const noexcept { return switchable_; }
        void SetUnswitchable(bool unswitchable) noexcept { unswitchable_ = unswitchable; }
        // The switched state lives in the linked byte when there is one.
        void SetSwitchedLink(uint8_t* link) noexcept { link_ = link; }
        // The control's own caption button this one shows, or null; its
        // press reaches the record's click event.
        YCaptionButton* GetShownButton() const noexcept { return shownButton_; }
        void SetShownButton(YCaptionButton* button) noexcept { shownButton_ = button; }
        bool IsChecked() const noexcept { return link_ ? *link_ != 0 : switched_; }
        void SetSwitched(bool switched) noexcept;
        // A press of a switchable button: it toggles, but an unswitchable one
        // stays pushed.
        void Toggle() noexcept;
        // The icon in the style's text colour, centred in the content
        // rectangle, or in a square at its left with the caption after it.
        void Paint(YDrawer& drawer) override;
        // Room for the caption after the icon's square.
        void GetMinimalSize(int32_t& width, int32_t& height) override;
        // The left button's press and release; the press is the button's,
        // so the caption never starts a window drag from it.
        int32_t ProcessMessage(const YControlMessage& message) override;
        // Posts the press event (the point in window coordinates).
        void Press(YPoint windowPoint);
        // Fires the documentation event, with the context as the item and
        // the button control as the data word.
        void GenerateDoc(YDocumentationContext& context) override;

        // Owners document what the button opens through this.
        YEvent<YOnItemParams<YDocumentationContext*>> generateDocEvent;

    private:
        YFont* CaptionFont(uint8_t drawState);

        YCaptionPanel& panel_;
        YStdIcon icon_;
        YString text_;
        YStdIcon switchedIcon_ = -1;
        bool switchable_ = false;
        bool unswitchable_ = false;
        bool switched_ = false;
        uint8_t* link_ = nullptr;
        YCaptionButton* shownButton_ = nullptr;
    };

    // Held by a control's own caption button ("CSBC"): the button control
    // that shows it, deleted with the tag.
    class SpecialCaptionButtonTag : public YObject
    {
    public:
        ~SpecialCaptionButtonTag() override;
        YCaptionButtonControl* control = nullptr;
    };

    // Creates the caption panel for the control and registers the double
    // click on it with the style.
    ControlCaptionInstance(YControl& control, YTexturedStyle& style, const CaptionLook& look);

    // Places the panel and rebuilds its buttons for this layout pass.
    void UpdateCaptionButtons(YTexturedStyle& style, YControl& control);
    // Shows or hides the button of a slot, creating it on first show; true
    // when it was created now.
    bool ShowCaptionButton(YTexturedStyle& style, YCaptionButtonControl*& slot, bool visible, const YString& identifier,
                           YStdIcon icon, ClickHandler press, ClickHandler rightClick, bool gap,
                           YCaptionButton* button);
    // The caption text of the control over its caption strip.
    static void PaintCaption(YTexturedStyle& style, YControl& control, YDrawer& drawer);

    YCaptionPanel* panel = nullptr;
    YCaptionButtonControl* close = nullptr;
    YCaptionButtonControl* minimize = nullptr;
    YCaptionButtonControl* maximize = nullptr;
    YCaptionButtonControl* help = nullptr;
    YCaptionButtonControl* collapse = nullptr;
    // The buttons placed in the current layout pass.
    int32_t count = 0;

private:
    void ShowOwnButtons(YTexturedStyle& style, YControl& control);
};

// The caption instance of a control, or null.
YTexturedStyle::ControlCaptionInstance* FindCaptionInstance(YControl& control) noexcept;
