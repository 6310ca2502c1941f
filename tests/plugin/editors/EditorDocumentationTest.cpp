// The documentation pass over the product editor's windows, behind the
// VST 3 adapter on the headless window system: outside documentation mode
// it does nothing; in it, each kind of secondary window is opened,
// documented once and deleted, a window that cannot open ends the pass with
// its message, the editor's own step adds the plug-in settings window, the
// edit screen and the preset selector, every picture stays inside the
// documentation folder, and the screenshot timer photographs a newly opened
// editor once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YWindowsCore.h"
#include "plugin/editors/YEasyScreen.h"
#include "plugin/editors/YEditorDocumentation.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "tests/plugin/editors/ProductArpPlugin.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
constexpr uintptr_t kDocumentedHostWindow = 0x4c00003;

class EditorDocumentation : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
        pictures_ = Path("pictures");
        std::filesystem::create_directories(pictures_);
        context_.output = &page_;
        context_.pictureFolder = YString(pictures_.c_str());
    }
    void TearDown() override
    {
        SetDocumentationMode(false);
        ProductEditorHostTest::TearDown();
    }

    static void SetDocumentationMode(bool on, bool screenshots = false)
    {
        YWindowsSettings& settings = GetWindowsSettings();
        settings.documentationMode = on;
        settings.generateScreenshots = screenshots;
        settings.generateDocumentation = false;
    }
    std::string PageText()
    {
        page_.Seek(0, YStream::kSeekFromStart);
        return std::string(reinterpret_cast<const char*>(page_.GetCurrentData()), size_t(page_.GetSize()));
    }
    // Records the name when it was not documented.
    bool Documented(const char* name) { return context_.IsDocumented(name); }
    static bool HoldsNoWindow(YAudioEffectPluginToAudioPluginAdapter& adapter)
    {
        auto* multiParameter = dynamic_cast<YMultiParameter*>(&adapter.GetMultiParameter(0));
        return !FindLFOEditor(adapter, 0) && !FindArpEditor(adapter) && !FindMIDIEditor(adapter) && multiParameter &&
               !multiParameter->settingsWindow;
    }
    bool HasPicture(const char* name) const { return std::filesystem::exists(pictures_ + "/" + name); }
    // The plug-in again, with one active preset of empty settings
    // ("<settings/>" in hexadecimal).
    void CreatePluginWithActivePresets()
    {
        ReleasePlugin();
        std::filesystem::create_directories(Path("global"));
        WriteFile("global/Solvimbrapresets.active",
                  "<presets><preset Name=\"Easy\">3C73657474696E67732F3E</preset></presets>");
        CreatePlugin(512, 48000.0);
        ASSERT_TRUE(plugin_->AreActivePresetsEnabled());
    }
    // The module's documentation text of the name.
    void WriteDocumentationText(const char* name, const char* text)
    {
        std::filesystem::create_directories(Path("global/Data/DocEffects"));
        WriteFile(std::string("global/Data/DocEffects/") + name + ".txt", text);
    }
    bool ShowsEasyScreen() const
    {
        return Root().GetClientControl() == dynamic_cast<YControl*>(plugin_->GetEasyScreenView());
    }
    static std::string ReadPageOf(const std::string& folder)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".html")
            {
                std::ifstream file(entry.path());
                return std::string(std::istreambuf_iterator<char>(file), {});
            }
        return std::string();
    }
    static size_t Occurrences(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
    // The files below the folder; each must lie directly in it.
    static size_t PicturesIn(const std::string& folder)
    {
        size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            EXPECT_EQ(entry.path().parent_path(), std::filesystem::path(folder)) << entry.path();
            count += entry.path().extension() == ".png" ? 1 : 0;
        }
        return count;
    }

    std::string pictures_;
    YMemoryStream page_;
    YDocumentationContext context_;
};

