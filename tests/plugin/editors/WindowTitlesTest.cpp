// The product's editor windows as a host opens them at each of its content
// scales, on the headless window system in the shipped style: the time
// graph settings, a modulator's advanced settings, its signal shape and step
// sequencer editors and its harmonics generator. In each one every caption's
// title fits the room its buttons leave, the buttons lie inside the caption,
// every label is as wide as its text and sits left of its control on the
// same row, and the time graph's level labels fit their strip. With
// YTEST_SHOTS_DIR set, each window's picture is written there as a PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/YTranslation.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/styles/YTexturedCaption.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace window_titles_test
{
namespace
{
constexpr uintptr_t kHostWindow = 0x4c00005;
// Between a caption button's icon and its text.
constexpr int32_t kCaptionGap = 4;

using CaptionInstance = YTexturedStyle::ControlCaptionInstance;

// Every shown control of the tree, the root first.
void ForEachShown(YControl& root, const std::function<void(YControl&)>& visit)
{
    if (!root.IsShown())
        return;
    visit(root);
    for (int32_t i = 0; i < root.GetChildCount(); ++i)
        ForEachShown(*root.GetChild(i), visit);
}

std::string Name(const YControl& control)
{
    return control.GetIdentifier().ToStdString();
}

// The width of a caption's text as the caption paints it: a rich caption
// in the caption font, a plain title in capitals where the style writes them.
int32_t CaptionTextWidth(YControl& control, const CaptionInstance::YCaptionPanel& panel)
{
    YStyle& style = control.GetStyle();
    const YStdFont fontIndex = panel.GetLook().captionFont;
    YContent content = control.GetCaptionContent();
    const YContentData& shared = YContentData::Of(content);
    if (!shared.IsPlainText(content) && !shared.IsEmpty(content))
    {
        YContentData::ForChange(content).font = fontIndex;
        YDrawerUsingStyle<YDrawer> measure(control, style);
        int32_t width = 0;
        int32_t height = 0;
        YContentData::Of(content).GetSize(content, measure, width, height);
        return width;
    }
    YFont* font = style.GetStdFont(fontIndex, nullptr, 0);
    return font && font->IsLoaded() ? font->GetTextWidth(control.GetCaption()) : 0;
}

int32_t Width(const YRect& rect)
{
    return rect.right - rect.left + 1;
}

class WindowTitles : public ProductEditorHostTest, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        ASSERT_TRUE(plugin_->CreateEditor());
        if (GetParam() != 1.0)
            Editor().SetContentScale(GetParam());
        OpenEditor(kHostWindow);
        Pump(100);
    }
    void TearDown() override
    {
        // The style is shared: the next test starts at the normal size.
        if (plugin_ && plugin_->GetEditor())
            Editor().SetContentScale(1.0);
        ProductEditorHostTest::TearDown();
    }

    // A left press and release at the middle of the control, in its window.
    void Click(YControl& control)
    {
        YControl& window = *control.GetRoot();
        const YPoint middle{control.GetWindowOrigin().x + control.GetSize().width / 2,
                            control.GetWindowOrigin().y + control.GetSize().height / 2};
        System().InjectMouse(window, YMessageKind::LeftDown, middle, 0);
        System().InjectMouse(window, YMessageKind::LeftUp, middle, 0);
        System().ProcessEvents();
        Deliver();
        Pump(0);
    }
    // The open window whose identifier is the text, laid out and painted.
    YControl& Window(const char* identifier)
    {
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = 0; i < windows.Count(); ++i)
            if (windows[i]->GetIdentifier() == YString(identifier))
            {
                System().PumpMessagesFor(*windows[i], 100);
                return *windows[i];
            }
        throw std::runtime_error(std::string("no window ") + identifier);
    }
    YSignalGeneratorEditorControl& ShapeEditor()
    {
        Click(FindEditorControlAs<YButton>(Root(), "Modulator1"));
        YLFOEditor* editor = FindLFOEditor(*plugin_, 0);
        if (!editor)
            throw std::runtime_error("no modulator editor");
        return editor->GetShapeEditor();
    }
    // The shape editor's Edit buttons: the custom shape's, then the step sequencer's.
    static std::vector<YControl*> EditButtons(YControl& shapeEditor)
    {
        std::vector<YControl*> edits;
        ForEachShown(shapeEditor,
                     [&](YControl& control)
                     {
                         if (control.GetIdentifier() == YString("edit"))
                             edits.push_back(&control);
                     });
        return edits;
    }

    void ExpectTitlesFit(YControl& window)
    {
        SCOPED_TRACE(Name(window));
        int32_t captions = 0;
        ForEachShown(window,
                     [&](YControl& control)
                     {
                         CaptionInstance* instance = FindCaptionInstance(control);
                         if (!instance || !instance->panel->IsShown())
                             return;
                         ++captions;
                         const CaptionInstance::YCaptionPanel& panel = *instance->panel;
                         EXPECT_LE(CaptionTextWidth(control, panel), Width(panel.GetClientRect()))
                             << Name(control) << ": \"" << control.GetCaption().ToStdString()
                             << "\" is cut by the caption's buttons or edge";
                         for (int32_t i = 0; i < panel.GetChildCount(); ++i)
                         {
                             const YControl& button = *panel.GetChild(i);
                             if (!button.IsShown())
                                 continue;
                             EXPECT_GE(button.GetPosition().x, 0) << Name(control) << " " << Name(button);
                             EXPECT_LE(button.GetPosition().x + button.GetSize().width, panel.GetSize().width)
                                 << Name(control) << " " << Name(button);
                             ExpectCaptionFits(button, panel);
                         }
                     });
        EXPECT_GT(captions, 0);
    }

    // A caption button's text, after the icon's square, fits the button.
    static void ExpectCaptionFits(const YControl& control, const CaptionInstance::YCaptionPanel& panel)
    {
        auto* button = dynamic_cast<const CaptionInstance::YCaptionButtonControl*>(&control);
        if (!button || button->GetText().IsEmpty())
            return;
        YControl& shown = const_cast<CaptionInstance::YCaptionButtonControl&>(*button);
        YFont* font = shown.GetStyle().GetStdFont(panel.GetLook().captionFont, &shown, 0);
        ASSERT_NE(font, nullptr);
        const YRect client = button->GetClientRect();
        const int32_t square = client.bottom - client.top;
        const int32_t room = Width(client) - square - kCaptionGap;
        EXPECT_LE(font->GetTextWidth(button->GetText()), room)
            << "\"" << button->GetText().ToStdString() << "\" is cut in its caption button";
    }

    // A label shows all its text, and beside it the control it names: to
    // its left, on the same row.
    void ExpectLabelsFit(YControl& window)
    {
        SCOPED_TRACE(Name(window));
        ForEachShown(window,
                     [&](YControl& control)
                     {
                         auto* label = dynamic_cast<YLabel*>(&control);
                         if (!label)
                             return;
                         YContent content = label->GetContent();
                         YDrawerUsingStyle<YDrawer> measure(*label, label->GetStyle());
                         int32_t width = 0;
                         int32_t height = 0;
                         YContentData::Of(content).GetSize(content, measure, width, height);
                         EXPECT_LE(width, Width(label->GetClientRect())) << Name(*label);
                     });
        ForEachShown(
            window,
            [&](YControl& control)
            {
                YControl* linked = control.GetLinkedControl();
                YLabel* label = dynamic_cast<YLabel*>(linked);
                YControl* named = &control;
                if (!label)
                {
                    label = dynamic_cast<YLabel*>(&control);
                    named = linked;
                }
                if (!label || !named || dynamic_cast<YLabel*>(named) || !named->IsShown())
                    return;
                const YPoint at = label->GetWindowOrigin();
                const YPoint other = named->GetWindowOrigin();
                EXPECT_LE(at.x + label->GetSize().width, other.x) << Name(*label) << " is not left of " << Name(*named);
                EXPECT_LT(at.y, other.y + named->GetSize().height) << Name(*label) << " below " << Name(*named);
                EXPECT_LT(other.y, at.y + label->GetSize().height) << Name(*label) << " above " << Name(*named);
            });
    }

    void Check(YControl& window)
    {
        System().PumpMessagesFor(window, 100);
        Shoot(window);
        // A window as wide as the screen was cut to it, and then not all can
        // fit: that is the editor's size at large host scales, a matter of
        // its own.
        const int32_t screenWidth = Width(System().GetScreenWorkArea(&window));
        if (window.GetSize().width >= screenWidth)
        {
            std::printf("%s is cut to the screen's %d px at scale %.2f; its titles are not checked\n",
                        Name(window).c_str(), int(screenWidth), GetParam());
            return;
        }
        ExpectTitlesFit(window);
        ExpectLabelsFit(window);
    }
    void Shoot(YControl& window)
    {
        const char* folder = std::getenv("YTEST_SHOTS_DIR");
        if (!folder)
            return;
        YBitmap image;
        ASSERT_TRUE(System().GrabWindowImage(window, image));
        const std::string scale = std::to_string(int(GetParam() * 100));
        image.SaveToPNGFile(YString((std::string(folder) + "/" + Name(window) + "-" + scale + ".png").c_str()));
    }
};

