// The product's editor on the screens users have (1280 × 800, 1366 × 768,
// 1920 × 1080), in a new user's home and in an existing user's home whose
// settings name the main style at 100 % and keep an editor size from a
// larger screen: the editor's size fits the screen with room for the host's
// frame and holds what the editor needs, each caption button shows once
// inside it and so does every other control it shows, the settings file names the look the editor shows, and the
// host's next view shows the same. The existing user's editor paints as the
// committed images tests/data/golden/product-editor-fit-*.png (regenerated
// by tools/regenerate_screen_fit_golden.sh) on the small screens and as
// product-editor.png on the large one; the test hosts' editor on those
// screens is compared with them. The style wizard shows its choices in a
// style of its own, fitted to the screen and laid out at its window's width
// (also when the plug-in finds its styles only in its bundle): the editors
// change only when it is finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "framework/module/YModuleInstance.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styleconfig/YStyleSettingsApply.h"
#include "gui/styleconfig/YStyleWizard.h"
#include "gui/styles/YTexturedCaption.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
constexpr uintptr_t kScreenFitHostWindow = 0x4c00002;
// What the editor leaves free below it for the host's frame.
constexpr int32_t kHostFrameHeight = 50;

struct Screen
{
    int32_t width;
    int32_t height;
};

YRect g_screenArea{0, 0, 1919, 1079};

std::unique_ptr<YWindowSystem> MakeScreenOfTheTest()
{
    YWindowSystemHeadless::Options options;
    options.workArea = g_screenArea;
    return std::make_unique<YWindowSystemHeadless>(options);
}

// The image of the existing user's editor on the screen: on one the main
// style fits, the product editor's own.
std::string FittedEditorImage(const Screen& screen)
{
    if (screen.width >= 1920)
        return "product-editor.png";
    return "product-editor-fit-" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png";
}

enum class Home
{
    NewUser,
    ExistingMainStyle,
};

std::string ProductDataFolder()
{
    return YFile::GetSystemFolder(YFile::SystemFolder::UserData).ToStdString() + "/" +
           GetModuleInstance()->GetName().ToStdString();
}

// Opened before on a 1920-pixel screen in the main style.
void MakeExistingMainStyleHome(YAudioPlugin& plugin)
{
    const std::string folder = ProductDataFolder();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/StyleSettings.cfg") << R"(<StyleConfiguration Style="Graphite" EditorMode="Knobs"/>)";
    plugin.SetDefaultEditorSize({1715, 423});
}

// What the settings file names.
std::unique_ptr<YXMLItem> SavedStyleSettings()
{
    auto saved = std::make_unique<YXMLItem>();
    EXPECT_TRUE(saved->LoadFromFile(YWindows::GetInstance()->GetStyleSettingsPath(true)));
    return saved;
}

class EditorOnAScreen : public ProductEditorHostTest, public testing::WithParamInterface<std::tuple<Screen, Home>>
{
protected:
    YPluginEditorSideImpl& InstallEditorSide() override
    {
        const Screen screen = std::get<0>(GetParam());
        g_screenArea = YRect{0, 0, screen.width - 1, screen.height - 1};
        return InstallHeadlessEditorSide(ProductServicesOn(&MakeScreenOfTheTest));
    }
    void SetUp() override
    {
        keepStyleWizardOffer_ = std::get<1>(GetParam()) == Home::NewUser;
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        if (std::get<1>(GetParam()) == Home::ExistingMainStyle)
            MakeExistingMainStyleHome(*plugin_);
    }
    static std::string StyleOf(YStyle& style)
    {
        YXMLItem settings;
        style.SaveSettings(settings);
        return settings.GetAttributeWithDefault("Style", "").ToStdString();
    }
};