TEST_F(EditorDocumentation, OutsideDocumentationModeNothingOpensAndNothingIsWritten)
{
    OpenEditor(kDocumentedHostWindow);
    SetDocumentationMode(false);
    GenerateEditorWindowsDoc(*plugin_, context_);
    Editor().GetStandardContents()->GenerateDoc(context_);
    EXPECT_TRUE(HoldsNoWindow(*plugin_));
    EXPECT_TRUE(context_.documentedNames.IsEmpty());
    EXPECT_EQ(page_.GetSize(), 0);
    EXPECT_EQ(PicturesIn(pictures_), 0u);
}

TEST_F(EditorDocumentation, EachWindowKindIsDocumentedOnceAndDeleted)
{
    // The product with an arpeggiator, beside the product's editor (the
    // window manager runs).
    OpenEditor(kDocumentedHostWindow);
    ProductArpAdapterFactory factory;
    const auto arpPlugin = MakeProductArpPlugin(factory);
    YTarovineStudiosAudioEffectPlugin& plugin = *arpPlugin;
    ASSERT_NE(plugin.GetArpeggiator(), nullptr);
    SetDocumentationMode(true);
    GenerateEditorWindowsDoc(plugin, context_);

    EXPECT_TRUE(HoldsNoWindow(plugin));
    for (const char* name :
         {"Plugin LFO editor", "Plugin arpeggiator editor", "Plugin MultiParameter editor", "Plugin MIDI editor"})
        EXPECT_TRUE(Documented(name)) << name;
    const std::string text = PageText();
    EXPECT_EQ(text.find("<h1>"), 0u) << text.substr(0, 200);
    for (const char* picture :
         {"LFO_Editor_1.png", "Arp_Editor.png", "MultiParameter_Settings_1.png", "MIDI_Settings.png"})
        EXPECT_TRUE(HasPicture(picture)) << picture;

    // Documented pages are not written again; the windows open and go again.
    const int64_t written = page_.GetSize();
    GenerateEditorWindowsDoc(plugin, context_);
    EXPECT_EQ(page_.GetSize(), written);
    EXPECT_TRUE(HoldsNoWindow(plugin));
    // The windows open as before afterwards.
    EXPECT_NE(OpenLFOEditor(plugin, 0, false), nullptr);
    EXPECT_NE(OpenMIDIEditor(plugin, -1, false, false), nullptr);
}

TEST_F(EditorDocumentation, AWindowThatDoesNotOpenEndsThePassWithItsMessage)
{
    OpenEditor(kDocumentedHostWindow);
    SetDocumentationMode(true);
    auto* modulator = dynamic_cast<YLFO*>(&plugin_->GetModulator(0));
    ASSERT_NE(modulator, nullptr);
    modulator->StartLearning(false);
    try
    {
        GenerateEditorWindowsDoc(*plugin_, context_);
        ADD_FAILURE() << "no failure";
    }
    catch (const YException& failure)
    {
        EXPECT_STREQ(failure.GetMessage().ToStdString().c_str(), "LFO editor not available.");
    }
    EXPECT_FALSE(modulator->IsLearning());
    EXPECT_TRUE(context_.documentedNames.IsEmpty());
    EXPECT_TRUE(HoldsNoWindow(*plugin_));
}

TEST_F(EditorDocumentation, TheEditorsPageAddsThePresetSelectorAndTheWindowsInsideItsFolder)
{
    OpenEditor(kDocumentedHostWindow);
    SetDocumentationMode(true);
    const bool editMode = plugin_->IsEditMode();
    GenerateDocumentation(Root());

    const std::string folder = YDocumentationWriter::GetDocumentationFolder().ToStdString();
    const std::string html = ReadPageOf(folder);
    ASSERT_FALSE(html.empty());
    // The main page, the preset selector and the four windows; the edit
    // screen only with active presets.
    const size_t pictures = Occurrences(html, "<img");
    EXPECT_GE(pictures, 5u) << html;
    EXPECT_EQ(PicturesIn(folder), pictures);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Arp_Editor.png")); // the product has none
    EXPECT_EQ(plugin_->IsEditMode(), editMode);
    EXPECT_TRUE(HoldsNoWindow(*plugin_));
}

