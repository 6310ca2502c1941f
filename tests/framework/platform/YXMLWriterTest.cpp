// Writing XML items, compressed XML, and the round trip through the parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/platform/YCompressedXMLWriter.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YXMLCompressedBudget.h"
#include "framework/platform/YZLibStream.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Builds XML trees in memory, saves them indented, compact or compressed, and checks either the
// exact bytes or that loading them gives back the same tree. Trees are compared through their
// DescribeTree text, so a mismatch shows as two readable strings. Streams that a case writes and
// then reads itself must be sought back to the start of the document in between. The compressed
// cases also pin down what happens when the data is damaged, inflates too far or packs too well,
// and the file cases check that a failed save leaves the previous file alone.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A settings tree with what the writer must escape, cut and nest.
void BuildSample(YXMLItem& root)
{
    root.SetName("settings");
    root.SetAttribute("version", "2");
    // Puts both kinds of markup character, the double quote and apostrophe, and letters outside
    // ASCII into one value, so a single round trip covers escaping and encoding together.
    root.SetAttribute("title", W(u"Wide & \"warm\" <it's> ünïcode ✓"));
    YXMLItem* band = root.AddSubItem("band");
    band->SetAttribute("gain", "-3.5");
    // The line break has to be written as a character reference, because the loader drops a raw
    // one inside an attribute value: "one\nline" would come back as "oneline". A raw tab survives.
    band->SetAttribute("note", "line one\nline two\twith tab");
    YXMLItem* notes = root.AddSubItem("notes");
    // Only single spaces here: the loader folds each run of white space in text to one space, so a
    // double space would make the reloaded tree differ from this one.
    notes->SetText("These words are long enough that the indented form has to cut them into several "
                   "lines at spaces, and they come back with single spaces & <marks>.");
    notes->AddSubItem("empty");
    YXMLItem* deep = notes->AddSubItem("level1")->AddSubItem("level2");
    // A raw line break in text would be read back as a space, giving "a b", so the round trips
    // hold only if the writer escapes this one.
    deep->SetText("a\nb");
    root.AddSubItem("band")->SetAttribute("gain", "1");
}

TEST(YXMLWriter, AnEmptyElementIsTwoLines)
{
    YXMLItem item("settings");
    SetAttributeInteger(item, "version", 1);
    EXPECT_EQ(SavedBytes(item, false), kDeclaration + "<settings version=\"1\"/>\n");
}

TEST(YXMLWriter, AttributesAreWrittenSortedAndEscaped)
{
    YXMLItem item("a");
    item.SetAttribute("b", "1");
    item.SetAttribute("C", "2");
    item.SetAttribute("a", "3");
    // Lookups ignore letter case, so the second call finds the first attribute: one entry remains,
    // spelled "Gain" as first written and holding the later value 2.
    item.SetAttribute("Gain", "1");
    item.SetAttribute("gain", "2");
    item.SetAttribute("q", "both \" and ' quotes\nand\ttab\r");
    // Sorting ignores case too, which puts C after b rather than before a. Both quote characters
    // and the line break are escaped, while the tab and the carriage return go out raw.
    EXPECT_EQ(SavedBytes(item, false),
              kDeclaration +
                  "<a a=\"3\" b=\"1\" C=\"2\" Gain=\"2\" q=\"both &quot; and &apos; quotes&#10;and\ttab\r\"/>\n");
}

TEST(YXMLWriter, IndentedTextIsCutAtSpacesFromThe61stCharacter)
{
    YXMLItem root("r");
    // Without a space there is nowhere to cut, so all 150 characters stay on one line.
    const std::string solid(150, 'x');
    root.AddSubItem("solid")->SetText(YString::CopyText(solid.c_str()));
    // The space after the 59 a's is the 60th character and is kept. The one after the b's is the
    // 66th and becomes a line break. Counting starts again on the new line, where the space after
    // "c" is the 2nd character and stays, and the one after the 70 d's is the 73rd and cuts again.
    const std::string words = std::string(59, 'a') + " " + std::string(5, 'b') + " c " + std::string(70, 'd') + " e";
    root.AddSubItem("words")->SetText(YString::CopyText(words.c_str()));
    EXPECT_EQ(SavedBytes(root, false), kDeclaration + "<r>\n\t<solid>\n\t\t" + solid + "\n\t</solid>\n\t<words>\n\t\t" +
                                           std::string(59, 'a') + " " + std::string(5, 'b') + "\n\t\tc " +
                                           std::string(70, 'd') + "\n\t\te\n\t</words>\n</r>\n");
    // Each cut replaced exactly one space, and the loader folds the line break and its tabs back
    // into one, so the text returns unchanged.
    EXPECT_EQ(ParsedTree(SavedBytes(root, false)), DescribeTree(root));
}