// Every caption button once, each shown inside the editor.
void ExpectEachCaptionButtonOnceInside(YControl& root)
{
    ASSERT_GT(root.GetCaptionButtonCount(), 0);
    std::set<std::string> names;
    for (int32_t i = 0; i < root.GetCaptionButtonCount(); ++i)
    {
        YCaptionButton& button = *root.GetCaptionButton(i);
        const std::string name = button.GetIdentifier().ToStdString();
        EXPECT_TRUE(names.insert(name).second) << name << " shows twice";
        const YControl* shown = button.GetControl();
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_GT(shown->GetSize().width, 0) << name;
        EXPECT_GE(shown->GetWindowOrigin().x, 0) << name;
        EXPECT_LE(shown->GetWindowOrigin().x + shown->GetSize().width, root.GetSize().width) << name;
    }
}

// Every control the editor shows (the toolbar's, the panels') lies inside it.
void ExpectEveryShownControlInside(const YControl& control, YSize editor)
{
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
    {
        const YControl& child = *control.GetChild(i);
        if (!child.IsShown())
            continue;
        const YPoint origin = child.GetWindowOrigin();
        EXPECT_TRUE(origin.x >= 0 && origin.y >= 0 && origin.x + child.GetSize().width <= editor.width &&
                    origin.y + child.GetSize().height <= editor.height)
            << child.GetIdentifier().ToStdString() << " lies outside the editor";
        ExpectEveryShownControlInside(child, editor);
    }
}

// The editor fits the screen with room for the host's frame, holds what its
// controls need, shows each caption button once, and the settings file
// names the style and editor mode it shows.
void ExpectFitsTheScreenWithEveryControl(const Screen& screen, YAudioPluginEditor& editor)
{
    const YPluginEditorSize size = editor.GetSize();
    EXPECT_LE(size.width, screen.width);
    EXPECT_LE(size.height + kHostFrameHeight, screen.height);
    const YSize needed = editor.GetRoot().GetMinimalSize();
    EXPECT_GE(size.width, needed.width) << "controls cut off";
    EXPECT_GE(size.height, needed.height) << "controls cut off";
    ExpectEachCaptionButtonOnceInside(editor.GetRoot());
    ExpectEveryShownControlInside(editor.GetRoot(), editor.GetRoot().GetSize());
    YXMLItem shown;
    YWindows::GetInstance()->StoreStyleConfiguration(shown);
    const std::unique_ptr<YXMLItem> saved = SavedStyleSettings();
    for (const char* key : {"Style", "EditorMode"})
        EXPECT_EQ(saved->GetAttributeWithDefault(key, "").ToStdString(),
                  shown.GetAttributeWithDefault(key, "").ToStdString())
            << key;
}

// The same, and the settings file's size step and the default size are the
// ones it shows; its size.
YPluginEditorSize ExpectFitsTheScreen(const Screen& screen, YAudioPluginEditor& editor, YAudioPlugin& plugin)
{
    const YPluginEditorSize size = editor.GetSize();
    ExpectFitsTheScreenWithEveryControl(screen, editor);
    YXMLItem shown;
    YWindows::GetInstance()->StoreStyleConfiguration(shown);
    const std::unique_ptr<YXMLItem> saved = SavedStyleSettings();
    EXPECT_DOUBLE_EQ(YString::ToDouble(saved->GetAttributeWithDefault("ResizeX", "1")),
                     YString::ToDouble(shown.GetAttributeWithDefault("ResizeX", "1")));
    EXPECT_EQ(plugin.GetDefaultEditorSize(), size);
    return size;
}

YStyleWizard* ShownStyleWizard()
{
    for (YControl* window : YWindows::GetInstance()->GetWindows())
        if (auto* wizard = dynamic_cast<YStyleWizard*>(window))
            return wizard;
    return nullptr;
}

