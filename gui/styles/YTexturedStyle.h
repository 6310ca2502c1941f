#pragma once

#include <array>
#include <cstdint>

#include "framework/core/YEventParams.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YTexturedLooks.h"

// The style of every editor: each control type gets a look of bitmaps and
// vector rectangles that a style author defines, chosen by the control's
// draw state and stretched to any size by the nine-part rule. The looks come
// from a style package in the style folder ("YTexturedStyles"), chosen by
// the settings; its description holds the base style's tables and the
// textured elements. Captioned controls get a caption panel with caption
// buttons. GUI thread only; the style takes no lock.
class YTexturedStyle : public YBaseStyle, public YTexturedStyleTypes
{
public:
    // The properties this style hangs on controls and caption buttons
    // ("CCDE" and "CSBC" in memory order).
    static constexpr uint32_t kCaptionInstanceTag = 0x45444343;
    static constexpr uint32_t kSpecialCaptionButtonTag = 0x43425343;

    YTexturedStyle();
    ~YTexturedStyle() override;

    void GetDescription(YStyleDescription& description) override;
    // Chooses and loads the style package, then copies the settings into its
    // description (when a package was chosen). Throws "No styles are
    // available. Please reinstall the software." when the style folder holds
    // no package.
    void LoadSettings(YXMLItem& settings) override;
    // The base settings and the name of the loaded package ("Style").
    void SaveSettings(YXMLItem& settings) override;
    // The base description, then the textured elements.
    void Initialize(YWindowsCore& windowManager) override;
    // The textured configuration window (an installed extension); false
    // without one.
    std::unique_ptr<YEventTarget> Configure(YControl* parent, ConfigureCompletion onClosed) override;

    void GetClientRect(const YControl& control, YRect& controlRect, YRect& clientRect) override;
    YSize GetCollapsedSize(const YControl& control) override;
    int32_t GetCaptionHeight(YControlType type, YCaptionType caption, bool window) override;
    YSize GetBorderSize(YControlType type, YBorderKind kind) override;
    YControl* GetCaptionButtonControl(YControl& control, YCaptionButton& button) override;
    // Creates (or updates) the caption panel of a captioned control.
    void PrepareControl(YControl& control) override;
    // Removes the control's caption panel and its buttons.
    void ReleaseControl(YControl& control) override;
    void PrepareControlPaint(YControl& control) override;
    bool PaintControl(YControl& control, YDrawer& drawer) override;
    void OffsetPressedContent(const YControl& control, YRect& contentRect) override;
    void PaintCheckMark(YControl& control, YDrawer& drawer, YCheckBoxState checkState, const YRect& rect) override;
    bool PaintListItem(YControl& control, YDrawer& drawer, const YRect& rect, YListItemFlag itemFlags,
                       bool hot) override;
    void PaintTreeExpander(YControl& tree, YDrawer& drawer, const YRect& markRect, int32_t x, int32_t y,
                           bool open) override;
    void PaintTreeLine(YControl& tree, YDrawer& drawer, YPoint from, YPoint to) override;
    bool PaintTabButton(YControl& control, YDrawer& drawer, const YRect& rect, bool selected) override;
    bool PaintMenuBarItem(YControl& control, YDrawer& drawer, const YRect& rect, bool selected, bool enabled) override;
    void PaintSplitter(YControl& control, YDrawer& drawer, const YRect& rect, YOrientation bar, bool dragging) override;
    bool IsPressedLook(const YControl& control, uint8_t drawState) override;
    // Trackers, progress bars, rotators and knobs (YTexturedValueControls.cpp).
    YSize ClientToControlSize(const YControl& control, YSize clientSize, YBorderKind borderKind) override;
    YTrackerPosition TrackerValueFromPosition(YControl& control, int32_t coordinate) override;
    YRect TrackerValueButtonRect(YControl& control) override;
    YRect DialRect(YControl& control) override;
    void TrackScrollBar(YControl& scrollBar, const YControlMessage& message) override;
    YStdCursor ScrollBarHitTest(YControl& scrollBar, YPoint point) override;

    // A tracker's (or progress bar's) layout in the whole control rectangle:
    // the track, the value button (empty, right -1, when none), the pointer
    // size and the range of pointer centres.
    struct BarLayout
    {
        YRect track = kEmptyRect;
        YRect valueButton = kEmptyRect;
        int32_t pointerWidth = 0;
        int32_t pointerHeight = 0;
        int32_t start = 0;
        int32_t end = 0;
    };
    BarLayout LayoutBar(const BarLook& look, const YControl& control) const;
    // The dial box's size and the rectangle of a rotator's or knob's
    // content: the dial inside the borders, or right of it with a value
    // button.
    int32_t GetDialSize(const DialLook& look);
    YRect GetDialClientRect(const YControl& control);