TEST(YXMLWriter, IndentationStopsAt32Tabs)
{
    YXMLItem root("e");
    YXMLItem* item = &root;
    // The root is level 0 and the loop adds 39 more, so the deepest element is at level 39, well
    // past the level where the indentation stops growing.
    for (int level = 1; level < 40; ++level)
        item = item->AddSubItem("e");
    item->SetText("deep");
    const std::string saved = SavedBytes(root, false);
    // The leading line break makes the tab count exact; without it, 31 tabs would also match
    // inside a longer run.
    EXPECT_NE(saved.find("\n" + std::string(31, '\t') + "<e>\n"), std::string::npos);
    // Elements from level 32 on share 32 tabs, and text sits one tab deeper than its element,
    // which makes 33 the most that can occur.
    EXPECT_NE(saved.find("\n" + std::string(32, '\t') + "<e>\n" + std::string(33, '\t') + "deep\n" +
                         std::string(32, '\t') + "</e>\n" + std::string(32, '\t') + "</e>\n"),
              std::string::npos);
    EXPECT_EQ(saved.find(std::string(34, '\t')), std::string::npos);
    EXPECT_EQ(ParsedTree(saved), DescribeTree(root));
}

TEST(YXMLWriter, CompactFormEndsLinesAfterTheRootsChildren)
{
    YXMLItem root("root");
    root.AddSubItem("one")->AddSubItem("a")->SetText("x & y");
    root.AddSubItem("two")->AddSubItem("b");
    // Only the root's direct children end a line. The first one follows the root's tag directly,
    // and everything below them runs together.
    EXPECT_EQ(SavedBytes(root, true), kDeclaration + "<root><one><a>x &amp; y</a></one>\n<two><b/></two>\n</root>\n");
    YXMLItem empty("e");
    EXPECT_EQ(SavedBytes(empty, true), kDeclaration + "<e/>\n");
}

TEST(YXMLWriter, AnUnnamedElementFailsAfterTheOnesBeforeIt)
{
    YXMLItem root("root");
    root.AddSubItem("first");
    // The empty name sits between two valid siblings, so the output shows how far the writer got:
    // "first" is there, "never" is not.
    root.AddSubItem("");
    root.AddSubItem("never");
    for (const bool compact : {false, true})
    {
        YMemoryStream stream;
        const Thrown thrown = ThrownBy([&] { root.Save(stream, compact, "utf-8"); });
        EXPECT_EQ(thrown.message, "XML entity cannot have empty name.");
        EXPECT_EQ(thrown.code, 0);
        // Saving to a stream does not take back what was already written. A caller that needs all
        // or nothing has to discard the stream after an exception, or save to a file.
        EXPECT_EQ(BytesOf(stream), kDeclaration + (compact ? "<root><first/>\n" : "<root>\n\t<first/>\n"));
    }
    // The tree still holds the unnamed element, so getting the codec message instead shows that
    // the encoding is looked up before that element is reached.
    EXPECT_EQ(ThrownBy(
                  [&]
                  {
                      YMemoryStream stream;
                      root.Save(stream, false, "martian");
                  })
                  .message,
              "No codec found for encoding martian.");
}

