// Window captions: their heights, the caption panel's buttons and their
// order, the control's own caption buttons, the double click on the
// caption, and releasing the caption with its control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/control/YControlEventParams.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayout.h"
#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/styles/YTexturedCaption.h"
#include "tests/gui/styles/StyleTestSupport.h"

namespace
{
using Instance = YTexturedStyle::ControlCaptionInstance;

// Checks how a textured style builds and keeps a window caption. SetUp loads a small style package
// with known caption measures, Make builds a 200 x 100 root control, and PrepareControl then turns
// the caption settings into a panel with buttons, which Order and FindCaptionInstance read back.
// The tests set flags, buttons and help before PrepareControl, since they compare what that call
// made of them. The later tests use a second fixture and paint captions into bitmaps, counting or
// comparing pixels.
class Captions : public StyleTest
{
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        StylePackageBuilder package;
        FillMinimalStyle(package);
        YXMLItem& d = package.Description();
        YXMLItem& panel = *d.GetOrCreateSubItem("panel")->GetOrCreateSubItem("normalcaption");
        // These measures differ from the 16 pixels that the window and list box captions get in
        // the height test, so a height of 18 or 11 shows which element it was read from.
        panel.SetAttribute("captionheight", "18");
        panel.SetAttribute("topborder", "3");
        panel.SetAttribute("contentleftborder", "4");
        panel.SetAttribute("contentrightborder", "2");
        d.GetOrCreateSubItem("edit")->GetOrCreateSubItem("smallcaption")->SetAttribute("captionheight", "11");
        style_ = StyleWith(package);
        style_->Initialize(manager_);
    }
    void TearDown() override
    {
        // The control goes before the style, because it holds only the plain pointer that SetStyle
        // took from style_.get() and the style still has caption parts to release for it.
        control_.reset();
        style_.reset();
        StyleTest::TearDown();
    }

    // A control of the style (a root unless a parent is given).
    YControl& Make(YControlType type, YCaptionType caption, uint8_t buttons)
    {
        // Each call replaces the control of the call before and deletes it, so references to the
        // earlier control and to its buttons must not be used after a second Make.
        control_ = std::make_unique<YControl>(nullptr, "Owner");
        control_->SetStyle(style_.get());
        control_->SetControlType(type);
        control_->SetCaption("Owner", caption);
        control_->SetCaptionButtonSet(buttons);
        control_->EditFlags().automaticSize = false;
        control_->SetSizeValue(YSize{200, 100});
        return *control_;
    }
    // The caption panel's buttons from the right edge leftwards, "gap" for
    // each 8-pixel gap, as the layouts place them.
    static std::vector<std::string> Order(YControl& control)
    {
        // Walks the panel's layouts in their order. A layout without controls counts as a gap, and
        // a hidden control is left out, so the list holds what a user would see. For a control
        // without a caption instance the list is empty.
        std::vector<std::string> order;
        Instance* instance = FindCaptionInstance(control);
        if (!instance)
            return order;
        for (int32_t i = 0; i < instance->panel->GetLayoutCount(); ++i)
        {
            YLayout& layout = *instance->panel->GetLayout(i);
            if (layout.GetControlCount() == 0)
                order.push_back("gap");
            for (int32_t k = 0; k < layout.GetControlCount(); ++k)
                if (layout.GetControl(k)->Flags().visible)
                    order.push_back(layout.GetControl(k)->GetIdentifier().ToStdString());
        }
        return order;
    }

    std::unique_ptr<YTexturedStyle> style_;
    std::unique_ptr<YControl> control_;
};