    // The state look a draw state shows, and its alpha.
    static const StateLook& SelectState(const LookSet& look, uint8_t drawState) noexcept;
    static uint8_t SelectAlpha(const LookSet& look, uint8_t drawState) noexcept;
    // Paints a state look into a rectangle: its first fitting image (nine
    // parts when bordered, else fitted), then its vector rectangle.
    static void PaintLook(const StateLook& state, YDrawer& drawer, const YRect& rect, uint8_t alpha, bool bordered);
    // The far colour of a look's gradient: the brightness moved by the step
    // away from its nearer end (darker for a bright colour).
    static YColor SecondGradientColor(YColor color, int32_t gradient) noexcept;
    // Sets the control's text-inversion flag by the look's mode; true when
    // the mode defers to the parent.
    static bool ApplyInversion(const StateLook& state, YControl& control);

    // The name of the loaded package.
    const YString& GetStyleName() const noexcept { return style_; }
    // Chooses the package and loads it (part of LoadSettings).
    void LoadStyle(YXMLItem& settings);
    // Reads the textured elements of the description (part of Initialize).
    void LoadElements();

    const TypeLook& GetTypeLook(YControlType type) const noexcept;
    // The caption look of a type and caption type, or null.
    const CaptionLook* GetCaptionLook(YControlType type, YCaptionType caption) const noexcept;
    // The window-like element a type paints its background and caption with.
    const WindowLook* GetWindowLook(YControlType type) const noexcept;
    const ButtonLook& GetButtonLook(bool captionButton) const noexcept { return buttons_[captionButton ? 1 : 0]; }
    const CheckLook& GetCheckLook(bool radio) const noexcept { return checks_[radio ? 1 : 0]; }
    const BarLook& GetBarLook(bool progressBar) const noexcept { return bars_[progressBar ? 1 : 0]; }
    const DialLook& GetDialLook(bool knob) const noexcept { return dials_[knob ? 1 : 0]; }
    const ScrollBarLook& GetScrollBarLook(bool vertical) const noexcept { return scrollBars_[vertical ? 1 : 0]; }
    const ItemBarLook& GetItemBarLook(bool menuBar) const noexcept { return itemBars_[menuBar ? 1 : 0]; }

    // Handlers of the caption panel and its buttons (the style receives them).
    void OnCaptionPanelDoubleClick(const YOnClickParams& params);
    void OnCloseButton(const YOnClickParams& params);
    void OnMaximizeButton(const YOnClickParams& params);
    void OnMinimizeButton(const YOnClickParams& params);
    void OnCollapseButton(const YOnClickParams& params);
    void OnHelpButton(const YOnClickParams& params);
    void OnHelpButtonRightClick(const YOnClickParams& params);
    void OnOwnCaptionButton(const YOnClickParams& params);

private:
    // The least length of a scroll bar's locator, in design pixels.
    static constexpr int32_t kMinimalLocatorLength = 8;

    enum WindowElement
    {
        WindowElementIndex = 0,
        PanelElementIndex = 1,
        ControlElementIndex = 2,
        EditElementIndex = 3,
        MenuElementIndex = 4,
    };

    void RaiseSizeTables();
    void RebuildTypeTable();
    void PaintWindowLike(YControl& control, YDrawer& drawer, const WindowLook& look, uint8_t drawState);
    void PaintResizeGrip(YControl& control, YDrawer& drawer, uint8_t drawState);
    void PaintCheckBox(YControl& control, YDrawer& drawer, uint8_t drawState);
    void PaintScrollBar(YControl& control, YDrawer& drawer, uint8_t drawState);
    bool PaintBar(YControl& control, YDrawer& drawer, uint8_t drawState);
    bool PaintDial(YControl& control, YDrawer& drawer, uint8_t drawState);
    bool PaintItem(YControl& control, YDrawer& drawer, const YRect& rect, const LookSet& look, uint8_t drawState);
    void PaintCaption(YControl& control, YDrawer& drawer);
    YColor TreeLineColor(YControl& tree);

    std::array<WindowLook, 5> windows_;
    std::array<ButtonLook, 2> buttons_; // button, captionbutton
    std::array<CheckLook, 2> checks_;   // checkbox, radiobutton
    std::array<BarLook, 2> bars_;       // tracker, progressbar
    std::array<DialLook, 2> dials_;     // rotator, knob
    std::array<ScrollBarLook, 2> scrollBars_;
    std::array<ItemBarLook, 2> itemBars_; // tabset, menubar
    // The check marks of list controls: on, off, grayed.
    std::array<YAlphaMask, 3> checkMarks_;
    uint8_t checkMarkAlpha_ = 255;
    LookSet listSelector_;
    LookSet listSelectedItem_;
    LookSet menuSelector_;
    LookSet menuSelectedItem_;
    bool treeInvertLineColor_ = false;
    int32_t treeParentCrossOffset_ = 3;
    LookSet splitterVertical_;
    LookSet splitterHorizontal_;
    YString style_;
    std::array<TypeLook, kControlTypes> types_{};

    friend class YTexturedElementReader;
};
