// Merging preset trees: the three merge modes, folders merged or copied
// whole, exchange indexes and the category keywords.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "presets/YPresetFolderCommands.h"
#include "presets/YPresetImport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
using YPresetImport::ImportPresets;
using YPresetImport::MergeMode;

// Saves the tree to memory and returns it as one line without the XML declaration, so that a test
// can compare a whole tree with a literal. Attributes come out in alphabetical order regardless of
// case, not in the order they were parsed, and the expected texts are written to match.
std::string ImportCompact(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, true, "utf-8");
    std::string text(size_t(stream.GetSize()), '\0');
    // Saving leaves the stream at its end, so it has to go back to the start before the read.
    stream.Seek(0, YStream::kSeekFromStart);
    stream.Read(text.data(), int32_t(text.size()));
    // Relies on the declaration that Save writes: the text kept starts right after its "?>".
    text = text.substr(text.find("?>") + 2);
    std::erase(text, '\n');
    return text;
}

// One merge mode with the number ImportPresets should return and the destination expected
// afterwards, in the form ImportCompact gives.
struct ImportCase
{
    MergeMode mode;
    int32_t count;
    const char* result;
};

TEST(YPresetImport, ModesDecideAboutPresetsOfTheSameName)
{
    // "BASS 1" matches "Bass 1" because case is ignored. Skip keeps the old preset and counts only
    // Lead. Replace puts the new one in the old one's place, with the source's spelling. Add keeps
    // both and renames the newcomer: its name ends in a digit, so " A" is appended. The element
    // "other" is neither a preset nor a folder and is passed over in each mode.
    const ImportCase cases[] = {
        {MergeMode::Skip, 1, "<d><preset name=\"Bass 1\" v=\"old\"/><preset name=\"Lead\" v=\"new\"/></d>"},
        {MergeMode::Replace, 2, "<d><preset name=\"BASS 1\" v=\"new\"/><preset name=\"Lead\" v=\"new\"/></d>"},
        {MergeMode::Add, 2,
         "<d><preset name=\"Bass 1\" v=\"old\"/><preset name=\"BASS 1 A\" v=\"new\"/><preset name=\"Lead\" "
         "v=\"new\"/></d>"},
    };
    for (const ImportCase& c : cases)
    {
        YXMLItem destination, source;
        ParseInto(destination, "<d><preset name=\"Bass 1\" v=\"old\"/></d>");
        ParseInto(source, "<s><preset name=\"BASS 1\" v=\"new\"/><other/><preset name=\"Lead\" v=\"new\"/></s>");
        // An exchange index of -1 leaves the presets without an ExchangeIndex attribute, as the
        // expected texts show.
        EXPECT_EQ(ImportPresets(destination, source, -1, c.mode, false), c.count);
        EXPECT_EQ(ImportCompact(destination), c.result) << int(c.mode);
    }
}

TEST(YPresetImport, EmptySourceAndDuplicatesWithinTheSource)
{
    YXMLItem destination, source, empty;
    ParseInto(destination, "<d><preset name=\"A\"/></d>");
    ParseInto(empty, "<s/>");
    EXPECT_EQ(ImportPresets(destination, empty, -1, MergeMode::Skip, true), 0);
    // Elements added by the call are never found by it: both copies arrive,
    // the second under a name of its own.
    ParseInto(source, "<s><preset name=\"B\"/><preset name=\"b\"/></s>");
    // Skip would drop "b" if it were matched against the "B" just added. It is still kept from
    // sharing that name: a small last letter does not step on, so it becomes "b A".
    EXPECT_EQ(ImportPresets(destination, source, -1, MergeMode::Skip, false), 2);
    EXPECT_EQ(ImportCompact(destination), "<d><preset name=\"A\"/><preset name=\"B\"/><preset name=\"b A\"/></d>");
}

// A compressed source keeps the existing preset's name, information and favourite mark: "A" stays
// "A" and only the content and the index change, the old child x included. A plain source replaces
// everything, so the second preset becomes "b", takes the new information and loses its Favourite.
TEST(YPresetImport, CompressedReplacementKeepsTheExistingMarks)
{
    YXMLItem destination, source;
    ParseInto(destination, "<d><preset name=\"A\" info=\"i\" Favourite=\"1\"><x/></preset>"
                           "<preset name=\"B\" info=\"i\" Favourite=\"1\"/></d>");
    ParseInto(source, "<s><preset name=\"a\" compressed=\"1\">00FF</preset><preset name=\"b\" info=\"new\"/></s>");
    EXPECT_EQ(ImportPresets(destination, source, 3, MergeMode::Replace, false), 2);
    EXPECT_EQ(ImportCompact(destination),
              "<d><preset compressed=\"1\" ExchangeIndex=\"3\" Favourite=\"1\" info=\"i\" name=\"A\">00FF</preset>"
              "<preset ExchangeIndex=\"3\" info=\"new\" name=\"b\"/></d>");
}