TEST_F(Captions, HeightsComeFromTheCaptionLookOfTheTypesElement)
{
    // A panel that is a window gets the plain caption height of 18, and one inside another control
    // adds the top border: 18 + 3 = 21. The switcher has no caption look in this package and
    // expects the 11 of the edit element. A button, or the caption type None, gives 0.
    const struct
    {
        YControlType type;
        YCaptionType caption;
        bool window;
        int32_t height;
    } cases[] = {
        {YControlType::Window, YCaptionType::Normal, true, 16},
        {YControlType::Panel, YCaptionType::Normal, false, 21},
        {YControlType::Panel, YCaptionType::Normal, true, 18},
        {YControlType::Switcher, YCaptionType::Small, false, 11},
        {YControlType::Edit, YCaptionType::Small, false, 11},
        {YControlType::ListBox, YCaptionType::Large, false, 16},
        {YControlType::Button, YCaptionType::Normal, false, 0},
        {YControlType::Panel, YCaptionType::None, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(style_->GetCaptionHeight(c.type, c.caption, c.window), c.height)
            << int(c.type) << " " << int(c.caption);
}

TEST_F(Captions, StandardButtonsLineUpFromTheRight)
{
    // The button set is a bit mask: 1 asks for Close alone and 15 for all four bits. What appears
    // also depends on the control: a root shows Maximize only in the resizable case, and the
    // collapsable child shows Collapse in place of the window buttons. An empty mask gives an
    // empty list.
    const struct
    {
        bool root;
        uint8_t buttons;
        bool resizable;
        bool collapsable;
        std::vector<std::string> order;
    } cases[] = {
        {true, 1, true, false, {"Close"}},
        {true, 15, true, false, {"Close", "Maximize", "Minimize", "Help"}},
        {true, 15, false, false, {"Close", "Minimize", "Help"}},
        {false, 15, true, true, {"Collapse", "Help"}},
        {false, 0, true, false, {}},
    };
    for (const auto& c : cases)
    {
        YControl& owner = Make(YControlType::Panel, YCaptionType::Normal, c.buttons);
        owner.SetHelp("Help text keeps the help button");
        YControl* control = &owner;
        if (!c.root)
        {
            // The child gets its own type, caption and button set, as Make prepared only the
            // owner. It has no help text itself, yet the case expects Help on it, with the text
            // set on the owner alone.
            control = &owner.Make<YControl>("Child");
            control->SetControlType(YControlType::Panel);
            control->SetCaption("Child", YCaptionType::Normal);
            control->SetCaptionButtonSet(c.buttons);
        }
        // The flags must be set before PrepareControl, which decides from them which buttons to
        // show.
        control->EditFlags().resizableY = c.resizable;
        control->EditFlags().collapsable = c.collapsable;
        style_->PrepareControl(*control);
        EXPECT_EQ(Order(*control), c.order) << int(c.buttons) << c.root;
    }
}

TEST_F(Captions, OwnButtonsFollowFromTheLastWithAGapWhereAsked)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 1);
    control.AddCaptionButton(std::make_unique<YCaptionButton>("first", ParseStdIconName("plus"), false));
    auto gapped = std::make_unique<YCaptionButton>("second", ParseStdIconName("minus"), true);
    gapped->flags |= YCaptionButton::kGapBefore;
    // The reference is taken before the move. The button itself stays where it is on the heap when
    // its ownership passes to the control, so the reference remains good as long as the control
    // keeps the button.
    YCaptionButton& second = *gapped;
    control.AddCaptionButton(std::move(gapped));
    style_->PrepareControl(control);
    // Reading leftwards from the right edge, Close comes first, then the button added last. The
    // number in an identifier is the index of adding, so "second" is Button1, and its gap lies
    // between it and Close.
    EXPECT_EQ(Order(control), (std::vector<std::string>{"Close", "gap", "Button1", "Button0"}));
    ASSERT_NE(style_->GetCaptionButtonControl(control, second), nullptr);
    EXPECT_EQ(second.GetControl(), style_->GetCaptionButtonControl(control, second));

    // Alone, the gapped button is placed first and gets no gap.
    YControl& alone = Make(YControlType::Panel, YCaptionType::Normal, 0);
    auto only = std::make_unique<YCaptionButton>("only", ParseStdIconName("plus"), false);
    only->flags |= YCaptionButton::kGapBefore;
    alone.AddCaptionButton(std::move(only));
    style_->PrepareControl(alone);
    EXPECT_EQ(Order(alone), (std::vector<std::string>{"Button0"}));
}

// Records the clicks of caption buttons.
class ButtonClicks : public YEventTarget
{
public:
    // Keeps the pointers in the order of the clicks, so a test can check both which button fired
    // and how often.
    void OnClick(const YOnItemParams<YCaptionButton*>& params) { clicked.push_back(params.item); }
    std::vector<YCaptionButton*> clicked;
};

