// The configuration files: where they live, what is read when they are
// missing or damaged, and what the plug-in's defaults keep in them.
#include <dirent.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBinaryElement.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/core/YPluginDefaults.h"
#include "plugin/core/YPluginEditorSize.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Relative to the temporary tree, so it goes through Path() or the file helpers. The closing slash
// lets file names be appended directly.
constexpr const char* kUserFolder = "home/.local/share/TarovineStudios/";
const std::string kPluginFile = std::string(kUserFolder) + "YPluginConfiguration.xml";
const std::string kGlobalFile = std::string(kUserFolder) + "Solvimbra/GlobalConfiguration.xml";

// Gives each test an empty home folder and a module named Solvimbra, the name that appears in the
// path of the global file. Tests can therefore write real configuration files without seeing those
// of another test.
class YPluginConfigurationTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        YModule* module = YModule::EnsureInstance();
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // module.
        ASSERT_NE(module, nullptr);
        module->SetName("Solvimbra");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the module is gone before its folder is.
        YDestroyModuleInstance();
        TempFolderTest::TearDown();
    }

    // The names in a folder of the temporary tree, "." and ".." left out.
    std::vector<std::string> FolderContent(const std::string& relative) const
    {
        // A folder that cannot be opened gives an empty list, just like a folder with nothing in
        // it. The names come in the order of readdir, which is not sorted, so comparing more than
        // one name needs a sort first.
        std::vector<std::string> names;
        if (DIR* folder = opendir(Path(relative).c_str()))
        {
            while (const dirent* entry = readdir(folder))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
            closedir(folder);
        }
        return names;
    }
};

// A plug-in's settings routine over two values.
struct FakeSettings
{
    int32_t mix = 0;
    YString mode;

    // One routine serves both directions, chosen by IsStoring(). The number travels as an
    // attribute and the text as a sub-item. When loading, a missing attribute gives 0 and a
    // missing sub-item an empty text, so old values never survive a load.
    void Store(const YStoreContext& context)
    {
        YXMLItem& item = *context.item;
        if (context.IsStoring())
        {
            SetAttributeInteger(item, "Mix", mix);
            item.GetOrCreateSubItem("Mode")->SetText(mode);
            return;
        }
        mix = int32_t(YString::ToInteger(item.GetAttributeWithDefault("Mix", "0")));
        const YXMLItem* stored = item.FindSubItem("Mode");
        mode = stored ? stored->GetText() : YString();
    }
    // The returned function holds this object by pointer, so the object must outlive each call of
    // it.
    YPluginDefaults::StoreFunction Function()
    {
        return [this](const YStoreContext& context) { Store(context); };
    }
};

TEST_F(YPluginConfigurationTest, WithoutFilesTheDefaultsApplyAndNothingIsWritten)
{
    EXPECT_EQ(GetPluginConfigurationPath(), YPath(kPluginFile));
    EXPECT_EQ(GetGlobalConfigurationPath(), YPath(kGlobalFile));
    EXPECT_FALSE(IsSurroundEnabled());
    EXPECT_TRUE(IsConfirmationEnabled());
    // Having no value is a third answer beside on and off: it tells that the mode was never saved.
    EXPECT_FALSE(LoadTabletMode().has_value());
    const YPluginDefaults defaults("Solvimbra");
    FakeSettings settings;
    EXPECT_FALSE(defaults.LoadDefaultSettings(settings.Function()));
    EXPECT_EQ(defaults.GetDefaultEditorSize(), YPluginEditorSize());
    // Starts under another name to show that a load without a file still leaves an element ready
    // for use, named Configuration.
    YXMLItem element("Other");
    EXPECT_EQ(LoadPluginConfiguration(element), YConfigurationLoad::Missing);
    EXPECT_EQ(element.GetName(), "Configuration");
    EXPECT_FALSE(Present(kPluginFile));
    EXPECT_FALSE(Present(kGlobalFile));
}

