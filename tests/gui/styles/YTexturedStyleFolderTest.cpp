// Choosing the style package: the named style, the folder index's default
// for the screen, the first package of the folder, the built-in package of
// the module, and names that try to leave the folder.
#include <gtest/gtest.h>

#include "framework/core/YStringList.h"
#include "framework/module/YModule.h"
#include "framework/platform/YXMLItem.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/gui/styles/StyleTestSupport.h"
#include "tests/support/HostileFiles.h"

namespace
{
class StyleFolder : public StyleTest
{
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        MakeFolder("styles");
    }
    // A minimal package whose normal font is as high as the marker, so the
    // test can tell packages apart.
    static StylePackageBuilder Marked(int marker)
    {
        StylePackageBuilder package;
        FillMinimalStyle(package);
        package.Description().GetRequiredSubItem("fonts")->GetRequiredSubItem("normal")->SetAttribute(
            "height", YString::FromInteger(marker));
        return package;
    }
    void WritePackage(const std::string& file, int marker) { Marked(marker).WriteTo(Path(file)); }
    void WriteIndex(const std::string& defaults)
    {
        WriteFile("styles/settings.xml", "<?xml version=\"1.0\"?><TexturedStyles>" + defaults + "</TexturedStyles>");
    }
    // Loads the settings with a style name (none when null) and initialises:
    // the marker of the package in effect.
    int Load(const char* style, std::string* chosen = nullptr, const std::string& folder = "styles")
    {
        style_ = std::make_unique<YTexturedStyle>();
        style_->SetResourcePathSetting(YPath(folder));
        YXMLItem settings;
        if (style)
            settings.SetAttribute("Style", style);
        style_->LoadSettings(settings);
        if (chosen)
            *chosen = style_->GetStyleName().ToStdString();
        style_->Initialize(manager_);
        return int(style_->GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight());
    }

    std::unique_ptr<YTexturedStyle> style_;
};

TEST_F(StyleFolder, TheNamedStyleIsLoadedAndWrittenBack)
{
    WritePackage("styles/Blue.ystyle", 11);
    WritePackage("styles/Red.ystyle", 13);
    WriteIndex("<Default>Blue</Default>");
    std::string chosen;
    EXPECT_EQ(Load("red", &chosen), 13); // names compare without case; the file's own spelling is kept
    EXPECT_EQ(chosen, "Red");
    YXMLItem saved;
    style_->SaveSettings(saved);
    EXPECT_EQ(saved.GetAttributeWithDefault("Style", "?").ToStdString(), "Red");
}

TEST_F(StyleFolder, TheLastDefaultThatFitsTheScreenIsChosen)
{
    WritePackage("styles/Large.ystyle", 11);
    WritePackage("styles/Small.ystyle", 13);
    WritePackage("styles/Tiny.ystyle", 15);
    const struct
    {
        std::string index;
        int marker;
        const char* chosen;
    } cases[] = {
        {"<Default>Large</Default><Default MaxX=\"1024\">Small</Default>", 13, "Small"},
        {"<Default>Large</Default><Default MaxX=\"800\">Small</Default>", 11, "Large"},
        {"<Default>Large</Default><Default MaxY=\"747\">Tiny</Default>", 11, "Large"},
        {"<Default>Missing</Default><Default>Tiny</Default>", 15, "Tiny"},
        {"<Other>Small</Other><Default>../styles/Small</Default><Default>Large</Default>", 11, "Large"},
    };
    for (const auto& c : cases)
    {
        WriteIndex(c.index);
        std::string chosen;
        EXPECT_EQ(Load("Missing", &chosen), c.marker) << c.index;
        EXPECT_EQ(chosen, c.chosen) << c.index;
    }
}

TEST_F(StyleFolder, TheScreenOfTheWindowSystemDecides)
{
    YWindowSystemHeadless::Options options;
    options.workArea = YRect{0, 0, 799, 599};
    manager_.SetWindowSystemObject(std::make_unique<YWindowSystemHeadless>(options));
    WritePackage("styles/Large.ystyle", 11);
    WritePackage("styles/Small.ystyle", 13);
    WriteIndex("<Default>Large</Default><Default MaxX=\"800\" MaxY=\"600\">Small</Default>");
    // The settings come before the style knows its window manager: the
    // library's window manager tells the screen.
    YWindowsCore::SetInstance(&manager_);
    EXPECT_EQ(Load(nullptr), 13);
    YWindowsCore::SetInstance(nullptr);
}