TEST_F(Captions, PressingAnOwnSwitchableButtonTogglesItsValueAndFiresItsEvent)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 0);
    uint8_t state = 0;
    auto made = std::make_unique<YCaptionButton>("toggle", ParseStdIconName("lock"), true, &state);
    // With kUnswitchable cleared, a press flips the byte the button was given. The cast is needed
    // because ~ works on an int and the flags are narrower.
    made->flags &= uint8_t(~YCaptionButton::kUnswitchable);
    YCaptionButton& button = *made;
    ButtonClicks clicks;
    button.clickEvent.AddHandler(&clicks, &ButtonClicks::OnClick);
    control.AddCaptionButton(std::move(made));
    style_->PrepareControl(control);
    YControl& shown = *style_->GetCaptionButtonControl(control, button);
    // Two presses take the state from 0 to 1 and back to 0. The press is sent to the control that
    // shows the button, while the handler sits on the button's own clickEvent, so the test also
    // covers the way from one to the other. IsValueSet holds after both presses, so it does not
    // tell whether the value is on.
    for (uint8_t expected : {1, 0})
    {
        shown.GetPressEvent().CallHandlers(MakeClickParams(&shown, YPoint{}));
        EXPECT_EQ(state, expected);
        EXPECT_TRUE(button.IsValueSet());
    }
    EXPECT_EQ(clicks.clicked, (std::vector<YCaptionButton*>{&button, &button}));
}

// A documentation handler that records the contexts and controls it saw.
struct DocumentationCalls : YEventTarget
{
    void OnDoc(const YOnItemParams<YDocumentationContext*>& params)
    {
        contexts.push_back(params.item);
        // The event's data field carries the sending control as an untyped value, so the cast is
        // right only for events that put a YControl there.
        senders.push_back(reinterpret_cast<YControl*>(params.data));
    }
    std::vector<YDocumentationContext*> contexts;
    std::vector<YControl*> senders;
};

TEST_F(Captions, DocumentingTheControlFiresItsButtonsDocumentationEvent)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 0);
    auto made = std::make_unique<YCaptionButton>("settings", ParseStdIconName("settings"), false);
    YCaptionButton& button = *made;
    control.AddCaptionButton(std::move(made));
    style_->PrepareControl(control);
    // The documentation event belongs to the style's own button control class, not to YControl,
    // hence the cast and the check before its use.
    auto* shown = dynamic_cast<Instance::YCaptionButtonControl*>(style_->GetCaptionButtonControl(control, button));
    ASSERT_NE(shown, nullptr);
    DocumentationCalls calls;
    shown->generateDocEvent.AddHandler(&calls, &DocumentationCalls::OnDoc);
    // The control is made visible and laid out first, so that its button counts as shown when the
    // documentation is written; the assertion below keeps a hidden button from being mistaken for
    // a missing event.
    control.EditFlags().visible = true;
    control.LayoutNow();
    ASSERT_TRUE(shown->IsShown());
    YDocumentationContext context;
    WriteControlDocumentation(control, context);
    // Comparing whole vectors also proves that the event fired exactly once, with this context and
    // with the button's control as its sender.
    EXPECT_EQ(calls.contexts, (std::vector<YDocumentationContext*>{&context}));
    EXPECT_EQ(calls.senders, (std::vector<YControl*>{shown}));
}

TEST_F(Captions, AnOwnButtonWithACaptionMakesRoomForItAfterItsIcon)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 0);
    YCaptionButton* buttons[2];
    // Both buttons get the same icon and flags, and only the second gets a caption below, so any
    // difference in their widths comes from the caption alone.
    for (YCaptionButton*& button : buttons)
    {
        auto made = std::make_unique<YCaptionButton>("toggle", ParseStdIconName("lock"), true);
        button = made.get();
        control.AddCaptionButton(std::move(made));
    }
    buttons[1]->caption = "Enable";
    style_->PrepareControl(control);
    YControl& plain = *style_->GetCaptionButtonControl(control, *buttons[0]);
    YControl& captioned = *style_->GetCaptionButtonControl(control, *buttons[1]);
    YFont& font = *style_->GetStdFont(YStdFont::Normal, &captioned, 0);
    // The icon's square is as high as the caption panel that lays the button out.
    const int32_t square =
        std::max(plain.GetMinimalSize().width, FindCaptionInstance(control)->panel->GetSize().height);
    // The captioned button is as wide as the square, 4 pixels of space and the text in the style's
    // normal font. Its height stays that of the plain button.
    EXPECT_EQ(captioned.GetMinimalSize().width - square, 4 + font.GetTextWidth("Enable"));
    EXPECT_EQ(captioned.GetMinimalSize().height, plain.GetMinimalSize().height);

    // The caption is painted after the icon's square.
    const YSize size = captioned.GetMinimalSize();
    // The button is painted alone here, without a layout pass, so its size and client rectangle
    // are set by hand.
    captioned.SetSizeValue(size);
    captioned.UpdateClientRect();
    YBitmap target(size.width, size.height);
    const YColor background(0x40, 0x40, 0x40, 255);
    target.Fill(background);
    YDrawerToYBitmap drawer(&target);
    drawer.SetPaintState(YDrawState::Enabled);
    captioned.Paint(drawer);
    // The scan starts 4 pixels beyond the plain button's width, which leaves the icon out. Asking
    // for more than 20 changed pixels, not for an exact number, keeps the test independent of the
    // glyphs' shapes.
    int written = 0;
    for (int32_t y = 0; y < size.height; ++y)
        for (int32_t x = plain.GetMinimalSize().width + 4; x < size.width; ++x)
            written += target.GetPixel(x, y) != background;
    EXPECT_GT(written, 20);
}

