// The module object: data paths, documentation texts, initialisation and the
// framework subsystems it starts and stops.
#include <gtest/gtest.h>

#include "framework/core/YTranslation.h"
#include "framework/module/ReadStreamText.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YMemoryStream.h"
#include "tests/framework/module/PackageBytes.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Runs a module object against a temporary home and shared folder to pin down which data paths it
// answers, how shared files reach the user's side, how documentation text is cleaned and where
// initialisation looks for a resource package. The initialisation fixture builds on the path
// fixture and also saves, clears and restores the built-in package registration, which outlives a
// single test. The last tests deal with other process-wide state: the font library, the installed
// dictionary and the alert responder, each of which has to be put back or released.
class YModuleTest : public TempFolderTest
{
protected:
    // A path in the user data folder, relative to the temporary folder.
    static std::string User(const std::string& relative) { return "home/.local/share/TarovineStudios/" + relative; }
    void MakeFolders(const std::string& path) const
    {
        // The search starts at 1 so that the leading slash of an absolute path yields no empty
        // prefix. For "/tmp/a/b" the loop makes "/tmp" and "/tmp/a", and the call after it makes
        // the whole path. Results are ignored, so levels that exist already do no harm.
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0755);
        mkdir(path.c_str(), 0755);
    }
    static YString Text(const std::string& path) { return YString::FromUTF8Text(path.c_str()); }

    // Constructed with the fixture, before SetUp redirects the folders, so the tests depend on
    // paths being worked out at each call and not in the constructor.
    YModule module_;
};

TEST_F(YModuleTest, UserPathFallsBackToTheSharedOneWithoutCreatingIt)
{
    // Neither folder exists yet, so this call itself makes the shared one. No module name is set,
    // hence no name level in the path.
    EXPECT_EQ(module_.GetDataPath_User("Presets", true), Text(Path("global/Presets")));
    EXPECT_TRUE(Present("global/Presets"));
    EXPECT_FALSE(Present(User("Presets")));

    // Without the fall-back the user folder is made.
    EXPECT_EQ(module_.GetDataPath_User("Presets", false), Text(Path(User("Presets"))));
    EXPECT_TRUE(Present(User("Presets")));
    // Once it exists it is the answer either way.
    EXPECT_EQ(module_.GetDataPath_User("Presets", true), Text(Path(User("Presets"))));
}

TEST_F(YModuleTest, DataPathsAreReturnedEvenWhenTheyCannotBeMade)
{
    MakeFolder("global");
    // A plain file in the folder's place makes creation fail even for root, which permission bits
    // would not.
    WriteFile("global/blocked", "a file, not a folder");
    EXPECT_EQ(module_.GetDataPath_Global("blocked/sub"), Text(Path("global/blocked/sub")));
    EXPECT_FALSE(Present("global/blocked/sub"));
}

TEST_F(YModuleTest, UserFilesAreSeededFromTheSharedFolder)
{
    module_.SetName("Widener");
    MakeFolders(Path("global/Widener/Skins/Dark"));
    WriteFile("global/Widener/settings.xml", "<shared/>");
    WriteFile("global/Widener/Skins/Dark/style.xml", "<dark/>");
    WriteFile("global/Widener/Skins/top.txt", "top");

    // The second argument decides whether the module's name becomes a folder level: true gives
    // Widener/settings.xml, while false further down gives none.xml directly in the user folder.
    EXPECT_EQ(module_.GetDataPath_File_User("settings.xml", true), Text(Path(User("Widener/settings.xml"))));
    EXPECT_EQ(ReadFile(User("Widener/settings.xml")), "<shared/>");
    // A folder can be asked for as well, and its whole tree is copied, nested folders included.
    EXPECT_EQ(module_.GetDataPath_File_User("Skins", true), Text(Path(User("Widener/Skins"))));
    EXPECT_EQ(ReadFile(User("Widener/Skins/Dark/style.xml")), "<dark/>");
    EXPECT_EQ(ReadFile(User("Widener/Skins/top.txt")), "top");

    // The user's copy is kept from then on.
    WriteFile(User("Widener/settings.xml"), "<mine/>");
    // The shared file is still there, so a second copy would show up as "<shared/>" below.
    module_.GetDataPath_File_User("settings.xml", true);
    EXPECT_EQ(ReadFile(User("Widener/settings.xml")), "<mine/>");

    // A file the shared folder lacks gives the user path all the same.
    EXPECT_EQ(module_.GetDataPath_File_User("none.xml", false), Text(Path(User("none.xml"))));
    EXPECT_FALSE(Present(User("none.xml")));
}

