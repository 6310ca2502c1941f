// The preset window's commands on the store tree: export and import of
// preset files, "Import all", the authors report and reordering.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presets/YPresetFolderCommands.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
namespace Commands = YPresetFolderCommands;

// The "name" or "Name" of each direct child, joined by commas.
std::string FolderCommandsChildNames(const YXMLItem& folder)
{
    std::string names;
    // The lookup finds "Name" as well as "name", so one call serves both presets and folders. A
    // comma goes in only once there is text before it, so the first name gets none.
    for (const YXMLItem* child : folder.SubItems())
        names += (names.empty() ? "" : ",") + child->GetAttributeWithDefault("name", "").ToStdString();
    return names;
}

// Adds nothing to the file helpers it inherits, but gives the tests that touch the disk a suite of
// their own. GoogleTest does not let TEST and TEST_F share a suite name, so the tests on trees in
// memory use YPresetFolderCommands instead.
class PresetFolderCommands : public PresetFolderTest
{
};

TEST_F(PresetFolderCommands, ExportThenImportReplacingOrAdding)
{
    YXMLItem store;
    ParseInto(store, "<Widenerpresets ExchangeIndex=\"4\"><preset name=\"A\" value=\"1\"/>"
                     "<Directory Name=\"Randomizer\"><preset name=\"R\" value=\"2\"/></Directory>"
                     "<Directory Name=\"Pads\"><preset name=\"P\" info=\" old\"/></Directory></Widenerpresets>");
    Commands::ExportFolder(store, YPath("all.ypresets"));
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the declaration.
    EXPECT_EQ(ReadFile("all.ypresets").rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);

    YXMLItem target;
    ParseInto(target, "<t Name=\"Keep\"><preset name=\"A\"/><Directory Name=\"Gone\"/></t>");
    YXMLItem document;
    Commands::LoadPresetFile(YPath("all.ypresets"), document);
    // Replace swaps the children but keeps the target's own attributes: "Gone" disappears while
    // Name="Keep" stays. The result counts presets at every depth and no folders, here A, R and P,
    // which makes 3.
    const int32_t replaced = Commands::ImportDocument(target, document, Commands::ImportChoice::Replace);
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(Commands::ImportResultMessage(Commands::ImportChoice::Replace, replaced),
              "Contents have been replaced with 3 new presets.");
    EXPECT_EQ(target.GetAttributeWithDefault("Name", ""), "Keep");
    EXPECT_EQ(FolderCommandsChildNames(target), "A,Randomizer,Pads");

    // Changing the document between the two imports marks the second set of presets, so the copies
    // that Add brings can be told from those Replace left.
    Commands::PrependInformation(document, "Author: Ann\n");
    const int32_t added = Commands::ImportDocument(target, document, Commands::ImportChoice::Add);
    EXPECT_EQ(added, 3) << "presets of a name already there are added beside them, renamed";
    EXPECT_EQ(Commands::ImportResultMessage(Commands::ImportChoice::Add, added), "3 new presets have been added.");
    // Randomizer and Pads merge into the folders of the same name, so the root gains only one
    // child. The second "A" ends in a capital letter, which steps on to give "B".
    EXPECT_EQ(FolderCommandsChildNames(target), "A,Randomizer,Pads,B");
    // Index 2 is Pads and index 1 within it is the P just added. The new line goes in front of the
    // old information, whose leading space is kept.
    EXPECT_EQ(target.SubItems()[2]->SubItems()[1]->GetAttributeWithDefault("info", ""), "Author: Ann\n old");

    WriteFile("text.ypresets", "just words");
    YXMLItem notXML;
    EXPECT_THROW(Commands::LoadPresetFile(YPath("text.ypresets"), notXML), YException);
    EXPECT_THROW(Commands::LoadPresetFile(YPath("missing.ypresets"), notXML), YException);
}