TEST_F(Captions, ADoubleClickOnTheCaptionCollapsesAndExpands)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 0);
    control.EditFlags().collapsable = true;
    style_->PrepareControl(control);
    Instance& instance = *FindCaptionInstance(control);
    // The same double click is sent twice: the first collapses the control and the second expands
    // it again.
    for (bool collapsed : {true, false})
    {
        instance.panel->GetLeftDoubleClickEvent().CallHandlers(MakeClickParams(instance.panel, YPoint{}));
        EXPECT_EQ(control.IsCollapsed(), collapsed);
    }
}

TEST_F(Captions, ThePanelCoversTheCaptionStripAndIsHiddenWithoutACaption)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 1);
    style_->PrepareControl(control);
    Instance& instance = *FindCaptionInstance(control);
    // The strip lies between the content borders: it starts at x = 4 and is 200 - 4 - 2 = 194
    // wide. For this root panel the top border of 3 neither moves it down nor adds to its height
    // of 18.
    EXPECT_EQ(instance.panel->GetPosition(), (YPoint{4, 0}));
    EXPECT_EQ(instance.panel->GetSize(), (YSize{194, 18}));
    EXPECT_TRUE(instance.panel->Flags().visible);
    // Without a caption the panel is hidden, not removed, so the instance reference from the first
    // pass is still used after the second one.
    control.SetCaption("Owner", YCaptionType::None);
    style_->PrepareControl(control);
    EXPECT_FALSE(instance.panel->Flags().visible);
}

// A layout pass sizes the panel from the size its control had when the pass
// began, which is none after a window's size was reset, and a host resizes
// a window without a pass: the panel takes the size its control is placed at.
TEST_F(Captions, ThePanelFollowsTheSizeItsControlIsPlacedAt)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 1);
    control.SetSizeValue(YSize{});
    style_->PrepareControl(control);
    Instance& instance = *FindCaptionInstance(control);
    // Close is the only button asked for, so it is the panel's first child.
    YControl& close = *instance.panel->GetChild(0);
    control.EditFlags().realized = true; // only a realized window places its controls
    // No PrepareControl runs between the two widths; placing alone must give 250 - 6 = 244 and
    // then 320 - 6 = 314. The second width shows that the panel keeps following after it was
    // placed once.
    for (const int32_t width : {250, 320})
    {
        control.SetSizeValue(YSize{width, 100});
        control.UpdatePositions();
        const int32_t expected = width - 4 - 2;
        EXPECT_EQ(instance.panel->GetSize(), (YSize{expected, 18})) << width;
        // Close keeps the right end of the strip.
        EXPECT_EQ(close.GetPosition().x + close.GetSize().width, expected) << width;
    }
}

TEST_F(Captions, ReleasingTheControlRemovesThePanelAndTheButtonControls)
{
    YControl& control = Make(YControlType::Panel, YCaptionType::Normal, 1);
    auto made = std::make_unique<YCaptionButton>("own", ParseStdIconName("plus"), false);
    YCaptionButton& button = *made;
    control.AddCaptionButton(std::move(made));
    style_->PrepareControl(control);
    // The caption panel is the control's one direct child, and the button controls sit below it.
    // Counting children is therefore enough to see the whole caption go.
    ASSERT_EQ(control.GetChildCount(), 1);
    style_->ReleaseControl(control);
    EXPECT_EQ(control.GetChildCount(), 0);
    EXPECT_EQ(FindCaptionInstance(control), nullptr);
    // Releasing ends the link from the button to its control, but the button itself still belongs
    // to the owner and can be asked afterwards.
    EXPECT_EQ(button.GetControl(), nullptr);
    EXPECT_EQ(style_->GetCaptionButtonControl(control, button), nullptr);
    // A new layout pass builds them again; deleting the control releases all.
    style_->PrepareControl(control);
    EXPECT_NE(button.GetControl(), nullptr);
    control_.reset();
}
} // namespace