TEST_F(YModuleTest, DocumentationTurnsNulsIntoLineFeedsAndDropsCarriageReturns)
{
    EXPECT_EQ(module_.GetDocumentationFolder(), "Doc");
    MakeFolders(Path("global/Data/Doc"));
    // The explicit length of 19 keeps the text after the embedded NUL, where a plain literal would
    // stop. The tab survives the clean-up, while the control byte 0x01 at the end is dropped.
    WriteFile("global/Data/Doc/Widen.txt", std::string("one\r\ntwo\0three\tend\x01", 19));
    EXPECT_EQ(module_.LoadDocumentation("Widen"), "one\ntwo\nthree\tend");
    EXPECT_EQ(module_.LoadDocumentation("Missing"), "");

    module_.SetDocumentationFolder("DocEffects");
    // Widen.txt exists only in Data/Doc, so after the switch it counts as missing, which gives
    // empty text and not an exception.
    EXPECT_EQ(module_.LoadDocumentation("Widen"), "");
    // A name is one file of the folder, never a path out of it.
    EXPECT_EQ(module_.LoadDocumentation("../Doc/Widen"), "");
}

TEST(ReadStreamTextTest, WidensBytesAndRewindsWhenAsked)
{
    YMemoryStream stream;
    FillStream(stream, std::string("a\0b\x1B\xE9", 5));
    // Position 2 skips "a" and the NUL, so the first read shows that reading starts at the current
    // position unless a rewind is asked for.
    stream.Seek(2, YStream::kSeekFromStart);
    // The escape byte 0x1B is dropped. 0xE9 is widened as a signed char: -23 becomes 0xFFE9, not
    // 0x00E9.
    EXPECT_EQ(ReadStreamText(stream, false), W(u"b\uFFE9"));
    EXPECT_EQ(ReadStreamText(stream, true), W(u"a\nb\uFFE9"));
    // The read before this one left the stream at its end, so without a rewind nothing remains.
    EXPECT_EQ(ReadStreamText(stream, false), "");
}

class YModuleInitializeTest : public YModuleTest
{
protected:
    void SetUp() override
    {
        YModuleTest::SetUp();
        // Must be read before the next line clears it, or TearDown would have nothing to restore
        // for later tests.
        registered_ = GetRegisteredBuiltInResources();
        // With no package registered, Initialize turns to the files on disk, which most of these
        // tests are about.
        RegisterBuiltInResources(nullptr, 0);
    }
    void TearDown() override
    {
        RegisterBuiltInResources(registered_.bytes, registered_.size);
        YModuleTest::TearDown();
    }
    void WritePackage(const std::string& relative, const std::string& id)
    {
        // The id of the single uncompressed entry tells the tests which file was loaded.
        WriteFile(relative, PackageWith({{"resourceGeneral", id, "bytes", false}}));
    }

    YRegisteredResources registered_;
};

TEST_F(YModuleInitializeTest, LoadsTheRegisteredPackageAndNamesItself)
{
    RegisterBuiltInResources(kBuiltInResourcePackage, kBuiltInResourcePackageSize);
    module_.Initialize();
    EXPECT_FALSE(module_.GetPath().IsEmpty()); // the file this code runs from
    // The name is the base name of the running test program, so renaming that program means
    // changing this text.
    EXPECT_EQ(module_.GetName(), "framework_module_tests");
    EXPECT_EQ(module_.GetResources().Entries().Count(), 28);
    // Every load starts from scratch.
    module_.Initialize();
    // A load that appended to the earlier one would give 56.
    EXPECT_EQ(module_.GetResources().Entries().Count(), 28);
}

