// Window state files: their name, folder, root, encoding and form; what
// each control writes and reads; geometry moved into the work area or
// dropped; saving on hiding, never after a cancelled file dialog; hostile
// identifiers and damaged files; a failed write keeps the old file.
#include <gtest/gtest.h>

#include "framework/module/YModule.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YDocumentation.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/support/HostileFiles.h"

namespace
{
// The temporary home and data folders of a test that is not itself a
// folder test.
class TemporaryFolders final : public TempFolderTest
{
public:
    using TempFolderTest::Path;
    using TempFolderTest::Present;
    using TempFolderTest::ReadFile;
    using TempFolderTest::SetUp;
    using TempFolderTest::TearDown;
    using TempFolderTest::WriteFile;
    // The fixture base leaves TestBody to the derived test. This empty one makes the class
    // concrete, so that it can be an ordinary member of another fixture.
    void TestBody() override {}
};

// A control that keeps a word of its own in its state element.
class KeepingControl : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;
    // Returns true if the base wrote something or the word is not empty. An empty word adds no
    // attribute and passes the base's answer on, so a control with nothing to keep can report that
    // and leave no element behind.
    bool SaveState(YXMLItem& element) override
    {
        const bool wrote = ProbeControl::SaveState(element);
        if (word.empty())
            return wrote;
        element.SetAttribute("word", YString::CopyText(word.c_str()));
        return true;
    }
    // A missing attribute reads as an empty word, so loading replaces whatever the word was
    // before. The count tells a test whether a second read took place.
    void LoadState(YXMLItem& element) override
    {
        ProbeControl::LoadState(element);
        word = element.GetAttributeWithDefault("word", "").ToStdString();
        ++loaded;
    }
    // Called in place of LoadState when the file was read but holds no element for this control.
    void OnNoSavedState() override { ++missing; }

    std::string word;
    int loaded = 0;
    int missing = 0;
};

// Gives each test a module with a name, a temporary data folder and the window manager of
// WindowTest. A state file therefore lands under the temporary folder, where the helpers below can
// read it or plant one.
class StateFiles : public WindowTest
{
protected:
    // XDG_DATA_HOME is set here, before a test makes its first window, and the 1 replaces a value
    // the environment already has. The module's name becomes the folder name that StateFile
    // expects.
    StateFiles()
    {
        folders_.SetUp();
        setenv("XDG_DATA_HOME", folders_.Path("data").c_str(), 1);
        module_.SetName("Widener");
        manager_.SetModule(&module_);
    }
    // The order matters. The windows belong to the base class and would otherwise outlive module_
    // and folders_, which are destroyed first as members of the derived class. They go while the
    // module and the folder still exist, then the manager lets go of its pointer to module_, and
    // the folder is removed last.
    ~StateFiles() override
    {
        windows_.clear();
        manager_.SetModule(nullptr);
        folders_.TearDown();
    }

    // Gives a path relative to the temporary folder. The name must already be in its escaped form,
    // since nothing is escaped here.
    static std::string StateFile(const std::string& name)
    {
        return "data/TarovineStudios/Widener/Window_" + name + ".winstate";
    }
    std::string Saved(const std::string& name) { return folders_.ReadFile(StateFile(name)); }
    // Plants a state file before a window has had the chance to make the folder, hence the mkdir.
    // A failing ASSERT_EQ leaves this helper but not the calling test, which runs on with the
    // failure recorded.
    void Store(const std::string& name, const std::string& content)
    {
        ASSERT_EQ(system(("mkdir -p " + folders_.Path("data/TarovineStudios/Widener")).c_str()), 0);
        folders_.WriteFile(StateFile(name), content);
    }
    // A window that keeps its place and size in its state file.
    ProbeControl& Window(const char* identifier, YSize size = YSize{400, 300})
    {
        ProbeControl& window = MakeWindow(identifier, size);
        // Without centring, a window with no saved place stays at the position it was made with,
        // (100, 50), and the tests can compare exact coordinates.
        window.EditFlags().moveToScreenCenter = false;
        return window;
    }

    TemporaryFolders folders_;
    YModule module_;
};