TEST_F(YPluginConfigurationTest, SharedSettingsAreWrittenAsUTF8ConfigurationFiles)
{
    // No folder exists yet in this test, so the save also has to create the whole path down to the
    // file.
    SetConfirmationEnabled(false);
    EXPECT_FALSE(IsConfirmationEnabled());
    SaveTabletMode(true);
    EXPECT_EQ(LoadTabletMode(), 1);
    const std::string text = ReadFile(kPluginFile);
    EXPECT_NE(text.find("encoding=\"utf-8\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Configuration"), std::string::npos) << text;
    EXPECT_NE(text.find("ConfirmationEnabled=\"0\""), std::string::npos) << text;
    EXPECT_NE(text.find("TabletMode=\"1\""), std::string::npos) << text;
    // Written through a temporary that was renamed: nothing else is left.
    EXPECT_EQ(FolderContent(kUserFolder), std::vector<std::string>{"YPluginConfiguration.xml"});

    SetConfirmationEnabled(true);
    EXPECT_TRUE(IsConfirmationEnabled());
    // The file is changed behind the functions' back. They must give the new values at once, which
    // shows that they read the file again and do not answer from an earlier call.
    WriteFile(kPluginFile, "<Configuration Surround=\"1\" ConfirmationEnabled=\"0\"/>");
    EXPECT_TRUE(IsSurroundEnabled());
    EXPECT_FALSE(IsConfirmationEnabled());
}

// Setting what a file already holds leaves the file as it is (its own form,
// without the declaration a write adds); a real change rewrites it.
TEST_F(YPluginConfigurationTest, AChangeThatChangesNothingLeavesTheFileUntouched)
{
    // Nothing has been saved in this test, so the folders are made by hand, parents first, before
    // a file can be put there.
    MakeFolder("home/.local");
    MakeFolder("home/.local/share");
    MakeFolder(kUserFolder);
    const std::string own = "<Configuration TabletMode=\"1\"/>";
    WriteFile(kPluginFile, own);
    SaveTabletMode(true);
    EXPECT_EQ(ReadFile(kPluginFile), own);

    SaveTabletMode(false);
    const std::string text = ReadFile(kPluginFile);
    EXPECT_NE(text.find("encoding=\"utf-8\""), std::string::npos) << text;
    EXPECT_NE(text.find("TabletMode=\"0\""), std::string::npos) << text;
}

TEST_F(YPluginConfigurationTest, ADamagedFileReadsAsEmptyAndIsKeptAsideBeforeItIsReplaced)
{
    // The text breaks off inside the second attribute, after a complete Surround="1". Surround
    // must still read as off: nothing is salvaged from the part before the damage.
    const std::string damaged = "<Configuration Surround=\"1\" ConfirmationEnabled=\"0";
    MakeFolder("home/.local");
    MakeFolder("home/.local/share");
    MakeFolder(kUserFolder);
    WriteFile(kPluginFile, damaged);
    EXPECT_FALSE(IsSurroundEnabled());
    EXPECT_TRUE(IsConfirmationEnabled());
    // Reading leaves the damaged file where it is. Only the change below moves it to the name
    // ending in .damaged.
    EXPECT_EQ(ReadFile(kPluginFile), damaged);

    SetConfirmationEnabled(false);
    EXPECT_EQ(ReadFile(kPluginFile + ".damaged"), damaged);
    EXPECT_FALSE(IsConfirmationEnabled());
}

// What would block a read or never end reads as a damaged file at once, so
// creating the plug-in (a host's scan) cannot hang on it; a change keeps it
// aside and writes a new file.
TEST_F(YPluginConfigurationTest, AFileThatWouldHangTheHostReadsAsDamaged)
{
    MakeFolder("home/.local");
    MakeFolder("home/.local/share");
    MakeFolder(kUserFolder);
    MakeFolder(std::string(kUserFolder) + "Solvimbra");
    for (const HostileFile kind : kHostileFiles)
    {
        SCOPED_TRACE(HostileFileName(kind));
        // From the second kind on, both paths are already taken: the global file is still the
        // previous kind, and the other is the new file written by SetConfirmationEnabled.
        // MakeHostileFile has to replace whatever is there.
        ASSERT_TRUE(MakeHostileFile(Path(kGlobalFile), kind, "<Configuration "));
        ASSERT_TRUE(MakeHostileFile(Path(kPluginFile), kind, "<Configuration "));
        const YPluginDefaults defaults("Solvimbra");
        FakeSettings settings;
        EXPECT_FALSE(defaults.LoadDefaultSettings(settings.Function()));
        EXPECT_EQ(defaults.GetDefaultEditorSize(), YPluginEditorSize());
        YXMLItem element;
        EXPECT_EQ(LoadGlobalConfiguration(element), YConfigurationLoad::Damaged);
        EXPECT_TRUE(IsConfirmationEnabled());
        SetConfirmationEnabled(false);
        EXPECT_FALSE(IsConfirmationEnabled());
        EXPECT_TRUE(Present(kPluginFile + ".damaged"));
        // Removed so that the check for the next kind cannot pass on the file set aside for this
        // one.
        unlink(Path(kPluginFile + ".damaged").c_str());
    }
}