TEST_F(YModuleInitializeTest, WithoutABuiltInPackageLoadsTheOneBesideTheLibrary)
{
    MakeFolder("lib");
    WritePackage("lib/Widener.yrf", "Beside");
    // No such library file is made. Its path only supplies the folder and base name from which
    // lib/Widener.yrf is derived.
    module_.SetPath(YPath("lib/Widener.so"));
    module_.Initialize();
    EXPECT_EQ(module_.GetName(), "Widener");
    EXPECT_TRUE(HasPackagedResource(module_.GetResources(), "beside"));
}

TEST_F(YModuleInitializeTest, LooksInsideTheBundleFolderNext)
{
    MakeFolders(Path("Widener.component/Contents/Resources"));
    WritePackage("Widener.component/Contents/Resources/Widener.yrf", "InBundle");
    // Here the module path is the bundle folder itself, with no Widener.yrf beside it, so the
    // search goes on to Contents/Resources.
    module_.SetPath(YPath("Widener.component"));
    module_.Initialize();
    EXPECT_TRUE(HasPackagedResource(module_.GetResources(), "InBundle"));

    // Neither there: the resources stay empty and nothing fails.
    YModule other;
    other.SetPath(YPath("Nothing.so"));
    other.Initialize();
    EXPECT_TRUE(other.GetResources().IsEmpty());
}

TEST_F(YModuleInitializeTest, ADamagedPackageFileLeavesTheResourcesIncomplete)
{
    // Initialize has to absorb the load error, since an exception leaving it would fail this test.
    WriteFile("Widener.yrf", "not a package");
    module_.SetPath(YPath("Widener.so"));
    module_.Initialize();
    EXPECT_EQ(module_.GetResources().Entries().Count(), 0);
}

TEST(YModuleLifeTest, RunsTheFontRasteriserAndStopsTheSubsystems)
{
    // Static so that the lambda can count without capturing anything, and zeroed for runs that
    // repeat the test in one process.
    static int releasedFaces;
    releasedFaces = 0;
    const auto previous = YFreeTypeLibrary::SetFontFaceReleaser([] { ++releasedFaces; });
    {
        // The inner block ends the module's life, so the checks after it see what its destructor
        // did.
        YModule module;
        EXPECT_TRUE(YFreeTypeLibrary::IsRunning());
        EXPECT_NE(YFreeTypeLibrary::Get(), nullptr);
        auto dictionary = std::make_unique<YTranslationDictionary>();
        dictionary->Add("Yes", "", "Ja");
        InstallTranslationDictionary(std::move(dictionary));
    }
    EXPECT_EQ(releasedFaces, 1);
    EXPECT_FALSE(YFreeTypeLibrary::IsRunning());
    EXPECT_EQ(InstalledTranslationDictionary(), nullptr);
    // Put back before the next module exists, so that its teardown no longer reaches the counting
    // lambda.
    YFreeTypeLibrary::SetFontFaceReleaser(previous);

    // A later module starts it again.
    YModule again;
    EXPECT_TRUE(YFreeTypeLibrary::IsRunning());
}

TEST(ShowMessageBoxTest, GoesToTheInstalledResponder)
{
    struct Recorder : YAlertResponder
    {
        void ShowAlert(const YString& text) override { shown = text; }
        YString shown;
    } recorder;
    YAlertResponder* previous = SetAlertResponder(&recorder);
    ShowMessageBox("Preset saved.");
    // The setter returns the responder it replaces, so this line both restores the old one and
    // proves the recorder was still installed. It must run before the recorder, a local object, is
    // destroyed.
    EXPECT_EQ(SetAlertResponder(previous), &recorder);
    EXPECT_EQ(recorder.shown, "Preset saved.");
}
} // namespace