TEST_F(PresetFolderCommands, AFileCutShortIsRefusedAndChangesNothing)
{
    // Preset Z comes after the folder, so the cut file lacks both Z and the root's closing tag
    // although A and Pads are intact. Accepting it would lose Z without a word.
    YXMLItem store;
    ParseInto(store, "<Widenerpresets><preset name=\"A\" value=\"1\"/><Directory Name=\"Pads\">"
                     "<preset name=\"P\" value=\"2\"/></Directory><preset name=\"Z\" value=\"3\"/></Widenerpresets>");
    Commands::ExportFolder(store, YPath("whole.ypresets"));
    // Cut after the folder's closing tag: every element read is complete.
    const std::string whole = ReadFile("whole.ypresets");
    // The position just past the closing tag, plus one more character. The store has a single
    // folder, so the first match is the right one.
    const size_t cut = whole.find("</Directory>") + std::string("</Directory>").size() + 1;
    MakeFolder("in");
    WriteFile("in/cut.ypresets", whole.substr(0, cut));

    YXMLItem document;
    // The document starts with a recognisable root, so the check after the failed load can show
    // that the caller's tree was left alone.
    ParseInto(document, "<kept/>");
    try
    {
        Commands::LoadPresetFile(YPath("in/cut.ypresets"), document);
        // Reached only if nothing was thrown. The try block stands in for EXPECT_THROW because the
        // wording of the message is checked too.
        ADD_FAILURE() << "a cut file loaded";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToStdString(),
                  "Invalid file contents. The document ends before its root element is closed.");
    }
    EXPECT_EQ(document.GetName().ToStdString(), "kept");

    YXMLItem folder;
    ParseInto(folder, "<f><preset name=\"Old\"/></f>");
    std::vector<std::string> failures;
    // For a whole directory the same bad file does not throw: it is reported through the callback,
    // adds 0 to the count and leaves the folder's presets in place.
    EXPECT_EQ(Commands::ImportDirectory(folder, YPath("in"),
                                        [&](const YString& message) { failures.push_back(message.ToStdString()); }),
              0);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(FolderCommandsChildNames(folder), "Old");
}

TEST_F(PresetFolderCommands, ImportAllMergesEveryFileWithKeywordsAndSkipsFailures)
{
    MakeFolder("in");
    MakeFolder("in/sub");
    MakeFolder("outside");
    // "Synth Leads" and "lead" both map to the keyword "Lead", so the two files meet in one folder
    // whichever is read first.
    WriteFile("in/a.ypresets", "<x><Directory Name=\"Synth Leads\"><preset name=\"L\"/></Directory></x>");
    WriteFile("in/sub/b.ypresets", "<x><preset name=\"B\"/><Directory Name=\"lead\"><preset name=\"M\"/>"
                                   "</Directory></x>");
    // A nameless folder refuses the whole file, the preset before it too.
    WriteFile("in/sub/bad.ypresets", "<x><preset name=\"Refused\"/><Directory/></x>");
    WriteFile("in/notes.txt", "<x><preset name=\"T\"/></x>");
    WriteFile("outside/c.ypresets", "<x><preset name=\"C\"/></x>");
    // The link leads to a folder with a good preset file. Preset C must not arrive, which shows
    // that the walk does not follow links to directories.
    ASSERT_EQ(symlink(Path("outside").c_str(), Path("in/link").c_str()), 0);

    YXMLItem folder;
    ParseInto(folder, "<f/>");
    std::vector<std::string> failures;
    const int32_t count = Commands::ImportDirectory(
        folder, YPath("in"), [&](const YString& message) { failures.push_back(message.ToStdString()); });
    // L, B and M. Left out are "Refused" with its whole file, T because of its file extension and
    // C behind the link.
    EXPECT_EQ(count, 3);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "1 files could not be imported:\n" + Path("in/sub/bad.ypresets") +
                               ": Could not find required attribute (Name).");
    // The files come in the order of the listing.
    std::vector<std::string> names;
    const YXMLItem* lead = nullptr;
    for (const YXMLItem* child : folder.SubItems())
    {
        names.push_back(child->GetAttributeWithDefault("name", "").ToStdString());
        if (names.back() == "Lead")
            lead = child;
    }
    // The order of a directory listing is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "Lead"}));
    // Stops the test here if the folder is absent, since the next check goes through the pointer.
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->SubItems().Count(), 2) << "one file's folder merged into the other's";
}