TEST(YPresetImport, FoldersMergeIntoTheirNamesakesOrArriveWhole)
{
    YXMLItem destination, source;
    ParseInto(destination, "<d><Directory Name=\"Pads\"><preset name=\"P\"/></Directory></d>");
    ParseInto(source, "<s><Directory Name=\"pads\"><preset name=\"P\"/><preset name=\"Q\"/></Directory>"
                      "<Directory Name=\"New\"><preset name=\"N\" ExchangeIndex=\"9\"/>"
                      "<Directory Name=\"Deep\"><preset name=\"M\"/></Directory></Directory></s>");
    // Only Q, N and M are new and counted, as P is skipped. Each gets index 5 at whatever depth it
    // arrives, even over the 9 that N brought along. The P already there gets no index, and
    // neither do the folders.
    EXPECT_EQ(ImportPresets(destination, source, 5, MergeMode::Skip, false), 3);
    EXPECT_EQ(ImportCompact(destination),
              "<d><Directory Name=\"Pads\"><preset name=\"P\"/><preset ExchangeIndex=\"5\" name=\"Q\"/></Directory>"
              "<Directory Name=\"New\"><preset ExchangeIndex=\"5\" name=\"N\"/>"
              "<Directory Name=\"Deep\"><preset ExchangeIndex=\"5\" name=\"M\"/></Directory></Directory></d>");
}

