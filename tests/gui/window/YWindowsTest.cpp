/*
 * Drives the window manager without a real screen: it writes settings files into a temporary data
 * folder, starts the manager and checks what it read, chose or saved. A recording style stands in
 * for the real look, so the order of the scales it was asked to load can be compared step by step.
 * The manager, its settings and several switches are shared by the whole process, so the fixture
 * resets them around each test. The last tests cover the periodic tick and the lock it needs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <thread>

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/window/YWindows.h"
#include "gui/window/YWindowsTick.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
// A style whose scale comes from the settings, and that records the scales
// and style names it was given.
class SettingsStyle final : public TestStyle
{
public:
    // Each load adds one entry to the record, the horizontal scale with one decimal and then the
    // style name if there is one, such as "1.4" or "1.0 Minimalistic". A missing scale counts as
    // 1.0.
    void LoadSettings(YXMLItem& settings) override
    {
        // HasAttribute also selects the attribute that the GetAttribute call without a name then
        // reads, so the two must stay together.
        resizeX = settings.HasAttribute("ResizeX") ? YString::ToDouble(settings.GetAttribute()) : 1.0;
        resizeY = settings.HasAttribute("ResizeY") ? YString::ToDouble(settings.GetAttribute()) : 1.0;
        const YString style = settings.GetAttributeWithDefault("Style", "");
        minimalistic = style.Equals("Minimalistic");
        loaded.push_back(Text(resizeX, 1) + (style.IsEmpty() ? "" : " " + style.ToStdString()));
        colour = settings.GetAttributeWithDefault("MainColor0", "").ToStdString();
    }
    void SaveSettings(YXMLItem& settings) override
    {
        // Twelve decimals are written, so a scale of 1 is saved as "1.000000000000", the text the
        // saving test compares.
        settings.SetAttribute("ResizeX", YString::CopyText(Text(resizeX, 12).c_str()));
        settings.SetAttribute("ResizeY", YString::CopyText(Text(resizeY, 12).c_str()));
    }
    void Initialize(YWindowsCore&) override { ++initialized; }
    // The minimalistic look halves every size.
    int32_t ScaleX(int32_t size) override
    {
        // The halving comes after the normal scaling and is an integer division, so an odd size
        // loses its half.
        return minimalistic ? TestStyle::ScaleX(size) / 2 : TestStyle::ScaleX(size);
    }
    int32_t ScaleY(int32_t size) override
    {
        return minimalistic ? TestStyle::ScaleY(size) / 2 : TestStyle::ScaleY(size);
    }

    // std::to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
    // terminating zero, hence the string is built from the start and end pointers.
    static std::string Text(double value, int decimals)
    {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals).ptr;
        return std::string(buffer, end);
    }

    std::vector<std::string> loaded;
    std::string colour;
    bool minimalistic = false;
    int initialized = 0;
};

class WindowManager : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Settings and switches outlive a single test. Setting them here keeps a test's result
        // independent of those that ran before it.
        GetWindowsSettings() = YWindowsSettings();
        YWindows::SetPerProductStyleSettings(true);
        YWindows::SetWizardOffered(false);
        YWindows::SetEditorMode(YWindows::EditorMode::Buttons);
    }
    void TearDown() override
    {
        // The manager goes before the temporary folder does, since its settings files live there.
        YWindows::Shutdown();
        GetWindowsSettings() = YWindowsSettings();
        TempFolderTest::TearDown();
    }

    // The services of the tests' managers: the plain style, no wizard.
    static YWindows::Services PlainServices()
    {
        YWindows::Services services;
        services.style = &YWindows::MakePlainStyle;
        return services;
    }
    // Starts the manager with a settings style and the headless system.
    SettingsStyle& Start(YXMLItem* styleSettings = nullptr, const YWindows::Services& services = PlainServices())
    {
        // Initialize gets no style, so it makes the plain one through the services, and SetStyle
        // then replaces it. The recording style therefore misses the loading done at the start,
        // and its list is still empty when a test begins. The returned reference stays good as
        // long as the manager keeps this style, that is until Shutdown or another SetStyle.
        auto style = std::make_unique<SettingsStyle>();
        SettingsStyle& result = *style;
        module_.SetName("Widener");
        YWindows::Initialize(&module_, styleSettings, nullptr, nullptr, services);
        YWindows::GetInstance()->SetStyle(std::move(style));
        return result;
    }
    YModule module_;

    // A file of the user's data folder (made when missing).
    static std::string DataFile(const char* name)
    {
        return YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData), name).ToStdString();
    }
    static void WriteData(const char* name, const std::string& content)
    {
        // The stream is a temporary, so the file is closed and complete when this statement ends.
        std::ofstream(DataFile(name), std::ios::binary) << content;
    }
};

TEST_F(WindowManager, WithoutGPUSettingsTheDefaultsHold)
{
    Start();
    const YWindowsSettings& settings = GetWindowsSettings();
    EXPECT_EQ(settings.gpuAcceleration, YGPUMode::Full);
    EXPECT_TRUE(settings.pluginKeyboardInput);
    EXPECT_FALSE(settings.documentationMode || settings.generateScreenshots || settings.generateDocumentation);
}

TEST_F(WindowManager, GPUSettingsAreReadAsTheFileSays)
{
    // Each row gives the file, the level set beforehand and the expected result. Enable="2" raises
    // level 1 to 2 but leaves level 0 alone, so the file cannot switch on what was off.
    // Screenshots and the converter count only with Doc="1": the third row names a converter
    // without it and gets none. With Doc="1", a missing converter gets the default path, while an
    // empty one stays empty.
    const struct
    {
        const char* file;
        int32_t startLevel;
        int32_t level;
        bool keyboard;
        bool screenshots;
        const char* converter;
    } cases[] = {
        {R"(<GPU Enable="2" EnablePluginKeyboardInput="256"/>)", 1, 2, false, false, ""},
        {R"(<GPU Enable="2"/>)", 0, 0, true, false, ""},
        {R"(<GPU GenerateScreenshots="1" PDFConverter="/usr/bin/convert"/>)", 1, 1, true, false, ""},
        {R"(<GPU Doc="0" GenerateScreenshots="1"/>)", 1, 1, true, false, ""},
        {R"(<GPU Doc="1" GenerateScreenshots="1"/>)", 1, 1, true, true, "/usr/bin/weasyprint"},
        {R"(<GPU Doc="1" PDFConverter=""/>)", 1, 1, true, false, ""},
        {R"(<GPU Doc="1" PDFConverter="/opt/html to pdf"/>)", 1, 1, true, false, "/opt/html to pdf"},
    };
    for (const auto& c : cases)
    {
        GetWindowsSettings() = YWindowsSettings();
        // The level has to be set before the manager is made, because its constructor is what
        // reads the file.
        GetWindowsSettings().gpuAcceleration = YGPUMode(c.startLevel);
        WriteData("GPU.xml", c.file);
        YWindows manager;
        EXPECT_EQ(int32_t(GetWindowsSettings().gpuAcceleration), c.level) << c.file;
        EXPECT_EQ(GetWindowsSettings().pluginKeyboardInput, c.keyboard) << c.file;
        EXPECT_EQ(GetWindowsSettings().generateScreenshots, c.screenshots) << c.file;
        EXPECT_EQ(GetWindowsSettings().pdfConverter.ToStdString(), c.converter) << c.file;
    }
}

TEST_F(WindowManager, SavingGPUSettingsKeepsOtherAttributes)
{
    WriteData("GPU.xml", R"(<GPU Enable="1" Doc="1"/>)");
    Start();
    // The file says 1 and memory now says Basic, so the saved value must turn to 2. Doc was not
    // touched here and must survive, which means that saving updates the existing file instead of
    // writing a fresh one.
    GetWindowsSettings().gpuAcceleration = YGPUMode::Basic;
    YWindows::GetInstance()->SaveGPUSettings();
    YXMLItem item;
    ASSERT_TRUE(item.LoadFromFile(YWindows::GetInstance()->GetGPUSettingsPath()));
    EXPECT_EQ(item.GetAttributeWithDefault("Enable", ""), "2");
    EXPECT_EQ(item.GetAttributeWithDefault("EnablePluginKeyboardInput", ""), "1");
    EXPECT_EQ(item.GetAttributeWithDefault("Doc", ""), "1");
}

TEST_F(WindowManager, TheEditorModeIsReadByName)
{
    // "Knobs" selects the knobs, while the unknown name "Tracks" and an empty value both select
    // the sliders. A file without the attribute ends with the buttons, although the row before it
    // left the sliders.
    const struct
    {
        const char* attribute;
        YWindows::EditorMode mode;
    } cases[] = {{R"(EditorMode="Knobs")", YWindows::EditorMode::Knobs},
                 {R"(EditorMode="Tracks")", YWindows::EditorMode::Sliders},
                 {R"(EditorMode="")", YWindows::EditorMode::Sliders},
                 {"", YWindows::EditorMode::Buttons}};
    // With the per-product settings off, the shared file is the one read, which the source 0 below
    // confirms.
    YWindows::SetPerProductStyleSettings(false);
    for (const auto& c : cases)
    {
        WriteData("StyleSettings.cfg", std::string("<StyleConfiguration ") + c.attribute + "/>");
        // Initialize does nothing while a manager exists, so the old one has to go before each
        // row.
        YWindows::Shutdown();
        Start();
        YWindows::GetInstance()->LoadStyle(nullptr);
        EXPECT_EQ(YWindows::GetEditorMode(), c.mode) << c.attribute;
        EXPECT_EQ(YWindows::GetInstance()->GetStyleSettingsSource(), 0);
    }
}

TEST_F(WindowManager, APassedItemOverridesTheSharedFileButNotThePerProductOne)
{
    Start();
    YWindows& manager = *YWindows::GetInstance();
    SettingsStyle& style = static_cast<SettingsStyle&>(*manager.GetStyle());
    const std::string shared = manager.GetStyleSettingsPath(false).ToStdString();
    std::ofstream(shared) << R"(<StyleConfiguration MainColor0="111111"/>)";
    YXMLItem passed("StyleConfiguration");
    passed.SetAttribute("MainColor0", "222222");
    manager.LoadStyle(&passed);
    EXPECT_EQ(style.colour, "222222");
    // The source still names the shared file, although the passed item supplied the colour: it
    // tells which file was found, not whose values won.
    EXPECT_EQ(manager.GetStyleSettingsSource(), 0);

    // The product's own file now exists and wins over the passed item, so the colour goes from
    // 222222 to 333333 and the source from 0 to 1.
    std::ofstream(manager.GetStyleSettingsPath(true).ToStdString()) << R"(<StyleConfiguration MainColor0="333333"/>)";
    manager.LoadStyle(&passed);
    EXPECT_EQ(style.colour, "333333");
    EXPECT_EQ(manager.GetStyleSettingsSource(), 1);
}

TEST_F(WindowManager, WithoutSettingsFilesThePassedItemIsUsed)
{
    Start();
    YWindows& manager = *YWindows::GetInstance();
    SettingsStyle& style = static_cast<SettingsStyle&>(*manager.GetStyle());
    YXMLItem passed("StyleConfiguration");
    passed.SetAttribute("MainColor0", "444444");
    passed.SetAttribute("EditorMode", "Knobs");
    manager.LoadStyle(&passed);
    // The source is -1 when neither file exists, and the passed item then supplies both the
    // colours and the editor mode.
    EXPECT_EQ(manager.GetStyleSettingsSource(), -1);
    EXPECT_EQ(style.colour, "444444");
    EXPECT_EQ(YWindows::GetEditorMode(), YWindows::EditorMode::Knobs);
}

TEST_F(WindowManager, ASecondInitializeChangesNothing)
{
    Start();
    YWindows* first = YWindows::GetInstance();
    // The null module and the second style have no effect; the manager already running stays the
    // instance.
    YWindows::Initialize(nullptr, nullptr, std::make_unique<SettingsStyle>(), nullptr);
    EXPECT_EQ(YWindows::GetInstance(), first);
}

// The editors read their presets through the window manager, and only while it lives.
YEditorPresets* NoADSRPresets(YADSR&)
{
    return nullptr;
}

TEST_F(WindowManager, ItsEditorsReadThePresetServicesItWasGivenWhileItLives)
{
    YWindows::Services services = PlainServices();
    services.presets.adsrPresets = &NoADSRPresets;
    EXPECT_EQ(CurrentPresetServices().adsrPresets, nullptr) << "no manager, no services";
    Start(nullptr, services);
    EXPECT_EQ(CurrentPresetServices().adsrPresets, &NoADSRPresets);
    YWindows::Shutdown();
    EXPECT_EQ(CurrentPresetServices().adsrPresets, nullptr);
}

TEST_F(WindowManager, StyleSettingsAreSavedWithTheEditorMode)
{
    Start();
    YWindows::SetEditorMode(YWindows::EditorMode::Knobs);
    // The 0 selects the shared file, the same one that the path for false names below.
    YWindows::GetInstance()->SaveStyleSettings(0);
    YXMLItem item;
    ASSERT_TRUE(item.LoadFromFile(YWindows::GetInstance()->GetStyleSettingsPath(false)));
    EXPECT_EQ(item.GetName(), "StyleConfiguration");
    EXPECT_EQ(item.GetAttributeWithDefault("EditorMode", ""), "Knobs");
    EXPECT_EQ(item.GetAttributeWithDefault("ResizeX", ""), "1.000000000000");
}

// A host's screen scale takes the style to its nearest size step (the
// larger of two equally near), once; nothing for a step it is at already.
TEST_F(WindowManager, AScreenScaleTakesTheStyleToItsNearestSizeStep)
{
    SettingsStyle& style = Start();
    YWindows& manager = *YWindows::GetInstance();
    // The style stands at 1.0, which is also the step nearest to 1.04, so the answer is false and
    // nothing is loaded.
    EXPECT_FALSE(manager.ScaleStyleToNearestSizeStep(1.04));
    EXPECT_TRUE(style.loaded.empty());
    // The rows build on each other: each result differs from the step before it, which is why each
    // call answers true. 1.5 lies midway between 1.4 and 1.6 and takes 1.6; 1.1 takes 1.2 in the
    // same way. 3.0 and 0.5 lie beyond the steps and end at 2.5 and 0.8. A factor of 0 gives 1.0
    // and not the smallest step.
    const struct
    {
        double factor;
        const char* loaded;
    } cases[] = {{2.0, "2.0"}, {1.25, "1.2"}, {1.5, "1.6"}, {3.0, "2.5"}, {0.5, "0.8"}, {0.0, "1.0"}, {1.1, "1.2"}};
    for (const auto& c : cases)
    {
        style.loaded.clear();
        EXPECT_TRUE(manager.ScaleStyleToNearestSizeStep(c.factor)) << c.factor;
        EXPECT_EQ(style.loaded, std::vector<std::string>{c.loaded}) << c.factor;
        EXPECT_EQ(style.resizeX, style.resizeY);
    }
    // The last row left the style at 1.2, the step nearest to 1.15, so there is nothing to do.
    EXPECT_FALSE(manager.ScaleStyleToNearestSizeStep(1.15));
    EXPECT_FALSE(YFile::Exists(manager.GetStyleSettingsPath(true))) << "the screen's scale is not the user's";
}

// A wizard that fails shows its failure and saves nothing.
TEST_F(WindowManager, AFailingStyleWizardShowsItsError)
{
    YWindows::Services services = PlainServices();
    // The wizard fails while it is being made, so the exception has to be caught inside
    // ShowStyleWizard, which then returns null.
    services.styleWizard = [](YControl*, std::function<void(bool)>) -> std::unique_ptr<YEventTarget>
    { YThrowUntranslated("The wizard broke."); };
    Start(nullptr, services);
    struct Recorder final : YAlertResponder
    {
        void ShowAlert(const YString& text) override { texts.push_back(text.ToStdString()); }
        std::vector<std::string> texts;
    } recorder;
    // The responder is global and the recorder a local. The previous one is put back before the
    // checks, since a failing ASSERT leaves the function at once.
    YAlertResponder* previous = SetAlertResponder(&recorder);
    EXPECT_EQ(YWindows::GetInstance()->ShowStyleWizard(nullptr, 0), nullptr);
    SetAlertResponder(previous);
    ASSERT_EQ(recorder.texts.size(), 1u);
    // A search and not a comparison, so the alert may put other words around the message.
    EXPECT_NE(recorder.texts[0].find("The wizard broke."), std::string::npos);
    EXPECT_FALSE(YFile::Exists(YWindows::GetInstance()->GetStyleSettingsPath(false)));
}

// A data folder that cannot take the style settings (read-only or full;
// here a file stands where the folder would be, which stops root too) keeps
// the first-run save from working, not the manager from starting; the
// failure is there to be said once.
TEST_F(WindowManager, StyleSettingsThatCannotBeWrittenStillGiveAStyle)
{
    // If the path ends in a separator, normalising keeps an empty last part, and parent_path
    // removes just that part. The result can then be used as a file name.
    const std::filesystem::path folder =
        std::filesystem::path(
            YFile::MakeAbsolutePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData)).ToStdString())
            .lexically_normal()
            .parent_path();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "in the way";
    // Without this check the test could pass while the folder was still writable.
    ASSERT_TRUE(std::filesystem::is_regular_file(folder)) << folder;
    YWindows::SetWizardOffered(true);
    module_.SetName("Widener");
    // Start is not used here because it puts in a style of its own, and the check below would then
    // say nothing about the one the manager made itself.
    YWindows::Initialize(&module_, nullptr, nullptr, nullptr, PlainServices());
    YWindows& manager = *YWindows::GetInstance();
    ASSERT_NE(manager.GetStyle(), nullptr);
    const std::string notice = manager.TakeStartNotice().ToStdString();
    EXPECT_NE(notice.find("could not be created"), std::string::npos) << notice;
    // Taking the notice clears it, so a second caller gets an empty text.
    EXPECT_EQ(manager.TakeStartNotice().ToStdString(), "");
}

class ScreenFit : public WindowManager
{
protected:
    // A window of a fixed minimal client size, scaled by the style.
    void Prepare(double resizeX, double resizeY, YSize client)
    {
        style_ = &Start();
        // The scales are set directly and not through LoadSettings, so the record holds nothing
        // but the steps tried by the fitting.
        style_->resizeX = resizeX;
        style_->resizeY = resizeY;
        window_ = std::make_unique<YControl>(nullptr, "Editor");
        window_->SetStyle(style_);
        window_->SetMinimalClientSize(client);
        // The manager is given a plain pointer while the fixture keeps ownership, so the window
        // must be removed again before it is destroyed.
        YWindows::GetInstance()->AddWindow(window_.get());
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the style, which the manager owns. It therefore
        // leaves the manager and is destroyed before the base class shuts the manager down. It is
        // null if a test ended before Prepare.
        if (window_)
            YWindows::GetInstance()->RemoveWindow(window_.get());
        window_.reset();
        WindowManager::TearDown();
    }
    bool Fit(bool save)
    {
        return YWindows::GetInstance()->EnsureWindowFitsTheScreen(*window_, save, YSize{0, 50}, nullptr);
    }

    SettingsStyle* style_ = nullptr;
    std::unique_ptr<YControl> window_;
};

TEST_F(ScreenFit, AWindowThatFitsAtOnceWritesNothing)
{
    Prepare(1.0, 1.0, YSize{800, 600});
    EXPECT_TRUE(Fit(true));
    EXPECT_TRUE(style_->loaded.empty());
    EXPECT_FALSE(YFile::Exists(YWindows::GetInstance()->GetStyleSettingsPath(true)));
}

TEST_F(ScreenFit, TheSmallerScaleDecidesTheFirstStep)
{
    // The smaller of the two scales is 1.6, so the first step below it is 1.4 and 1.8 is passed
    // over. At 1.4 the window needs 1400 by 1120 and is still too large; at 1.0 it needs 1000 by
    // 800 and fits. Saving was asked for, so the result is written.
    Prepare(2.0, 1.6, YSize{1000, 800});
    EXPECT_TRUE(Fit(true));
    EXPECT_EQ(style_->loaded, (std::vector<std::string>{"1.4", "1.0"}));
    EXPECT_TRUE(YFile::Exists(YWindows::GetInstance()->GetStyleSettingsPath(true)));
}

// Below 150 % the style's own smaller steps come first, down to 80 %, and
// the minimalistic style starts at the user's scale.
TEST_F(ScreenFit, SmallScalesTryTheStylesSmallerStepsBeforeTheMinimalisticStyle)
{
    // At 1.0 the window still needs 2000 by 1000. At 0.9 it needs 1800 by 900 and fits, so neither
    // 0.8 nor the minimalistic style is tried.
    Prepare(1.2, 1.2, YSize{2000, 1000});
    EXPECT_TRUE(Fit(false));
    EXPECT_EQ(style_->loaded, (std::vector<std::string>{"1.0", "0.9"}));
}

TEST_F(ScreenFit, AScreenTooSmallForEverythingGivesUp)
{
    // From 2.0 the normal style goes down to 0.8 and the minimalistic one then starts at 1.0. Its
    // last step halves 2400 to 1200 each way, which is still too much.
    Prepare(2.0, 2.0, YSize{3000, 3000});
    EXPECT_FALSE(Fit(true));
    EXPECT_EQ(style_->loaded, (std::vector<std::string>{"1.8", "1.4", "1.0", "0.9", "0.8", "1.0 Minimalistic",
                                                        "0.9 Minimalistic", "0.8 Minimalistic"}));
    // Saving was asked for, but a failed search must not leave its last attempt in the user's
    // settings.
    EXPECT_FALSE(YFile::Exists(YWindows::GetInstance()->GetStyleSettingsPath(true)));
}

TEST_F(ScreenFit, AScreenTooSmallAtASmallScaleGivesUpAfterTheMinimalisticSteps)
{
    // The same window from 1.2: the minimalistic steps now begin with 1.2 itself, one step more
    // than from 2.0.
    Prepare(1.2, 1.2, YSize{3000, 3000});
    EXPECT_FALSE(Fit(false));
    EXPECT_EQ(style_->loaded, (std::vector<std::string>{"1.0", "0.9", "0.8", "1.2 Minimalistic", "1.0 Minimalistic",
                                                        "0.9 Minimalistic", "0.8 Minimalistic"}));
}

TEST_F(ScreenFit, TheEditorModeHandlerIsTriedFirst)
{
    Prepare(1.0, 1.0, YSize{3000, 100});
    // The mode starts away from Buttons, so that the switch made by the fitting can be seen at the
    // end.
    YWindows::SetEditorMode(YWindows::EditorMode::Knobs);
    int calls = 0;
    const bool fits = YWindows::GetInstance()->EnsureWindowFitsTheScreen(*window_, false, YSize{},
                                                                         [&](YControl& w)
                                                                         {
                                                                             // The handler stands for an editor that lays itself
                                                                             // out again in the new mode. It cuts the width from
                                                                             // 3000 to 500, which is enough, so one call settles
                                                                             // it.
                                                                             ++calls;
                                                                             w.SetMinimalClientSize(YSize{500, 100});
                                                                         });
    EXPECT_TRUE(fits);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(YWindows::GetEditorMode(), YWindows::EditorMode::Buttons);
}

class CountingInvalidator final : public YDeferredInvalidator
{
public:
    void ProcessPendingInvalidation() override { ++processed; }
    int processed = 0;
};

TEST_F(WindowManager, EachTickProcessesInvalidatorsAndFlushesWindows)
{
    Start();
    YWindows& manager = *YWindows::GetInstance();
    CountingInvalidator invalidator;
    manager.RegisterInvalidator(&invalidator);
    // The tick is run in two ways, through an object and through the static function. Each must
    // process the invalidator once, which makes two.
    YWindowsTick heartbeat;
    EXPECT_TRUE(heartbeat.Tick());
    EXPECT_TRUE(YWindowsTick::RunGuiTick());
    EXPECT_EQ(invalidator.processed, 2);
    // The invalidator is a local and dies before TearDown shuts the manager down, so it must be
    // taken off the list here. Taking off one that is no longer listed throws.
    manager.UnregisterInvalidator(&invalidator);
    EXPECT_THROW(manager.UnregisterInvalidator(&invalidator), YException);
}

TEST(WindowsTick, ATickThatCannotTakeTheLockIsSkipped)
{
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder(
        [&]
        {
            // The flag is set after the lock is taken, so once the test sees it, the lock is
            // certain to be held by the other thread.
            GetGuiTickLock().Lock(YSynchronizer::kWaitForever);
            held = true;
            while (!release)
                std::this_thread::yield();
            GetGuiTickLock().Unlock();
        });
    while (!held)
        std::this_thread::yield();
    YWindowsTick heartbeat;
    // The holder lets go only after this call has returned, so a tick that waited for the lock
    // would hang the test.
    EXPECT_FALSE(heartbeat.Tick());
    release = true;
    // Joining makes sure that the lock has been released before the next tick tries to take it.
    holder.join();
    EXPECT_TRUE(heartbeat.Tick());
}
} // namespace