TEST(YXMLWriter, UTF16OutputHasAMarkAndCannotBeParsedBack)
{
    YXMLItem item("a");
    const std::string saved = SavedBytes(item, false, "utf-16");
    ASSERT_GE(saved.size(), 4u);
    // The length is given explicitly because the expected bytes end in a zero, the high half of
    // the little-endian "<", which a plain literal would lose.
    EXPECT_EQ(saved.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    YXMLItem loaded;
    const Thrown thrown = ThrownBy([&] { LoadBytes(loaded, saved); });
    EXPECT_EQ(thrown.code, 256);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(thrown.message.rfind("Invalid file contents. ", 0), 0u) << thrown.message;
}

TEST(YXMLWriter, EveryFormParsesBackToAnEqualTree)
{
    YXMLItem sample;
    BuildSample(sample);
    for (const bool compact : {false, true})
        for (const char* encoding : {"utf-8", "UTF8"})
        {
            // "UTF8" goes into the declaration as well, so the loader must also accept that
            // spelling.
            SCOPED_TRACE(std::string(encoding) + (compact ? " compact" : " indented"));
            YXMLItem loaded;
            EXPECT_TRUE(LoadBytes(loaded, SavedBytes(sample, compact, encoding)));
            EXPECT_EQ(DescribeTree(loaded), DescribeTree(sample));
        }
}

TEST(YXMLWriter, CodePageDocumentsParseBackThroughTheirDeclaration)
{
    YXMLItem item("menu");
    item.SetAttribute("item", W(u"Café"));
    item.AddSubItem("dish")->SetText(W(u"À la carte & more"));
    for (const bool compact : {false, true})
    {
        const std::string saved = SavedBytes(item, compact, "ISO-8859-1");
        // In ISO-8859-1 the é is the single byte E9, where UTF-8 would write C3 A9, so this proves
        // the text really was converted.
        EXPECT_NE(saved.find("Caf\xE9"), std::string::npos);
        // Reading this back relies on the declaration having a line of its own, in the compact
        // form too: the declared encoding only applies from the next line on.
        EXPECT_EQ(ParsedTree(saved), DescribeTree(item));
    }
}

TEST(YXMLCompressed, BothFormsLoadFromTheSamePosition)
{
    YXMLItem sample;
    BuildSample(sample);
    for (const bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        YMemoryStream stream;
        // Starting at position 4 catches a loader that goes back to 0 after trying to inflate: it
        // would then read "head" as text outside of any element.
        stream.Write("head", 4);
        if (compressed)
            sample.SaveCompressed(stream, "utf-8");
        else
            sample.Save(stream, false, "utf-8");
        stream.Seek(4, YStream::kSeekFromStart);
        YXMLItem loaded;
        loaded.LoadCompressedOrPlain(stream);
        EXPECT_EQ(DescribeTree(loaded), DescribeTree(sample));
    }

    // The compressed form is the compact text, deflated.
    YMemoryStream compressed;
    sample.SaveCompressed(compressed, "utf-8");
    compressed.Seek(0, YStream::kSeekFromStart);
    YZLibStream inflater;
    inflater.Open(&compressed, false);
    std::string text(1 << 16, '\0');
    // The buffer is larger than the document, so it is cut to the number of bytes the inflater
    // returned.
    text.resize(size_t(inflater.Read(text.data(), int32_t(text.size()))));
    EXPECT_EQ(text, SavedBytes(sample, true));
}

TEST(YXMLCompressed, DamagedCompressedDataReportsThePlainParse)
{
    YXMLItem sample("settings");
    sample.SetAttribute("a", "1");
    YMemoryStream stream;
    sample.SaveCompressed(stream, "utf-8");
    std::string bytes = BytesOf(stream);
    // Flipping bits in the middle spoils the deflated data, and dropping 3 bytes leaves the 4-byte
    // zlib checksum incomplete. The first byte stays as it was, which the expected message depends
    // on.
    bytes[bytes.size() / 2] ^= 0x55;
    bytes.resize(bytes.size() - 3);
    YXMLItem loaded("kept");
    YMemoryStream damaged;
    SetBytes(damaged, bytes);
    const Thrown thrown = ThrownBy([&] { loaded.LoadCompressedOrPlain(damaged); });
    EXPECT_EQ(thrown.message, "Text outside of any element."); // 'x', the zlib header, read as text
    EXPECT_EQ(DescribeTree(loaded), "kept");
}

TEST(YXMLCompressed, InflatingIsCapped)
{
    // The limit on its own, with a small cap.
    YMemoryStream source;
    SetBytes(source, std::string(100, 'a'));
    YSizeLimitedStream limited(&source, 64);
    char block[40];
    EXPECT_EQ(limited.Read(block, 40), 40);
    // The first 40 bytes fit under the cap of 64; a second 40 would make 80, so this read throws.
    EXPECT_EQ(ThrownBy([&] { limited.Read(block, 40); }).message,
              "Invalid file contents. Uncompressed data is too large.");
    EXPECT_TRUE(limited.Exceeded());

    // A compressed document of spaces that inflates past the real cap.
    YMemoryStream bomb;
    {
        YZLibStream deflater;
        deflater.Open(&bomb, true, 11);
        deflater.Write("<a>", 3);
        std::string spaces(1 << 20, ' ');
        // Splits the block into lines of 1023 spaces and a line break.
        for (size_t at = 1023; at < spaces.size(); at += 1024)
            spaces[at] = '\n';
        // The test is "not yet past the cap", so the total always ends above it: with a cap of
        // exactly 4 blocks, 5 would be written.
        for (int64_t written = 0; written <= YSizeLimitedStream::kMaxInflatedSize; written += int64_t(spaces.size()))
            deflater.Write(spaces.data(), int32_t(spaces.size()));
        deflater.Finish();
        deflater.Close();
    }
    bomb.Seek(0, YStream::kSeekFromStart);
    YXMLItem loaded;
    const Thrown thrown = ThrownBy([&] { loaded.LoadCompressedOrPlain(bomb); });
    // Unlike damaged data, exceeding the size does not fall back to the plain parse, which would
    // have reported text outside of any element.
    EXPECT_EQ(thrown.message, "Invalid file contents. Uncompressed data is too large.");
    EXPECT_EQ(thrown.code, 256);
}

// The deflated bytes of a text.
std::string Deflated(const std::string& text)
{
    YMemoryStream packed;
    YZLibStream deflater;
    deflater.Open(&packed, true, 11);
    // The length is passed as int32_t, so the text must stay below 2 GiB.
    deflater.Write(text.data(), int32_t(text.size()));
    deflater.Finish();
    deflater.Close();
    return BytesOf(packed);
}

// A root holding that many empty elements: the text of a small input that
// packs into far fewer bytes than its nodes cost.
std::string ManyEmptyElements(int32_t count)
{
    std::string text = "<a>";
    // Four characters for each element and 7 for the root's tags, rounded up: a count of 2 gives
    // 15 characters in 16 reserved.
    text.reserve(size_t(count) * 4 + 8);
    for (int32_t i = 0; i < count; ++i)
        text += "<b/>";
    return text + "</a>";
}

// A compressed document costs in proportion to its compressed size: a few
// kilobytes that inflate to more nodes or more text than its budget are
// refused with the loader's errors, the item kept; the same text plain is
// read (it is never smaller than its nodes).
TEST(YXMLCompressed, AReadCostsInProportionToTheCompressedSize)
{
    // What a node costs in memory, roughly (the item, its list link and pool
    // slot): the budget keeps a document within about 50 times its size, or
    // within the floor for small inputs.
    constexpr int64_t kNodeBytes = 200;
    for (const int64_t size : {int64_t(489) << 10, int64_t(1536) << 10, int64_t(16) << 20})
    {
        const YXMLCompressedBudget budget = YXMLCompressedBudget::For(size);
        // 50 bytes of memory per input byte at 200 per node is one node for every 4 input bytes:
        // 16 MiB may hold at most 4194304 nodes, unless the floor is higher.
        EXPECT_LE(budget.nodes * kNodeBytes, std::max<int64_t>(50 * size, YXMLCompressedBudget::kMinNodes * kNodeBytes))
            << size;
        EXPECT_LE(budget.inflatedSize, std::max<int64_t>(32 * size, YXMLCompressedBudget::kMinInflatedSize)) << size;
    }

    // With the root this is one node more than the floor.
    const std::string nodes = ManyEmptyElements(YXMLCompressedBudget::kMinNodes);
    // Two bytes over the size floor, and a single tag that is never finished, so the text holds no
    // complete element and the size is what gets refused.
    std::string text(size_t(YXMLCompressedBudget::kMinInflatedSize) + 2, ' ');
    text.front() = '<';
    text.back() = 'a';
    const struct
    {
        const std::string* document;
        const char* error;
    } cases[] = {{&nodes, kXMLNodesError}, {&text, "Uncompressed data is too large."}};
    for (const auto& c : cases)
    {
        const std::string packed = Deflated(*c.document);
        // Both inputs must pack below 256 KiB, otherwise the case would not show a small input
        // being refused for what it inflates to.
        ASSERT_LT(packed.size(), size_t(1) << 18);
        YMemoryStream stream;
        SetBytes(stream, packed);
        YXMLItem loaded("kept");
        const Thrown thrown = ThrownBy([&] { loaded.LoadCompressedOrPlain(stream); });
        EXPECT_NE(thrown.message.find(c.error), std::string::npos) << thrown.message;
        EXPECT_EQ(DescribeTree(loaded), "kept");
    }
    YMemoryStream plain;
    SetBytes(plain, nodes);
    YXMLItem loaded;
    loaded.LoadCompressedOrPlain(plain);
    EXPECT_EQ(loaded.SubItems().Count(), YXMLCompressedBudget::kMinNodes);
}

// What the compressed writer writes loads again: a tree that packs too well
// for the reader's budget is written as plain text, an ordinary one deflated.
TEST(YXMLCompressed, ATreeThatPacksTooWellIsWrittenPlain)
{
    YXMLItem tree("a");
    for (int32_t i = 0; i < YXMLCompressedBudget::kMinNodes; ++i)
        tree.AddSubItem("b");
    YMemoryStream written;
    tree.SaveCompressed(written, "utf-8");
    const std::string bytes = BytesOf(written);
    EXPECT_EQ(bytes.substr(0, 5), "<?xml");
    written.Seek(0, YStream::kSeekFromStart);
    YXMLItem loaded;
    loaded.LoadCompressedOrPlain(written);
    EXPECT_EQ(loaded.SubItems().Count(), YXMLCompressedBudget::kMinNodes);

    YXMLItem small("a");
    for (int32_t i = 0; i < 1000; ++i)
        small.AddSubItem("b");
    YMemoryStream deflated;
    small.SaveCompressed(deflated, "utf-8");
    EXPECT_EQ(uint8_t(BytesOf(deflated)[0]), 0x78); // the zlib header
}

// A writer that keeps its last text hands back SaveCompressed's bytes for
// every save: the same text again, a changed one (never the kept bytes), the
// first one back, a tree written plain for the reader's budget, and a text
// too long to keep.
TEST(YXMLCompressed, AWriterWritesWhatSaveCompressedWritesForEverySave)
{
    YXMLItem sample;
    BuildSample(sample);
    YXMLItem changed;
    BuildSample(changed);
    // Only one digit differs from the sample, so both texts have the same length, and a writer
    // that compared lengths alone would hand back the wrong bytes.
    changed.SetAttribute("version", "3");
    YXMLItem flood("a");
    for (int32_t i = 0; i < YXMLCompressedBudget::kMinNodes; ++i)
        flood.AddSubItem("b");
    YXMLItem longText("a");
    // The text alone reaches the limit, so the declaration and tags around it push the document
    // past it.
    longText.SetText(YString::CopyText(std::string(YCompressedXMLWriter::kMaxKeptText, 'x').c_str()));
    YCompressedXMLWriter writer;
    int32_t step = 0;
    for (const YXMLItem* item :
         {&sample, &sample, &changed, &sample, &flood, &flood, &changed, &longText, &longText, &changed})
    {
        YMemoryStream expected;
        item->SaveCompressed(expected, "utf-8");
        YMemoryStream written;
        // The writer must add its bytes at the stream's current position, whether they are kept or
        // new, and leave what comes before untouched.
        written.Write("head", 4);
        writer.Save(*item, written, "utf-8");
        EXPECT_EQ(BytesOf(written), "head" + BytesOf(expected)) << "save " << step;
        ++step;
    }
}

// Adds nothing to its base; it gives the file cases a suite name of their own.
class YXMLFileTest : public TempFolderTest
{
};

TEST_F(YXMLFileTest, SavingReplacesTheFileOnlyWhenComplete)
{
    YXMLItem good("settings");
    good.SetAttribute("version", "1");
    good.SaveToFile(YPath("s.xml"), false, "utf-8");
    EXPECT_EQ(ReadFile("s.xml"), kDeclaration + "<settings version=\"1\"/>\n");

    YXMLItem bad("settings");
    // A valid element comes first, so the save fails with output already produced, the situation
    // in which writing straight to the target would have destroyed it.
    bad.AddSubItem("ok");
    bad.AddSubItem("");
    EXPECT_EQ(ThrownBy([&] { bad.SaveToFile(YPath("s.xml"), false, "utf-8"); }).message,
              "XML entity cannot have empty name.");
    EXPECT_EQ(ThrownBy([&] { bad.SaveCompressedToFile(YPath("s.xml"), "utf-8"); }).message,
              "XML entity cannot have empty name.");
    EXPECT_EQ(ReadFile("s.xml"), kDeclaration + "<settings version=\"1\"/>\n");
    // Has to be counted before c.bin is saved below, while s.xml is the only file expected in the
    // folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1); // no temporary left behind

    good.SaveCompressedToFile(YPath("c.bin"), "utf-8");
    YXMLItem loaded;
    loaded.LoadFromFile(YPath("s.xml"));
    EXPECT_EQ(DescribeTree(loaded), "settings[version=1]");
    YFileStream file(YPath("c.bin"), YFileStream::kRead);
    YXMLItem fromCompressed;
    fromCompressed.LoadCompressedOrPlain(file);
    EXPECT_EQ(DescribeTree(fromCompressed), "settings[version=1]");
}
} // namespace