TEST(YPresetImport, CategoryKeywords)
{
    // A keyword is found anywhere in the name and in any case, even inside a word: "Sharp"
    // contains "arp". "Ambient" and "Gator" come back as they were given.
    const char* const cases[][2] = {
        {"Sharp Keys", "Arp"},       {"Synth Leads", "Lead"}, {"SFX", "FX"},           {"DRUMS", "Drums"},
        {"Pads and Strings", "Pad"}, {"Ambient", "Ambient"},  {"Sound Effects", "FX"}, {"Gator", "Gator"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YPresetImport::MapCategoryKeyword(c[0]), c[1]) << c[0];

    // Two source folders of one category both arrive; the source is renamed.
    YXMLItem destination, source;
    ParseInto(destination, "<d/>");
    ParseInto(source, "<s><Directory Name=\"Drum Kits\"><preset name=\"K\"/></Directory>"
                      "<Directory Name=\"Drum Loops\"><Directory Name=\"Bass\"/></Directory></s>");
    // Both names map to "Drums", but the second folder is not merged into the first, since that
    // one was added by the same call. The count is 1 because only K is a preset.
    EXPECT_EQ(ImportPresets(destination, source, -1, MergeMode::Add, true), 1);
    EXPECT_EQ(ImportCompact(destination), "<d><Directory Name=\"Drums\"><preset name=\"K\"/></Directory>"
                                          "<Directory Name=\"Drums\"><Directory Name=\"Bass\"/></Directory></d>");
    // The mapping is written into the source tree itself, so a caller that needs the original
    // folder names afterwards must keep a copy.
    EXPECT_EQ(ImportCompact(source), "<s><Directory Name=\"Drums\"><preset name=\"K\"/></Directory>"
                                     "<Directory Name=\"Drums\"><Directory Name=\"Bass\"/></Directory></s>");
}

TEST(YPresetImport, AFolderWithoutNameIsRefusedBeforeAnythingChanges)
{
    // In the first source a good preset comes before the nameless folder. In the second the
    // nameless folder sits inside F, which would merge into the existing F. An unchanged
    // destination shows that the whole source is checked before the first change.
    const char* const sources[] = {"<s><preset name=\"A\"/><Directory/></s>",
                                   "<s><Directory Name=\"F\"><preset name=\"A\"/><Directory/></Directory></s>"};
    for (const char* text : sources)
    {
        YXMLItem destination, source;
        ParseInto(destination, "<d><Directory Name=\"F\"/></d>");
        ParseInto(source, text);
        EXPECT_THROW(ImportPresets(destination, source, -1, MergeMode::Add, false), YException) << text;
        EXPECT_EQ(ImportCompact(destination), "<d><Directory Name=\"F\"/></d>") << text;
        // The same check can be made on its own, without a destination, for callers that must know
        // before they change anything.
        EXPECT_THROW(YPresetImport::CheckFolderNames(source), YException) << text;
    }
}

TEST(YPresetImport, NamelessPresetsMatchNothingAndAreAdded)
{
    // A missing name does not count as a name that two presets share, so value 3 is appended in
    // each mode and value 1 is never replaced. Unlike a folder, a preset without a name is
    // allowed. The named "A" shows the usual difference: Skip leaves 2, Replace writes 4 and Add
    // brings in a "B".
    for (const MergeMode mode : {MergeMode::Skip, MergeMode::Replace, MergeMode::Add})
    {
        YXMLItem destination, source;
        ParseInto(destination, "<d><preset value=\"1\"/><preset name=\"A\" value=\"2\"/></d>");
        ParseInto(source, "<s><preset value=\"3\"/><preset name=\"A\" value=\"4\"/></s>");
        const int32_t count = ImportPresets(destination, source, -1, mode, false);
        const std::string added = mode == MergeMode::Add ? "<preset name=\"B\" value=\"4\"/>" : "";
        const std::string a = mode == MergeMode::Replace ? "4" : "2";
        EXPECT_EQ(count, mode == MergeMode::Skip ? 1 : 2) << int(mode);
        EXPECT_EQ(ImportCompact(destination), "<d><preset value=\"1\"/><preset name=\"A\" value=\"" + a +
                                                  "\"/><preset value=\"3\"/>" + added + "</d>")
            << int(mode);
    }
}

// Indexes shared by the imports of many files give the tree that fresh
// indexes for each file give: a folder copied in by one file is merged into
// by the next, but not by the file that brought it.
TEST(YPresetImport, SharedFolderIndexesMergeAsFreshOnes)
{
    // The first file brings two folders that differ only in case, and both arrive. The later files
    // must then find "Lead" among the folders copied in, and "Deep" one level further down.
    const char* files[] = {
        "<x><Directory Name=\"Lead\"><preset name=\"1\"/></Directory>"
        "<Directory Name=\"lead\"><preset name=\"2\"/></Directory></x>",
        "<x><Directory Name=\"Lead\"><preset name=\"3\"/><Directory Name=\"Deep\"/></Directory></x>",
        "<x><Directory Name=\"Soft pads\"><preset name=\"4\"/></Directory>"
        "<Directory Name=\"Lead\"><Directory Name=\"Deep\"><preset name=\"5\"/></Directory></Directory></x>",
        "<x><Directory Name=\"Other\"/><preset name=\"6\"/><Directory Name=\"Pad\"/></x>",
    };
    YXMLItem fresh, shared;
    ParseInto(fresh, "<f><Directory Name=\"Pad\"/></f>");
    ParseInto(shared, "<f><Directory Name=\"Pad\"/></f>");
    // Belongs to the tree "shared" alone and lives through all eight imports. The other tree is
    // imported into without it and serves as the reference.
    YPresetImport::FolderIndexes indexes;
    // The second round maps keywords over a tree built without them, so "Soft pads" goes to "Pad"
    // where the first round made a folder of its own.
    for (const bool keywords : {false, true})
        for (const char* file : files)
        {
            // Each file is parsed twice because an import with keywords renames folders in its
            // source, so the two imports must not share one tree.
            YXMLItem first, second;
            ParseInto(first, file);
            ParseInto(second, file);
            const int32_t count = ImportPresets(fresh, first, -1, MergeMode::Add, keywords);
            EXPECT_EQ(ImportPresets(shared, second, -1, MergeMode::Add, keywords, indexes), count) << file;
        }
    EXPECT_EQ(ImportCompact(shared), ImportCompact(fresh));
}

// "Import directory" of many one-preset files once took minutes: each file
// indexed every preset and folder already there, inserting by linear scan.
TEST_F(PresetFolderTest, ImportingADirectoryOfManyFiles)
{
    constexpr int kFiles = 3000;
    MakeFolder("in");
    // File i brings preset Pi and a Q in folder F(i % 1000), so each folder is met by three files:
    // F7 by files 7, 1007 and 2007.
    for (int i = 0; i < kFiles; ++i)
        WriteFile("in/" + std::to_string(i) + ".ypresets", "<x><preset name=\"P" + std::to_string(i) +
                                                               "\"/><Directory Name=\"F" + std::to_string(i % 1000) +
                                                               "\"><preset name=\"Q\"/></Directory></x>");
    YXMLItem folder;
    ParseInto(folder, "<f/>");
    // No file fails here, so there is nothing to report and no callback is passed.
    const int32_t count = YPresetFolderCommands::ImportDirectory(folder, YPath("in"), nullptr);
    EXPECT_EQ(count, 2 * kFiles);
    // The root holds 3000 presets and 1000 merged folders. The three Qs in each folder are kept
    // side by side, which brings the presets at all depths to 6000.
    EXPECT_EQ(folder.SubItems().Count(), kFiles + 1000);
    EXPECT_EQ(folder.CountSubItemsRecursive("preset"), 2 * kFiles);
}
} // namespace