TEST_F(EditorDocumentation, TheWindowsThatButtonsAndGraphsOpenHavePagesWithTheirPictures)
{
    // The modulator's envelope menu and tremolo settings, the meters' time
    // graph settings and the multiparameter window's bank page.
    OpenEditor(kDocumentedHostWindow);
    auto* multiParameter = dynamic_cast<YMultiParameter*>(&plugin_->GetMultiParameter(0));
    ASSERT_NE(multiParameter, nullptr);
    multiParameter->mode = YMultiParameterMode::Trigger;
    multiParameter->bankCount = 7;
    SetDocumentationMode(true);
    GenerateDocumentation(Root());

    const std::string folder = YDocumentationWriter::GetDocumentationFolder().ToStdString();
    const std::string html = ReadPageOf(folder);
    const struct
    {
        const char* heading;
        const char* picture;
    } pages[] = {{"<h1>Properties of all points</h1>", "EnvelopeMenu.png"},
                 {"<h1>Tremolo settings</h1>", "TremoloSettings.png"},
                 {"<h2>Bank</h2>", "MultiParameter_Settings_1_MultiParamParameters_Pages_Bank.png"},
                 {"<h1>Time graph settings</h1>", "TimeGraphSettings.png"}};
    for (const auto& page : pages)
    {
        const size_t heading = html.find(page.heading);
        ASSERT_NE(heading, std::string::npos) << page.heading << "\n" << html;
        EXPECT_EQ(Occurrences(html, page.heading), 1u) << page.heading;
        // The page's picture follows its heading and is in the folder.
        const std::string image = std::string("<img src=\"") + page.picture + "\">";
        EXPECT_EQ(html.find("<img", heading), html.find(image, heading)) << page.heading;
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + page.picture)) << page.picture;
    }
    // The bank page is on the multiparameter window's page.
    EXPECT_LT(html.find("<h1>Multiparameter 1</h1>"), html.find("<h2>Bank</h2>"));
    // The windows are gone and the multiparameter is as it was.
    EXPECT_TRUE(HoldsNoWindow(*plugin_));
    EXPECT_EQ(multiParameter->mode, YMultiParameterMode::Trigger);
    EXPECT_EQ(multiParameter->bankCount, 7);
}

TEST_F(EditorDocumentation, WithActivePresetsTheEditScreenIsDocumentedAndTheEasyScreenComesBack)
{
    CreatePluginWithActivePresets();
    OpenEditor(kDocumentedHostWindow);
    plugin_->SetEditMode(false); // the easy screen
    plugin_->ActualiseEditMode();
    const YString help = Root().GetHelp();

    SetDocumentationMode(true);
    Editor().GetStandardContents()->GenerateDoc(context_);
    for (const char* name :
         {"PluginSettings", "Edit mode", "Preset selector", "Plugin LFO editor", "Plugin MIDI editor"})
        EXPECT_TRUE(Documented(name)) << name;
    EXPECT_FALSE(plugin_->IsEditMode());
    EXPECT_TRUE(Root().GetHelp().Equals(help));
    EXPECT_TRUE(HoldsNoWindow(*plugin_));
}

TEST_F(EditorDocumentation, WithActivePresetsTheMainPageShowsTheEasyScreenWithTheActivePresetsHelp)
{
    CreatePluginWithActivePresets();
    WriteDocumentationText("F_ActivePresets", "Pick a sound.");
    WriteDocumentationText("F_EditMode", "Every control.");
    OpenEditor(kDocumentedHostWindow);
    Root().SetHelp("Main help.");
    plugin_->SetEditMode(true); // the edit screen
    plugin_->ActualiseEditMode();

    SetDocumentationMode(true);
    GenerateDocumentation(Root());
    const std::string html = ReadPageOf(YDocumentationWriter::GetDocumentationFolder().ToStdString());
    // The main page carries both helps, once; the edit screen's page its own.
    const size_t mainPage = html.find("Main help.&lt;p&gt;&lt;p&gt;Pick a sound.");
    const size_t editPage = html.find("Every control.");
    EXPECT_NE(mainPage, std::string::npos) << html;
    EXPECT_EQ(Occurrences(html, "Pick a sound."), 1u) << html;
    EXPECT_NE(editPage, std::string::npos) << html;
    EXPECT_LT(mainPage, editPage);
    // The edit screen's controls show on its page only, not on the main
    // page's easy screen.
    const size_t editControl = html.find("<b>SpectralSpread</b>");
    EXPECT_NE(editControl, std::string::npos);
    EXPECT_GT(editControl, editPage);
    // Afterwards the easy screen stays, with the editor's own help.
    EXPECT_FALSE(plugin_->IsEditMode());
    EXPECT_TRUE(ShowsEasyScreen());
    EXPECT_EQ(Root().GetHelp().ToStdString(), "Main help.");
}