namespace
{
class CaptionText : public StyleTest
{
};

// Paints a captioned panel of 120 x 40 whose caption strip is 0x404040 and
// answers how many caption pixels are near black and near white.
std::pair<int, int> DarkAndLightCaptionPixels(YTexturedStyle& style, bool richCaption = false)
{
    // The panel is local and the style comes from the caller, so the panel is gone before its
    // style is.
    YControl panel(nullptr, "Panel");
    panel.SetStyle(&style);
    panel.SetControlType(YControlType::Panel);
    panel.SetCaption("Mmmm", YCaptionType::Normal);
    if (richCaption)
    {
        // A text with an icon the style lacks: the content path paints the text.
        YContent content;
        YContentData& data = YContentData::ForChange(content);
        data.SetText("Mmmm");
        data.SetStdIcon(ParseStdIconName("close"));
        panel.SetCaptionContent(content);
    }
    panel.SetCaptionButtonSet(0);
    panel.SetSizeValue(YSize{120, 40});
    style.PrepareControl(panel);
    FindCaptionInstance(panel)->panel->UpdateClientRect();
    YBitmap target(120, 40);
    target.Fill(YColor(0x40, 0x40, 0x40, 255));
    YDrawerToYBitmap drawer(&target);
    drawer.SetPaintState(YDrawState::Enabled);
    style.PaintControl(panel, drawer);
    int dark = 0;
    int light = 0;
    // Only the top 16 rows are counted, which keeps the panel's body out of the result. The ground
    // level 0x40 lies between the limits 0x20 and 0xC0, so untouched pixels count as neither dark
    // nor light.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 120; ++x)
        {
            const uint8_t level = target.GetPixel(x, y).Brightness();
            dark += level < 0x20;
            light += level > 0xC0;
        }
    return {dark, light};
}

TEST_F(CaptionText, BlackOrWhiteCaptionTextFollowsTheTextColoursLuminance)
{
    // Luminance (R 19595 + G 38469 + B 7471) / 65536: 127 for 808080, 128 for 818181.
    const struct
    {
        const char* main;
        bool white;
    } cases[] = {{"808080FF", false}, {"818181FF", true}};
    for (const auto& c : cases)
    {
        auto style = MinimalStyle([&](StylePackageBuilder& p) { p.Description().SetAttribute("MainColor2", c.main); });
        for (bool rich : {false, true})
        {
            const auto [dark, light] = DarkAndLightCaptionPixels(*style, rich);
            EXPECT_EQ(light > 0, c.white) << c.main << rich;
            EXPECT_EQ(dark > 0, !c.white) << c.main << rich;
        }
    }
}

// A paint of part of a caption (a partial repaint) gives the pixels a paint
// of all of it gives there: the centred title keeps its place instead of
// being centred again in the part.
TEST_F(CaptionText, APartOfTheCaptionPaintsWhatTheWholeCaptionPaintsThere)
{
    auto style = MinimalStyle([](StylePackageBuilder& p) { p.Description().SetAttribute("MainColor2", "FFFFFFFF"); });
    YControl panel(nullptr, "Panel");
    panel.SetStyle(style.get());
    panel.SetControlType(YControlType::Panel);
    panel.SetCaption("Mmmm", YCaptionType::Normal);
    panel.SetCaptionButtonSet(0);
    panel.SetSizeValue(YSize{200, 40});
    style->PrepareControl(panel);
    panel.UpdatePosition();
    FindCaptionInstance(panel)->panel->UpdateClientRect();
    // Each call paints onto a fresh ground of the same colour, so two results differ only through
    // the clip rectangle. The rectangles include their right and bottom edges: 0 to 199 covers all
    // 200 columns.
    auto paint = [&](const YRect& clip)
    {
        YBitmap target(200, 40);
        target.Fill(YColor(0x40, 0x40, 0x40, 255));
        YDrawerToYBitmap drawer(&target);
        drawer.SetPaintState(YDrawState::Enabled);
        drawer.SetClipRect(clip);
        style->PaintControl(panel, drawer);
        return target;
    };
    const YBitmap whole = paint(YRect{0, 0, 199, 39});
    // The parts take the left side, the middle and the right side from row 5 on. A title centred
    // anew in the first part would move to about x = 30, far from the middle of the 200 pixels,
    // and its pixels would differ.
    for (const YRect part : {YRect{0, 0, 59, 39}, YRect{90, 0, 110, 20}, YRect{150, 5, 199, 39}})
    {
        const YBitmap partial = paint(part);
        int differing = 0;
        for (int32_t y = part.top; y <= part.bottom; ++y)
            for (int32_t x = part.left; x <= part.right; ++x)
                differing += partial.GetPixel(x, y) != whole.GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "part from x " << part.left;
    }
}
} // namespace