TEST_F(YPluginConfigurationTest, DefaultEditorSizeIsKeptUnderTheNameWithoutBlanks)
{
    const YPluginDefaults defaults("My Stereo\tWidener");
    // The space and the tab are both dropped, which leaves a key that can serve as an XML
    // attribute name.
    EXPECT_EQ(defaults.GetSizeKey(), "DefaultSizeMyStereoWidener");
    defaults.SetDefaultEditorSize({300, 200});
    EXPECT_NE(ReadFile(kGlobalFile).find("DefaultSizeMyStereoWidener=\"300,200\""), std::string::npos);
    EXPECT_EQ(defaults.GetDefaultEditorSize(), (YPluginEditorSize{300, 200}));
    // The argument limits the width: 300 fits into 1920 and comes back unchanged, while a limit of
    // 300 gives 268, which is 32 less than the limit. The height stays at 200 in both cases.
    EXPECT_EQ(defaults.GetDefaultEditorSize(1920), (YPluginEditorSize{300, 200}));
    EXPECT_EQ(defaults.GetDefaultEditorSize(300), (YPluginEditorSize{268, 200}));
    // Another product keeps its own size.
    EXPECT_EQ(YPluginDefaults("Other").GetDefaultEditorSize(), YPluginEditorSize());
    defaults.ClearDefaultEditorSize();
    EXPECT_EQ(defaults.GetDefaultEditorSize(), YPluginEditorSize());
}

TEST_F(YPluginConfigurationTest, DefaultSettingsComeBackAsTheyWereStored)
{
    const YPluginDefaults defaults("Solvimbra");
    // Quotes and angle brackets have a meaning in XML, so the text comes back intact only if the
    // storage protects them.
    FakeSettings current{42, "Wide \"and\" <loud>"};
    ASSERT_TRUE(defaults.SetDefaultSettingsToCurrent(current.Function()));
    // Starts with 0 and an empty text, so the values checked below can only come from the file.
    FakeSettings fresh;
    ASSERT_TRUE(defaults.LoadDefaultSettings(fresh.Function()));
    EXPECT_EQ(fresh.mix, 42);
    EXPECT_EQ(fresh.mode, current.mode);

    // A store that fails leaves the stored defaults alone.
    const std::string before = ReadFile(kGlobalFile);
    // A failure inside the callback, whether raised by YThrowTranslated or as a
    // std::runtime_error, ends as a false result and does not leave the call. The file keeps its
    // old content because nothing is written before the callback has succeeded.
    EXPECT_FALSE(defaults.SetDefaultSettingsToCurrent([](const YStoreContext&) { YThrowTranslated("Broken."); }));
    EXPECT_FALSE(defaults.SetDefaultSettingsToCurrent([](const YStoreContext&)
                                                      { throw std::runtime_error("foreign failure"); }));
    EXPECT_EQ(ReadFile(kGlobalFile), before);

    // Defaults that cannot be decoded are no defaults.
    WriteFile(kGlobalFile, "<Configuration><DefaultSettings>0FF1CE</DefaultSettings></Configuration>");
    EXPECT_FALSE(defaults.LoadDefaultSettings(fresh.Function()));
}

// A plug-in whose settings are one number.
class SettingsPlugin : public YAudioPlugin
{
public:
    void Store(const YStoreContext& context) override
    {
        if (context.IsStoring())
            SetAttributeInteger(*context.item, "Mix", mix);
        else
            mix = int32_t(YString::ToInteger(context.item->GetAttributeWithDefault("Mix", "0")));
        // The base class takes part in both directions, so the call stands outside the branch and
        // works on the same context.
        YAudioPlugin::Store(context);
    }
    int32_t mix = 0;
};

// An editor shown larger than the size it was laid out for.
class ScaledEditor : public YPluginEditorControl
{
public:
    void Update() override {}
    YPluginEditorSize GetNormalSize() const override { return normal; }
    YPluginEditorSize normal;
};