TEST_F(EditorDocumentation, TheActivePresetsHelpIsAddedOnceUntilTheEditScreensPageForgetsIt)
{
    CreatePluginWithActivePresets();
    WriteDocumentationText("F_ActivePresets", "Pick a sound.");
    OpenEditor(kDocumentedHostWindow);
    SetDocumentationMode(true);
    const struct
    {
        const char* help;
        const char* documented;
    } cases[] = {{"Main help.", "Main help.<p><p>Pick a sound."}, {"", "Pick a sound."}};
    for (const auto& c : cases)
    {
        Root().SetHelp(c.help);
        plugin_->SetEditMode(true);
        plugin_->ActualiseEditMode();
        // Each screenshot prepares the window twice; the next page again.
        for (int preparation = 0; preparation < 3; ++preparation)
        {
            Root().PrepareGenerateDoc();
            EXPECT_EQ(Root().GetHelp().ToStdString(), c.documented) << c.help;
            EXPECT_FALSE(plugin_->IsEditMode());
            EXPECT_TRUE(ShowsEasyScreen());
        }
        Editor().GetStandardContents()->GenerateDoc(context_);
        EXPECT_EQ(Root().GetHelp().ToStdString(), c.help);
        context_ = YDocumentationContext();
    }
}

TEST_F(EditorDocumentation, TheActivePresetsHelpNeedsActivePresetsAndDocumentationMode)
{
    WriteDocumentationText("F_ActivePresets", "Pick a sound.");
    for (const bool activePresets : {false, true})
    {
        if (activePresets)
            CreatePluginWithActivePresets();
        OpenEditor(kDocumentedHostWindow);
        Root().SetHelp("Main help.");
        plugin_->SetEditMode(true);
        plugin_->ActualiseEditMode();
        // Outside documentation mode a window is photographed unprepared.
        SetDocumentationMode(!activePresets);
        Root().GenerateDocScreenshot(context_, "Main", 0);
        EXPECT_EQ(Root().GetHelp().ToStdString(), "Main help.") << activePresets;
        EXPECT_TRUE(plugin_->IsEditMode()) << activePresets;
        EXPECT_TRUE(Documented("Main"));
        context_ = YDocumentationContext();
    }
}

TEST_F(EditorDocumentation, TheScreenshotTimerPhotographsANewEditorOnce)
{
    SetDocumentationMode(false);
    OpenEditor(kDocumentedHostWindow);
    const std::string folder = YDocumentationWriter::GetScreenshotFolder().ToStdString();
    Pump(2 * YDocumentationScreenshotTimer::kSettleMs);
    EXPECT_EQ(PicturesIn(folder), 0u);

    // In documentation mode with screenshots asked for, the next editor is
    // photographed once it settled.
    plugin_->SetEditorActive(false);
    plugin_->DestroyEditor();
    SetDocumentationMode(true, true);
    OpenEditor(kDocumentedHostWindow);
    EXPECT_EQ(PicturesIn(folder), 0u);
    Pump(YDocumentationScreenshotTimer::kSettleMs + 100);
    EXPECT_EQ(PicturesIn(folder), 1u);
    Pump(3 * YDocumentationScreenshotTimer::kSettleMs);
    EXPECT_EQ(PicturesIn(folder), 1u);
}
} // namespace