TEST_F(StyleFolder, NoDefaultForTheScreenLoadsNoPackage)
{
    WritePackage("styles/Large.ystyle", 11);
    WriteIndex("<Default MaxX=\"640\">Large</Default>");
    style_ = std::make_unique<YTexturedStyle>();
    style_->SetResourcePathSetting(YPath("styles"));
    YXMLItem settings;
    style_->LoadSettings(settings);
    EXPECT_FALSE(style_->HasResources());
    EXPECT_EQ(style_->GetStyleName().ToStdString(), "");
    // Without a module there is no built-in package either.
    EXPECT_EQ(FailureOf([&] { style_->Initialize(manager_); }), "Style resources have not been loaded.");
}

TEST_F(StyleFolder, WithoutAnIndexTheFirstPackageIsTaken)
{
    const struct
    {
        const char* folder;
        std::vector<std::string> files;
        int marker;
        const char* chosen;
    } cases[] = {
        {"one", {"b.ystyle", "a.ystyle", "c.yrf"}, 13, "a"},
        {"two", {"x.yrf", "notes.txt"}, 11, "x"},
    };
    for (const auto& c : cases)
    {
        MakeFolder(c.folder);
        for (const std::string& file : c.files)
            WritePackage(std::string(c.folder) + "/" + file, file[0] == 'a' ? 13 : 11);
        std::string chosen;
        EXPECT_EQ(Load("Missing", &chosen, c.folder), c.marker);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST_F(StyleFolder, AnEmptyFolderAsksForAReinstallation)
{
    WriteFile("styles/readme.txt", "no styles");
    MakeFolder("styles/folder.ystyle");
    style_ = std::make_unique<YTexturedStyle>();
    style_->SetResourcePathSetting(YPath("styles"));
    YXMLItem settings;
    EXPECT_EQ(FailureOf([&] { style_->LoadSettings(settings); }),
              "No styles are available. Please reinstall the software.");
}

TEST_F(StyleFolder, AStyleNameNeverLeavesTheFolder)
{
    WritePackage("styles/Good.ystyle", 11);
    WritePackage("evil.ystyle", 13);
    MakeFolder("styles/sub");
    WritePackage("styles/sub/Deep.ystyle", 15);
    WriteIndex("<Default>Good</Default>");
    for (const char* name : {"../evil", "sub/Deep", "sub\\Deep", ".", "..", "/tmp/evil", "Good/"})
    {
        std::string chosen;
        EXPECT_EQ(Load(name, &chosen), 11) << name;
        EXPECT_EQ(chosen, "Good") << name;
    }
}

TEST_F(StyleFolder, TheModulesBuiltInPackageServesAStyleWithoutOne)
{
    // The module's package holds the style package as its block "ystyle".
    StylePackageBuilder modulePackage;
    modulePackage.AddBlock("ystyle", Marked(17).Build());
    YModule module;
    BytesStream bytes(modulePackage.Build());
    LoadResourcePackage(module.GetResources(), bytes);
    manager_.SetModule(&module);
    YTexturedStyle style;
    style.Initialize(manager_);
    EXPECT_EQ(int(style.GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight()), 17);
    manager_.SetModule(nullptr);
}

TEST_F(StyleFolder, ListingNamesThePackagesInOrder)
{
    for (const char* file : {"styles/b.ystyle", "styles/A.YSTYLE", "styles/c.yrf", "styles/d.ystyle.bak"})
        WriteFile(file, "");
    YTexturedStyle style;
    style.SetResourcePathSetting(YPath("styles"));
    YStringList names;
    names.Add("zeta");
    style.ListStyles(names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names[0].ToStdString(), "A");
    EXPECT_EQ(names[1].ToStdString(), "b");
    EXPECT_EQ(names[2].ToStdString(), "zeta");
}
} // namespace

#include <filesystem>

#include "gui/window/YWindows.h"

namespace
{
TEST_F(StyleFolder, TheWindowManagerMakesTheTexturedStyleFromTheInstalledStyleFolder)
{
    // The build's style folder, installed in the global data folder.
    std::filesystem::create_directories(Path("global"));
    std::filesystem::copy(YSTYLE_FOLDER, Path("global/YTexturedStyles"), std::filesystem::copy_options::recursive);
    YWindows::SetWizardOffered(false);
    YModule module;
    module.SetName("Widener");
    YWindows::Initialize(&module, nullptr, nullptr, nullptr);
    auto* style = dynamic_cast<YTexturedStyle*>(YWindows::GetInstance()->GetStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetStyleName().ToStdString(), "Graphite");
    EXPECT_TRUE(style->GetStdFont(YStdFont::Normal, nullptr, 0)->IsLoaded());
    YWindows::Shutdown();
}
} // namespace

namespace
{
// A package the window manager cannot use, beside one it can: the editor
// opens with the one that works, else with the module's built-in package.
TEST_F(StyleFolder, AnUnusableDefaultPackageGivesWayToOneThatWorks)
{
    auto tooLargeFont = [] { return Marked(100000); };
    auto overTheImageBudget = []
    {
        StylePackageBuilder package = Marked(11);
        package.AddBlock("bitmapyes", RunLengthTGA(2048, 1024, YColor(1, 2, 3, 255)));
        return package;
    };
    const std::string folder = "global/YTexturedStyles";
    MakeFolder("global");
    MakeFolder(folder);
    WriteFile(folder + "/settings.xml", "<TexturedStyles><Default>Graphite</Default></TexturedStyles>");
    YWindows::SetWizardOffered(false);
    YModule plain;
    plain.SetName("Widener");
    YModule withBuiltIn;
    withBuiltIn.SetName("Widener");
    StylePackageBuilder modulePackage;
    modulePackage.AddBlock("ystyle", Marked(17).Build());
    BytesStream bytes(modulePackage.Build());
    LoadResourcePackage(withBuiltIn.GetResources(), bytes);
    // The name of the package in effect and its marker; "" when none could start.
    auto start = [&](YModule& module) -> std::pair<std::string, int>
    {
        try
        {
            YWindows::Initialize(&module, nullptr, nullptr, nullptr);
        }
        catch (const YException&)
        {
            YWindows::Shutdown();
            return {"", 0};
        }
        auto* style = dynamic_cast<YTexturedStyle*>(YWindows::GetInstance()->GetStyle());
        std::pair<std::string, int> result{style->GetStyleName().ToStdString(),
                                           int(style->GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight())};
        YWindows::Shutdown();
        return result;
    };
    for (const auto& broken : {tooLargeFont(), overTheImageBudget()})
    {
        broken.WriteTo(Path(folder + "/Graphite.ystyle"));
        Marked(13).WriteTo(Path(folder + "/Minimalistic.ystyle"));
        EXPECT_EQ(start(plain), (std::pair<std::string, int>{"Minimalistic", 13}));
        // Nothing in the folder works: the module's own package.
        broken.WriteTo(Path(folder + "/Minimalistic.ystyle"));
        EXPECT_EQ(start(withBuiltIn).second, 17);
    }
}
} // namespace

namespace
{
// A package file that would block or never end is refused at once and gives
// way to the next package; with no usable package at all the window manager
// still starts, on the style compiled in, and says so once.
TEST_F(StyleFolder, APackageThatWouldHangGivesWayAndWithoutAnyTheBuiltInStyleServes)
{
    const std::string folder = "global/YTexturedStyles";
    MakeFolder("global");
    MakeFolder(folder);
    WriteFile(folder + "/settings.xml", "<TexturedStyles><Default>Graphite</Default></TexturedStyles>");
    YWindows::SetWizardOffered(false);
    YModule module;
    module.SetName("Widener");
    // The package in effect, its marker, and the start notice.
    struct Started
    {
        std::string style;
        int marker = 0;
        std::string notice;
    };
    auto start = [&]
    {
        YWindows::Initialize(&module, nullptr, nullptr, nullptr);
        YWindows& manager = *YWindows::GetInstance();
        auto& style = dynamic_cast<YTexturedStyle&>(*manager.GetStyle());
        Started started{style.GetStyleName().ToStdString(),
                        int(style.GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight()),
                        manager.TakeStartNotice().ToStdString()};
        EXPECT_EQ(manager.TakeStartNotice().ToStdString(), "") << "said once";
        YWindows::Shutdown();
        return started;
    };
    for (const HostileFile kind : kHostileFiles)
    {
        SCOPED_TRACE(HostileFileName(kind));
        ASSERT_TRUE(MakeHostileFile(Path(folder + "/Graphite.ystyle"), kind, ClaimingPackageHeader()));
        unlink(Path(folder + "/Minimalistic.ystyle").c_str()); // the last round's
        Marked(13).WriteTo(Path(folder + "/Minimalistic.ystyle"));
        const Started second = start();
        EXPECT_EQ(second.style, "Minimalistic");
        EXPECT_EQ(second.marker, 13);
        EXPECT_EQ(second.notice, "");

        ASSERT_TRUE(MakeHostileFile(Path(folder + "/Minimalistic.ystyle"), kind, ClaimingPackageHeader()));
        const Started builtIn = start();
        EXPECT_GT(builtIn.marker, 0);
        EXPECT_EQ(builtIn.notice,
                  "No usable style package was found in \"" + Path(folder) + "\". The built-in style is used.");
    }
}
} // namespace

namespace
{
// With no styles in the data folders, the packages a copied plug-in carries
// serve: beside a VST 2 module, or in a VST 3 bundle's resources; a style
// folder in the global data folder still wins.
TEST_F(StyleFolder, ACopiedModuleUsesTheStylesItCarriesUnlessADataFolderHasSome)
{
    const struct
    {
        const char* module;
        const char* styles;
        int marker;
    } cases[] = {
        {"vst/Widener.so", "vst/YTexturedStyles", 21},
        {"vst3/Widener.vst3/Contents/x86_64-linux/Widener.so", "vst3/Widener.vst3/Contents/Resources/YTexturedStyles",
         23},
    };
    YWindows::SetWizardOffered(false);
    auto start = [](YModule& module)
    {
        YWindows::Initialize(&module, nullptr, nullptr, nullptr);
        auto& style = dynamic_cast<YTexturedStyle&>(*YWindows::GetInstance()->GetStyle());
        const std::pair<std::string, int> result{
            style.GetStyleName().ToStdString(),
            int(style.GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight())};
        YWindows::Shutdown();
        return result;
    };
    for (const auto& c : cases)
    {
        std::filesystem::create_directories(Path(c.styles));
        std::filesystem::create_directories(std::filesystem::path(Path(c.module)).parent_path());
        Marked(c.marker).WriteTo(Path(std::string(c.styles) + "/Carried.ystyle"));
        YModule module;
        module.SetName("Widener");
        module.SetPath(YPath(c.module));
        EXPECT_EQ(start(module), (std::pair<std::string, int>{"Carried", c.marker})) << c.module;
        std::filesystem::create_directories(Path("global/YTexturedStyles"));
        Marked(25).WriteTo(Path("global/YTexturedStyles/Global.ystyle"));
        EXPECT_EQ(start(module), (std::pair<std::string, int>{"Global", 25})) << c.module;
        std::filesystem::remove_all(Path("global/YTexturedStyles"));
    }
}
} // namespace

namespace
{
// The settings name one of the styles a copied plug-in carries: the style
// reads them before the window manager initialises it and finds the same
// folder, and so does a style made like it (a wizard's preview).
TEST_F(StyleFolder, TheSettingsNameAStyleACopiedModuleCarries)
{
    const std::string bundle = "vst3/Widener.vst3/Contents";
    std::filesystem::create_directories(Path(bundle + "/x86_64-linux"));
    std::filesystem::create_directories(Path(bundle + "/Resources/YTexturedStyles"));
    WritePackage(bundle + "/Resources/YTexturedStyles/Carried.ystyle", 23);
    WritePackage(bundle + "/Resources/YTexturedStyles/Chosen.ystyle", 29);
    YWindows::SetWizardOffered(false);
    YModule module;
    module.SetName("Widener");
    module.SetPath(YPath(bundle + "/x86_64-linux/Widener.so"));
    YXMLItem settings;
    settings.SetAttribute("Style", "Chosen");
    YWindows::Initialize(&module, &settings, nullptr, nullptr);
    YWindows& manager = *YWindows::GetInstance();
    auto marked = [](YStyle& style)
    {
        auto& textured = dynamic_cast<YTexturedStyle&>(style);
        return std::pair<std::string, int>{
            textured.GetStyleName().ToStdString(),
            int(textured.GetStdFont(YStdFont::Normal, nullptr, 0)->GetRequestedHeight())};
    };
    EXPECT_EQ(marked(*manager.GetStyle()), (std::pair<std::string, int>{"Chosen", 29}));
    if (std::unique_ptr<YStyle> like = manager.MakeStyleLikeCurrent())
    {
        EXPECT_EQ(marked(*like), (std::pair<std::string, int>{"Chosen", 29}));
    }
    else
    {
        ADD_FAILURE() << "no style like the current one";
    }
    YWindows::Shutdown();
}
} // namespace