TEST_F(YPluginConfigurationTest, ThePluginKeepsItsDefaultsUnderItsName)
{
    SettingsPlugin plugin;
    // The name has to be set before defaults are used, because the size key is built from it:
    // "Stereo Widener" gives DefaultSizeStereoWidener.
    plugin.GetNames().plugin = "Stereo Widener";
    EXPECT_FALSE(plugin.LoadDefaultSettings());
    EXPECT_EQ(plugin.GetDefaultEditorSize(), YPluginEditorSize());
    EXPECT_FALSE(IsSurroundEnabled());
    EXPECT_TRUE(IsConfirmationEnabled());

    plugin.SetDefaultEditorSize({300, 200});
    plugin.mix = 42;
    ASSERT_TRUE(plugin.SetDefaultSettingsToCurrent());
    const std::string text = ReadFile(kGlobalFile);
    EXPECT_NE(text.find("encoding=\"utf-8\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Configuration"), std::string::npos) << text;
    EXPECT_NE(text.find("DefaultSizeStereoWidener=\"300,200\""), std::string::npos) << text;

    // A second plug-in of the same name shares nothing with the first but the file, so what it
    // loads must have been written there.
    SettingsPlugin other;
    other.GetNames().plugin = "Stereo Widener";
    ASSERT_TRUE(other.LoadDefaultSettings());
    EXPECT_EQ(other.mix, 42);
    EXPECT_EQ(other.GetDefaultEditorSize(), (YPluginEditorSize{300, 200}));
    other.ClearDefaultEditorSize();
    // The first plug-in sees what the second one cleared, so neither may keep a copy of the
    // default size.
    EXPECT_EQ(plugin.GetDefaultEditorSize(), YPluginEditorSize());

    // The editor's size becomes the default: its normal size when it keeps one.
    plugin.StoreCurrentEditorSizeAsDefault(); // no editor: nothing
    EXPECT_EQ(plugin.GetDefaultEditorSize(), YPluginEditorSize());
    auto editor = std::make_unique<ScaledEditor>();
    // Taken before the pointer is moved away. It stays usable because the plug-in keeps the editor
    // it adopts.
    ScaledEditor& shown = *editor;
    plugin.AdoptEditor(std::move(editor));
    shown.SetSize({700, 500});
    plugin.StoreCurrentEditorSizeAsDefault();
    EXPECT_EQ(other.GetDefaultEditorSize(), (YPluginEditorSize{700, 500}));
    // The editor is still shown at 700 by 500, yet 350 by 250 is stored. Otherwise an enlarged
    // editor would make its scaled size the default.
    shown.normal = {350, 250};
    plugin.StoreCurrentEditorSizeAsDefault();
    EXPECT_EQ(other.GetDefaultEditorSize(), (YPluginEditorSize{350, 250}));
}

TEST(YBinaryElement, KeepsAnElementPlainOrCompressed)
{
    // The flag has to be the same for writing and reading, so each form makes its own round trip.
    for (const bool compressed : {false, true})
    {
        YXMLItem element("Settings");
        // The name holds a character of two UTF-8 bytes and the text below a "<", so both encoding
        // and escaping are put to the test.
        const YString name = YString::FromUTF8Text("B\xc3\xa4nde");
        element.SetAttribute("Name", name);
        element.AddSubItem("Band")->SetText("1 < 2");
        YXMLItem holder("DefaultSettings");
        SetBinaryElement(holder, element, compressed);
        YXMLItem read;
        ASSERT_TRUE(GetBinaryElement(holder, read, compressed));
        EXPECT_EQ(read.GetName(), "Settings");
        EXPECT_EQ(read.GetAttributeWithDefault("Name", ""), name);
        ASSERT_NE(read.FindSubItem("Band"), nullptr);
        EXPECT_EQ(read.FindSubItem("Band")->GetText(), "1 < 2");
    }
}

TEST(YPluginEditorSize, ParsesCommaOrSemicolonAndFillsMissingNumbersWithZero)
{
    // A missing second number gives 0, as in "800" for 800 by 0, and text without a number gives 0
    // for both. No input is reported as an error.
    const struct
    {
        const char* text;
        YPluginEditorSize size;
    } cases[] = {
        {"820,540", {820, 540}}, {"800;600", {800, 600}}, {"800", {800, 0}}, {"", {0, 0}}, {"wide", {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseEditorSize(c.text), c.size) << c.text;
    EXPECT_EQ(FormatEditorSize({300, 200}), "300,200");
    // The longest possible result: 11 characters, a comma and 10 more make 22. A buffer sized for
    // ordinary editor sizes would cut it.
    EXPECT_EQ(FormatEditorSize({INT32_MIN, INT32_MAX}), "-2147483648,2147483647");
    // What a save writes reads back as it was, of every length.
    for (const YPluginEditorSize size : {YPluginEditorSize{0, 0}, YPluginEditorSize{820, 540}, YPluginEditorSize{-3, 7},
                                         YPluginEditorSize{123456789, -987654321}, YPluginEditorSize{1000000000, 5},
                                         YPluginEditorSize{INT32_MIN, INT32_MAX}})
        EXPECT_EQ(ParseEditorSize(FormatEditorSize(size)), size) << size.width << "," << size.height;
}
} // namespace