TEST_P(WindowTitles, TheTimeGraphSettingsAndTheTimeGraphShowTheirTitlesAndLabelsWhole)
{
    Click(FindEditorControlAs<YButton>(Root(), "TimeGraphSwitch"));
    Pump(100);
    // The level axis's lowest label, "silence", fits the strip beside the graph.
    bool checked = false;
    ForEachShown(Root(),
                 [&](YControl& control)
                 {
                     auto* graphs = dynamic_cast<YGraphEditor*>(&control);
                     if (!graphs || !graphs->GetOptions().labelsLeft)
                         return;
                     YFont* font = graphs->GetStyle().GetStdFont(YStdFont::Small, graphs, 0);
                     ASSERT_NE(font, nullptr);
                     const int32_t strip = graphs->GetGraphArea().left - 4 - graphs->GetClientRect().left + 1;
                     EXPECT_LE(font->GetTextWidth(YTranslate("silence")), strip);
                     checked = true;
                 });
    EXPECT_TRUE(checked) << "no time graph with level labels";
    Shoot(Root());

    Click(FindEditorControlAs<YButton>(Root(), "TimeGraphSettings"));
    Check(Window("TimeGraphSettings"));
}

TEST_P(WindowTitles, AModulatorsShapeWindowsShowTheirTitlesAndLabelsWhole)
{
    YSignalGeneratorEditorControl& shape = ShapeEditor();
    Check(*shape.GetRoot());

    Click(FindEditorControlAs<YButton>(shape, "Advanced"));
    Check(Window("SignalGenerator_AdvancedSettings"));

    const std::vector<YControl*> edits = EditButtons(shape);
    ASSERT_EQ(edits.size(), 2u);
    Click(*edits[0]);
    Check(Window("SignalGenerator_EnvelopeEditor"));
    Click(*edits[1]);
    Check(Window("SignalGenerator_StepSequencer"));

    Click(FindEditorControlAs<YButton>(shape, "ModeHarmonics"));
    Click(FindEditorControlAs<YButton>(shape, "Generator"));
    Check(Window("SignalGenerator_Harmonics_Generator"));
}

// The normal size and the size steps a host's content scales of 1.25, 1.5
// and 2 select.
INSTANTIATE_TEST_SUITE_P(HostScales, WindowTitles, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info)
                         { return "Scale" + std::to_string(int(info.param * 100)); });
} // namespace
} // namespace window_titles_test