// Compares the whole file byte for byte, so a change in attribute order, line breaks or the XML
// declaration fails here too.
TEST_F(StateFiles, AHiddenWindowWritesItsStateCompactInUTF8UnderItsIdentifier)
{
    ProbeControl& window = Window("Prefs");
    auto* panel = &window.Make<KeepingControl>("Panel", YRect{0, 0, 99, 49});
    // A collapsable control writes its collapsed state even when it is 0, as the expected text
    // shows.
    panel->EditFlags().collapsable = true;
    panel->word = "kept";
    // Has no word and is not collapsable, so its SaveState reports nothing written and no Quiet
    // element appears in the file.
    window.Make<KeepingControl>("Quiet", YRect{0, 50, 99, 99});
    // The last argument decides whether the button's value is kept: Pin is made with true and
    // turns up as an attribute of the root element, Plain below is made with false and does not.
    window.AddCaptionButton(std::make_unique<YCaptionButton>("Pin", YStdIcon(0), true));
    window.GetCaptionButton(0)->SetValue(1);
    window.AddCaptionButton(std::make_unique<YCaptionButton>("Plain", YStdIcon(0), false));
    window.ShowWindow();
    window.SetWindowScreenPosition(YPoint{-20, 30});
    // Hiding the window is what writes the file; no save is called for by hand.
    window.CloseWindowTree();
    EXPECT_EQ(Saved("Prefs"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<ControlState Pin=\"1\" windowposx=\"-20\" windowposy=\"30\" windowsizex=\"400\" "
                              "windowsizey=\"300\"><Panel collapsed=\"0\" word=\"kept\"/>\n</ControlState>\n");
}

// The root element is called Anything on purpose: its name is not checked on reading, while child
// elements are matched by the control's identifier.
TEST_F(StateFiles, AWindowReadsItsStateOnceAtItsFirstRealization)
{
    Store("Prefs", "<Anything windowposx=\"300\" windowposy=\"200\" windowsizex=\"500\" windowsizey=\"250\" "
                   "Pin=\"1\"><Panel collapsed=\"1\" word=\"back\"/></Anything>");
    // Made without the Window helper, so centring keeps its default and the saved place has
    // something to win over.
    ProbeControl& window = MakeWindow("Prefs", YSize{400, 300});
    auto* panel = &window.Make<KeepingControl>("Panel", YRect{0, 0, 99, 49});
    panel->EditFlags().collapsable = true;
    auto* other = &window.Make<KeepingControl>("Other", YRect{0, 50, 99, 99});
    window.AddCaptionButton(std::make_unique<YCaptionButton>("Pin", YStdIcon(0), true));
    window.ShowWindow();
    // The saved place wins over centring.
    EXPECT_EQ(Record(window).screenRect, (YRect{300, 200, 799, 449}));
    EXPECT_TRUE(window.Flags().positionRestored);
    EXPECT_TRUE(panel->IsCollapsed());
    EXPECT_EQ(panel->word, "back");
    // The file has no Other element, so this control is told so instead of being loaded.
    EXPECT_EQ(other->missing, 1);
    EXPECT_EQ(window.GetCaptionButton(0)->GetValue(), 1);
    EXPECT_TRUE(window.GetCaptionButton(0)->IsLoadedFromStateFile());

    window.CloseWindowTree();
    // Replaces what the close has just written. The panel's load count must stay at 1 after the
    // next show, which proves that the file is not read again.
    Store("Prefs", "<ControlState windowposx=\"10\" windowposy=\"10\"/>");
    window.ShowWindow();
    EXPECT_EQ(panel->loaded, 1);
}

// One saved file and the rectangle the window must open with. Rectangles hold inclusive corners,
// so 300 wide from x 10 ends at 309.
struct GeometryCase
{
    const char* name;
    const char* state;
    // Left empty for the maximized case, where the test does not compare it.
    YRect expected;
    bool maximized;
};

class StateGeometry : public StateFiles, public ::testing::WithParamInterface<GeometryCase>
{
};

// The window is made 400 by 300 at (100, 50), so {100, 50, 499, 349} in the cases below means that
// the saved position was not used.
TEST_P(StateGeometry, SavedGeometryIsMovedIntoTheWorkAreaOrDropped)
{
    const GeometryCase& c = GetParam();
    Store("Geometry", c.state);
    ProbeControl& window = MakeWindow("Geometry", YSize{400, 300}, nullptr, YPoint{100, 50});
    window.EditFlags().moveToScreenCenter = false;
    window.ShowWindow();
    EXPECT_EQ(window.IsMaximized(), c.maximized);
    if (!c.maximized)
    {
        EXPECT_EQ(Record(window).screenRect, c.expected);
    }
}

// The work area is 1920 by 1080. A window saved at x 1900 and 400 wide would end at 2299, so it
// moves left to 1920 - 400 = 1520. One at x -3000 lies wholly outside and its position is dropped
// rather than moved. A size of 3000 by 1500 is cut to the work area. A position of 2147483647
// counts as not stored. Text that is no number reads as 0, which is a valid coordinate but not a
// valid size, so that window opens at (12, 0) with its own 400 by 300.
INSTANTIATE_TEST_SUITE_P(
    Windows, StateGeometry,
    ::testing::Values(
        GeometryCase{"InsideStays",
                     R"(<S windowposx="10" windowposy="20" windowsizex="300" windowsizey="200"/>)",
                     {10, 20, 309, 219},
                     false},
        GeometryCase{"PastTheRightEdge",
                     R"(<S windowposx="1900" windowposy="100" windowsizex="400" windowsizey="300"/>)",
                     {1520, 100, 1919, 399},
                     false},
        GeometryCase{"FarLeftIsDropped", R"(<S windowposx="-3000" windowposy="100"/>)", {100, 50, 499, 349}, false},
        GeometryCase{"FarBelowIsDropped",
                     R"(<S windowposx="0" windowposy="2000" windowsizey="300"/>)",
                     {100, 50, 499, 349},
                     false},
        GeometryCase{"NoPositionStored", R"(<S windowposx="2147483647" windowposy="5"/>)", {100, 50, 499, 349}, false},
        GeometryCase{"SizeWithoutPositionIsNotApplied",
                     R"(<S windowsizex="600" windowsizey="500"/>)",
                     {100, 50, 499, 349},
                     false},
        GeometryCase{"LargerThanTheScreen",
                     R"(<S windowposx="-10" windowposy="-10" windowsizex="3000" windowsizey="1500"/>)",
                     {0, 0, 1919, 1079},
                     false},
        GeometryCase{"NegativeSizesReadAsMissing",
                     R"(<S windowposx="50" windowposy="60" windowsizex="-5" windowsizey="0"/>)",
                     {50, 60, 449, 359},
                     false},
        GeometryCase{"UnreadableNumbersReadAsZero",
                     R"(<S windowposx="12" windowposy="abc" windowsizex="x"/>)",
                     {12, 0, 411, 299},
                     false},
        GeometryCase{"Maximized", R"(<S maximized="1" windowposx="5" windowposy="5"/>)", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Turns the save flags off one after another and checks that the matching part disappears from the
// file.
TEST_F(StateFiles, OnlyTheFlagsThatAreSetAreWritten)
{
    ProbeControl& window = Window("Flags");
    window.EditFlags().saveWindowPos = false;
    auto* hidden = &window.Make<KeepingControl>("Hidden", YRect{0, 0, 9, 9});
    hidden->word = "secret";
    // Keeps the control out of the file altogether, although it has a word to write.
    hidden->EditFlags().enableSaveState = false;
    window.ShowWindow();
    window.MaximizeWindow();
    window.CloseWindowTree();
    // A maximized window keeps the size it is restored to.
    EXPECT_EQ(Saved("Flags"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<ControlState maximized=\"1\" windowsizex=\"400\" windowsizey=\"300\"/>\n");

    // The same window is saved a second time with still fewer flags, and the new file replaces the
    // old one without keeping its size or maximized attributes.
    window.EditFlags().saveSubControlState = false;
    window.EditFlags().saveWindowSize = false;
    window.AddCaptionButton(std::make_unique<YCaptionButton>("Pin", YStdIcon(0), true));
    window.ShowWindow();
    window.CloseWindowTree();
    // Caption buttons are written even without the children's state.
    EXPECT_EQ(Saved("Flags"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ControlState Pin=\"0\"/>\n");
}

// Closed while maximized, a window opens maximized again and a restore
// gives it back the rectangle it had before it was maximized.
TEST_F(StateFiles, AMaximizedWindowReopensMaximizedAndRestoresToItsOwnRectangle)
{
    ProbeControl& window = Window("Maximized");
    window.ShowWindow();
    // Moves the window through the window system and not through the control, so the saved 30 and
    // 40 show that the control follows such a move.
    system_->SetWindowPosition(window, YPoint{30, 40});
    window.MaximizeWindow();
    window.CloseWindowTree();
    EXPECT_EQ(Saved("Maximized"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<ControlState maximized=\"1\" windowposx=\"30\" windowposy=\"40\" "
                                  "windowsizex=\"400\" windowsizey=\"300\"/>\n");

    // A second window of the same identifier reads the file the first one wrote, as a new run of
    // the program would.
    ProbeControl& again = Window("Maximized");
    again.ShowWindow();
    EXPECT_TRUE(again.IsMaximized());
    EXPECT_EQ(Record(again).screenRect, (YRect{0, 0, 1919, 1079}));
    again.ToggleMaximize();
    EXPECT_FALSE(again.IsMaximized());
    // The rectangle comes from the file: 30 + 400 - 1 = 429 and 40 + 300 - 1 = 339.
    EXPECT_EQ(Record(again).screenRect, (YRect{30, 40, 429, 339}));
}

TEST_F(StateFiles, ACancelledFileDialogWritesNothingAndAnAcceptedOneDoes)
{
    for (const YModalValue result : {YModalValue::Cancel, YModalValue::Ok})
    {
        ProbeControl& dialog = Window(result == YModalValue::Ok ? "Accepted" : "Cancelled");
        // With this flag the result of the dialog decides: Cancel leaves no file, Ok writes one.
        dialog.EditFlags().saveOnAcceptOnly = true;
        dialog.onMessage = [&dialog, result](const YControlMessage& message)
        {
            if (message.kind == YMessageKind::KeyDown)
                dialog.CloseWindow(result);
            return 0;
        };
        // The key is queued before ShowModal, which does not return until the dialog closes. The
        // message loop inside it delivers the key, and the handler above closes the dialog with
        // the wanted result.
        system_->InjectKey(dialog, YMessageKind::KeyDown, 'X');
        EXPECT_EQ(dialog.ShowModal(nullptr), result);
    }
    EXPECT_FALSE(folders_.Present(StateFile("Cancelled")));
    EXPECT_TRUE(folders_.Present(StateFile("Accepted")));
}

// Separators and control characters become a percent sign and two hex digits. The percent sign
// itself is escaped as %25, so a name that already contains an escape cannot be mistaken for
// another one. Dots stay as they are unless the identifier is just "..".
TEST_F(StateFiles, IdentifiersBecomeOneFileNameWithOrdinaryOnesUnchanged)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Plain_Name-1.x", "Plain_Name-1.x"},
        {"../../evil", "..%2F..%2Fevil"},
        {"a\\b", "a%5Cb"},
        {"line\nbreak", "line%0Abreak"},
        {"..", "%2E%2E"},
        {"100%", "100%25"},
    };
    for (const auto& [identifier, name] : cases)
    {
        ProbeControl& window = Window(identifier);
        window.ShowWindow();
        window.CloseWindowTree();
        EXPECT_TRUE(folders_.Present(StateFile(name))) << identifier;
        EXPECT_EQ(window.GetStateFilePath().ToStdString(), folders_.Path(StateFile(name)));
    }
    // Both places lie above the module's folder, where an unescaped "../" could have led.
    EXPECT_FALSE(folders_.Present("data/TarovineStudios/evil.winstate"));
    EXPECT_FALSE(folders_.Present("evil.winstate"));
}

// A control whose state the writer refuses halfway (an element without a name).
class BrokenControl final : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;
    // Returns true so that the element counts as written and reaches the writer, which then
    // refuses the nameless item inside it.
    bool SaveState(YXMLItem& element) override
    {
        element.SetAttribute("half", "1");
        element.AddSubItem("");
        return true;
    }
};

TEST_F(StateFiles, AFailedWriteKeepsTheOldFile)
{
    Store("Broken", "<ControlState old=\"1\"/>");
    ProbeControl& window = Window("Broken");
    window.Make<BrokenControl>("Part", YRect{0, 0, 9, 9});
    // The result is true although the write failed, so it must not be read as proof that the file
    // was replaced.
    EXPECT_TRUE(window.SaveStateFile());
    EXPECT_EQ(Saved("Broken"), "<ControlState old=\"1\"/>");
}

TEST_F(StateFiles, DamagedFilesLoadNothing)
{
    // An empty file, a start tag that is cut off, plain text, tags that do not match, and control
    // bytes with one that is not valid UTF-8.
    const char* contents[] = {"", "<ControlState windowposx=\"10\"", "not xml at all", "<a><b></a>",
                              "\x01\x02\x03\xFF"};
    for (const char* content : contents)
    {
        Store("Damaged", content);
        ProbeControl& window = Window("Damaged");
        EXPECT_TRUE(window.LoadStateFile()) << content;
        // The cut-off content names x 10, so a reader that applied attributes before the document
        // proved whole would move the window and fail here.
        EXPECT_EQ(window.GetPosition(), (YPoint{100, 50})) << content;
        // Drops the window, so that the next round starts with a new one that has read nothing
        // yet.
        windows_.pop_back();
    }
}

// A state file that would block or never end loads nothing, at once.
TEST_F(StateFiles, AStateFileThatWouldHangTheHostLoadsNothing)
{
    // Called for the folder it makes; the loop then puts its own file at the same path.
    Store("Hostile", "");
    for (const HostileFile kind : kHostileFiles)
    {
        ASSERT_TRUE(MakeHostileFile(folders_.Path(StateFile("Hostile")), kind, "<ControlState windowposx=\"10\" "));
        ProbeControl& window = Window("Hostile");
        EXPECT_TRUE(window.LoadStateFile()) << HostileFileName(kind);
        EXPECT_EQ(window.GetPosition(), (YPoint{100, 50})) << HostileFileName(kind);
        windows_.pop_back();
    }
}

// The second Twin has no word and adds nothing, yet it neither removes the first one's word nor
// gets an element of its own.
TEST_F(StateFiles, SiblingsOfOneIdentifierShareAnElement)
{
    ProbeControl& window = Window("Twins");
    auto* first = &window.Make<KeepingControl>("Twin", YRect{0, 0, 9, 9});
    first->word = "first";
    window.Make<KeepingControl>("Twin", YRect{10, 0, 19, 9});
    window.EditFlags().saveWindowPos = false;
    window.EditFlags().saveWindowSize = false;
    window.ShowWindow();
    window.CloseWindowTree();
    EXPECT_EQ(Saved("Twins"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<ControlState><Twin word=\"first\"/>\n</ControlState>\n");
}

TEST_F(StateFiles, TheLibrarysDocumentationWriterWritesAPageWithPictures)
{
    ProbeControl& window = Window("Editor", YSize{40, 30});
    // The ampersand here and the angle brackets in the help text must come out as HTML entities in
    // the page.
    window.SetCaption("Editor & more", YCaptionType::Normal);
    window.SetHelp("The <main> window.");
    window.color = YColor(10, 20, 30, 255);
    window.ShowWindow();
    GenerateDocumentation(window);
    const std::string folder = "data/TarovineStudios/Widener/Documentation/";
    const std::string page = folders_.ReadFile(folder + "Editor.html");
    EXPECT_NE(page.find("<title>Editor &amp; more</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Editor &amp; more</h1>"), std::string::npos);
    EXPECT_NE(page.find("<img src=\"Editor.png\">"), std::string::npos);
    EXPECT_NE(page.find("<p><b>Editor</b>: The &lt;main&gt; window.</p>"), std::string::npos);
    // A PNG file starts with a byte that is not a letter, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(folders_.ReadFile(folder + "Editor.png").substr(1, 3), "PNG");

    SaveWindowScreenshot(window);
    EXPECT_EQ(folders_.ReadFile("data/TarovineStudios/Widener/Screenshots/Editor.png").substr(1, 3), "PNG");
}

// The module's name is part of the path, so without a module there is no path. Saving then reports
// false, while loading still reports true, as it does for a damaged file.
TEST_F(StateFiles, WithoutAModuleNoStateIsKept)
{
    manager_.SetModule(nullptr);
    ProbeControl& window = Window("Nowhere");
    EXPECT_TRUE(window.GetStateFilePath().IsEmpty());
    EXPECT_FALSE(window.SaveStateFile());
    EXPECT_TRUE(window.LoadStateFile());
}
} // namespace