// The style wizard inside the screen in a style of its own, laid out at the
// width of its window: the caption's title (its panel) in the middle, the
// close button, the step line, the page's choices and the buttons inside.
void ExpectWizardLaidOutInItsWindow(const Screen& screen, YStyleWizard& wizard)
{
    const YSize size = wizard.GetSize();
    EXPECT_NE(wizard.GetOwnStyle(), nullptr) << "no style of its own to fit the screen in";
    EXPECT_LE(size.width, screen.width);
    EXPECT_LE(size.height, screen.height);
    const YTexturedStyle::ControlCaptionInstance* caption = FindCaptionInstance(wizard);
    ASSERT_TRUE(caption && caption->close);
    const YControl& title = *caption->panel;
    EXPECT_NEAR(2 * title.GetWindowOrigin().x + title.GetSize().width, size.width, 6) << "the title is off the middle";
    ExpectEveryShownControlInside(wizard, size);
}

TEST_P(EditorOnAScreen, FitsTheScreenWithEveryControlAndTheSettingsFileNamesWhatItShows)
{
    const Screen screen = std::get<0>(GetParam());
    YAudioPluginEditor& editor = OpenEditor(kScreenFitHostWindow);
    Pump(100);
    const YPluginEditorSize size = ExpectFitsTheScreen(screen, editor, *plugin_);
    // The existing user's editor as the committed image of the screen,
    // which the test hosts' editor on that screen is compared with.
    if (std::get<1>(GetParam()) == Home::ExistingMainStyle)
    {
        YBitmap scene;
        ASSERT_TRUE(System().GrabWindowImage(Root(), scene));
        EXPECT_MATCHES_GOLDEN_IMAGE(scene, ("golden/" + FittedEditorImage(screen)).c_str());
    }
    // A screen the main style fits keeps it, also while a new user's style
    // wizard is open: that one shows its choices in a style of its own.
    if (screen.width >= 1920)
    {
        EXPECT_EQ(StyleOf(*YWindows::GetInstance()->GetStyle()), "Graphite");
    }
    if (YStyleWizard* wizard = ShownStyleWizard())
    {
        ExpectWizardLaidOutInItsWindow(screen, *wizard);
    }

    // The host makes its view again: the same editor at the same size.
    plugin_->SetEditorActive(false);
    Pump(50);
    OpenEditor(kScreenFitHostWindow);
    Pump(100);
    EXPECT_EQ(editor.GetSize(), size);
    ExpectEachCaptionButtonOnceInside(Root());
}

// A new user's plug-in that finds its styles only in its own bundle, as a
// plug-in copied into place does: the style wizard still shows in a style
// of its own fitted to the screen, laid out at its window's width on every
// page.
class StyleWizardFromTheBundleOnAScreen : public ProductEditorHostTest, public testing::WithParamInterface<Screen>
{
protected:
    YPluginEditorSideImpl& InstallEditorSide() override
    {
        g_screenArea = YRect{0, 0, GetParam().width - 1, GetParam().height - 1};
        // The product's own style, which looks for its folder itself.
        return InstallHeadlessEditorSide(ProductServicesOn(&MakeScreenOfTheTest, nullptr));
    }
    void SetUp() override
    {
        keepStyleWizardOffer_ = true;
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        const std::string contents = Path("Solvimbra.vst3/Contents");
        std::filesystem::create_directories(contents + "/x86_64-linux");
        std::filesystem::create_directories(contents + "/Resources");
        std::filesystem::create_directory_symlink(YSTYLE_FOLDER, contents + "/Resources/YTexturedStyles");
        GetModuleInstance()->SetPath(YPath("Solvimbra.vst3/Contents/x86_64-linux/Solvimbra.so"));
    }
};