// A folder of many unreadable files and one good one: the good presets are
// merged and the bad files come in one summary that lists the first ones.
TEST_F(PresetFolderCommands, ManyFailedFilesAreReportedInOneSummary)
{
    MakeFolder("in");
    // Each of these files ends inside a tag, so none of them can be parsed. The numbers run from
    // 1000 to 2099.
    for (int i = 0; i < 1100; ++i)
        WriteFile("in/bad" + std::to_string(1000 + i) + ".ypresets", "<x><preset name=\"B\"");
    WriteFile("in/good.ypresets", "<x><preset name=\"Good\"/></x>");
    YXMLItem folder;
    ParseInto(folder, "<f/>");
    std::vector<std::string> failures;
    EXPECT_EQ(Commands::ImportDirectory(folder, YPath("in"),
                                        [&](const YString& message) { failures.push_back(message.ToStdString()); }),
              1);
    EXPECT_EQ(FolderCommandsChildNames(folder), "Good");
    ASSERT_EQ(failures.size(), 1u);
    const std::string& summary = failures[0];
    // Which bad file is listed first depends on the directory listing, so the check stops at the
    // part their paths share.
    EXPECT_EQ(summary.rfind("1100 files could not be imported:\n" + Path("in/bad"), 0), 0u) << summary.substr(0, 200);
    // One heading, 20 listed files and the closing line make 22 lines, hence 21 line breaks. The
    // closing line accounts for the other 1100 - 20 = 1080.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 21);
    EXPECT_EQ(summary.substr(summary.rfind('\n') + 1), "... and 1080 more.");
}

// Names are checked through the whole document before the folder is touched. Otherwise Replace
// would already have dropped "Old", and Add would already have brought in "New", when the nameless
// folder inside D turned up.
TEST(YPresetFolderCommands, ANamelessFolderLeavesTheFolderAsItWas)
{
    for (const Commands::ImportChoice choice : {Commands::ImportChoice::Replace, Commands::ImportChoice::Add})
    {
        YXMLItem folder, document;
        ParseInto(folder, "<f><preset name=\"Old\"/></f>");
        ParseInto(document, "<x><preset name=\"New\"/><Directory Name=\"D\"><Directory/></Directory></x>");
        EXPECT_THROW(Commands::ImportDocument(folder, document, choice), YException);
        ASSERT_EQ(folder.SubItems().Count(), 1);
        EXPECT_EQ(folder.SubItems()[0]->GetAttributeWithDefault("name", "").ToStdString(), "Old");
    }
}

// The author may stand on any line of the information, and "Author:" is matched in any case. Bob
// and bob count as one author under the spelling met first, and sorting ignores case, so ann comes
// before Bob. The preset "none" names no author and is the one undefined.
TEST(YPresetFolderCommands, AuthorsReport)
{
    YXMLItem folder;
    ParseInto(folder, "<f><preset info=\"x&#10;Author: Bob&#10;more\"/><Directory Name=\"D\">"
                      "<preset name=\"b\" info=\"AUTHOR: bob\"/><preset info=\"Author: ann\"/></Directory>"
                      "<preset name=\"none\"/></f>");
    EXPECT_EQ(Commands::MakeAuthorsReport(folder), "Total: 4\nUndefined: 1\n\nann: 1\nBob: 2");
    YXMLItem empty;
    ParseInto(empty, "<f><preset name=\"a\"/></f>");
    // With no authors to list, the report still ends with the blank line that follows the totals.
    EXPECT_EQ(Commands::MakeAuthorsReport(empty), "Total: 1\nUndefined: 1\n\n");
}

TEST(YPresetFolderCommands, SortDeleteAndFavourites)
{
    YXMLItem folder;
    ParseInto(folder, "<f><preset name=\"C\"/><Directory name=\"X\"/><preset name=\"b\"/><Directory name=\"Y\"/>"
                      "<preset name=\"A\"/></f>");
    // Presets go before folders, and each group is sorted without regard to case, so "b" lands
    // between A and C.
    Commands::SortFolder(folder);
    EXPECT_EQ(FolderCommandsChildNames(folder), "A,b,C,X,Y");
    // The root of a tree has no parent to be removed from, so the call refuses and returns false.
    // Index 3 on the next line is the folder X.
    EXPECT_FALSE(Commands::DeleteFolder(folder));
    EXPECT_TRUE(Commands::DeleteFolder(*folder.SubItems()[3]));
    Commands::ToggleFavourite(*folder.SubItems()[0]);
    EXPECT_EQ(folder.SubItems()[0]->GetAttributeWithDefault("Favourite", ""), "1");
    Commands::ToggleFavourite(*folder.SubItems()[0]);
    // Switching off removes the attribute instead of writing "0", because the preset list takes
    // even an empty mark for a favourite.
    EXPECT_FALSE(folder.SubItems()[0]->HasAttribute("Favourite"));
}
} // namespace