TEST_P(StyleWizardFromTheBundleOnAScreen, LaysOutAtTheWidthOfItsWindowOnEveryPage)
{
    OpenEditor(kScreenFitHostWindow);
    Pump(100);
    YStyleWizard* wizard = ShownStyleWizard();
    ASSERT_NE(wizard, nullptr);
    for (int32_t page = 0; page < wizard->GetPageCount(); ++page)
    {
        SCOPED_TRACE(page);
        ExpectWizardLaidOutInItsWindow(GetParam(), *wizard);
        if (page + 1 < wizard->GetPageCount())
            wizard->OnNext(YOnClickParams());
        Pump(50);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StyleWizardFromTheBundleOnAScreen,
                         testing::Values(Screen{1280, 800}, Screen{1366, 768}, Screen{1920, 1080}),
                         [](const auto& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// The main style at 120 % chosen in the style wizard (the new user's, or
// the one the settings menu opens): the editor keeps its look until the
// wizard is finished, then fits the screen in the look chosen or, where
// that is too large, in a smaller one, which the settings file names.
TEST_P(EditorOnAScreen, TheLookChosenInTheStyleWizardFitsTheScreenToo)
{
    const Screen screen = std::get<0>(GetParam());
    YAudioPluginEditor& editor = OpenEditor(kScreenFitHostWindow);
    Pump(100);
    const YPluginEditorSize before = editor.GetSize();
    std::unique_ptr<YEventTarget> fromSettings;
    YStyleWizard* wizard = ShownStyleWizard();
    if (!wizard)
        fromSettings = YWindows::GetInstance()->ShowStyleWizard(&Root(), 0);
    wizard = ShownStyleWizard();
    ASSERT_NE(wizard, nullptr);
    const int graphite = YStyleSettingsApply::FindName(wizard->GetStyleNames(), "Graphite");
    ASSERT_GE(graphite, 0);
    wizard->GetStyleSelector().SetSelected(YIntLink::Value(graphite), true);
    wizard->GetSizeSelector().SetSelected(YIntLink::Value(3), true); // 120 %
    Pump(100);
    EXPECT_EQ(editor.GetSize(), before) << "the editor changed before the wizard was finished";
    EXPECT_LE(wizard->GetSize().width, screen.width) << "the wizard is cut";
    EXPECT_LE(wizard->GetSize().height, screen.height) << "the wizard is cut";

    for (int page = 0; page < wizard->GetPageCount(); ++page)
        wizard->OnNext(YOnClickParams());
    Deliver();
    Pump(100);
    ExpectFitsTheScreen(screen, editor, *plugin_);
    YXMLItem look;
    YWindows::GetInstance()->GetStyle()->SaveSettings(look);
    if (screen.width >= 1920)
    {
        EXPECT_EQ(look.GetAttributeWithDefault("Style", "").ToStdString(), "Graphite");
    }
}

// A host's content scale whose whole size the screen cannot show, set
// before the editor opens (as a JUCE host sets it) in an existing user's
// home with the main style: the editor takes the largest size step of its
// look that fits the screen, else the smaller look the screen fit takes,
// and reports that size before it opens. It fits the screen with every
// control, each caption button once; the settings file names the style and
// editor mode it shows and keeps its own size step, the host's scale being
// the screen's. It paints as the committed image (on 1920 x 1080 the one
// of scale 1; the others regenerated by tools/regenerate_screen_fit_golden.sh),
// which the test hosts' editor on that screen at that scale is compared
// with; the host's scale set to 1 and back shows the same size again.
struct ScaledScreen
{
    Screen screen;
    double scale;
    const char* image;
};

class ScaledEditorOnAScreen : public ProductEditorHostTest, public testing::WithParamInterface<ScaledScreen>
{
protected:
    YPluginEditorSideImpl& InstallEditorSide() override
    {
        const Screen screen = GetParam().screen;
        g_screenArea = YRect{0, 0, screen.width - 1, screen.height - 1};
        return InstallHeadlessEditorSide(ProductServicesOn(&MakeScreenOfTheTest));
    }
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        MakeExistingMainStyleHome(*plugin_);
    }
};

TEST_P(ScaledEditorOnAScreen, FitsTheScreenWithEveryControlAtAStepOrLookThatFits)
{
    const ScaledScreen& scaled = GetParam();
    ASSERT_TRUE(plugin_->CreateEditor());
    YAudioPluginEditor& editor = Editor();
    const auto savedStep = [] { return SavedStyleSettings()->GetAttributeWithDefault("ResizeX", "1").ToStdString(); };
    const std::string step = savedStep();
    editor.SetContentScale(scaled.scale);
    const YPluginEditorSize reported = editor.GetSize();
    OpenEditor(kScreenFitHostWindow);
    Pump(100);
    EXPECT_EQ(editor.GetSize(), reported);
    ExpectFitsTheScreenWithEveryControl(scaled.screen, editor);
    EXPECT_EQ(savedStep(), step);
    YBitmap scene;
    ASSERT_TRUE(System().GrabWindowImage(Root(), scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, (std::string("golden/") + scaled.image).c_str());

    editor.SetContentScale(1.0);
    Pump(100);
    ExpectFitsTheScreenWithEveryControl(scaled.screen, editor);
    editor.SetContentScale(scaled.scale);
    Pump(100);
    EXPECT_EQ(editor.GetSize(), reported);
    ExpectEachCaptionButtonOnceInside(Root());
}

INSTANTIATE_TEST_SUITE_P(HostScales, ScaledEditorOnAScreen,
                         testing::Values(ScaledScreen{{1920, 1080}, 2.0, "product-editor.png"},
                                         ScaledScreen{{2560, 1440}, 2.0, "product-editor-scale2-fit-2560x1440.png"},
                                         ScaledScreen{{1366, 768}, 1.5, "product-editor-scale1.5-fit-1366x768.png"}),
                         [](const auto& info)
                         {
                             const ScaledScreen& scaled = info.param;
                             return "Scale" + std::to_string(int(scaled.scale * 100)) + "On" +
                                    std::to_string(scaled.screen.width) + "x" + std::to_string(scaled.screen.height);
                         });

class ScaledEditorPassedOverOnALaptop : public ScaledEditorOnAScreen
{
};

// An editor the screen check passed over (it ran for another editor) in
// the main style on a laptop's screen: a host's scale at which no size step
// of that look fits takes the smaller look of the screen fit, which the
// settings file then names, at its own size step.
TEST_P(ScaledEditorPassedOverOnALaptop, ALookNoStepOfWhichFitsGivesWayToASmallerOneThatTheFileNames)
{
    const ScaledScreen& scaled = GetParam();
    YAudioPluginEditor::SetScreenFitEnabled(false);
    const bool created = plugin_->CreateEditor();
    YAudioPluginEditor::SetScreenFitEnabled(true);
    ASSERT_TRUE(created);
    YWindows::GetInstance()->TakeFirstEditorCheck();
    EXPECT_GT(Editor().GetSize().width, scaled.screen.width);
    const std::string step = SavedStyleSettings()->GetAttributeWithDefault("ResizeX", "1").ToStdString();
    Editor().SetContentScale(scaled.scale);
    OpenEditor(kScreenFitHostWindow);
    Pump(100);
    ExpectFitsTheScreenWithEveryControl(scaled.screen, Editor());
    EXPECT_NE(SavedStyleSettings()->GetAttributeWithDefault("EditorMode", "").ToStdString(), "Knobs");
    EXPECT_EQ(SavedStyleSettings()->GetAttributeWithDefault("ResizeX", "1").ToStdString(), step);
}

INSTANTIATE_TEST_SUITE_P(HostScales, ScaledEditorPassedOverOnALaptop,
                         testing::Values(ScaledScreen{{1366, 768}, 1.5, nullptr}),
                         [](const auto& /*info*/) { return std::string("Scale150On1366x768"); });

INSTANTIATE_TEST_SUITE_P(Screens, EditorOnAScreen,
                         testing::Combine(testing::Values(Screen{1280, 800}, Screen{1366, 768}, Screen{1920, 1080}),
                                          testing::Values(Home::NewUser, Home::ExistingMainStyle)),
                         [](const auto& info)
                         {
                             const Screen screen = std::get<0>(info.param);
                             return std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                    (std::get<1>(info.param) == Home::NewUser ? "NewUser" : "ExistingMainStyle");
                         });
} // namespace
