// The XML writer's line gathering and the parser's shared names against
// plainer ways of doing the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/TextWriter.h"
#include "framework/platform/XMLEntitySet.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Texts that meet the edges of the writer's gathered lines: non-ASCII,
// surrogates (paired and not) at both ends, a 0 unit, 8-bit bytes that widen,
// and lengths beyond one gathered line.
void BuildTrickyTree(YXMLItem& root)
{
    root.SetName(W(u"r\u00E9glages"));
    root.SetAttribute("plain", "value");
    root.SetAttribute(W(u"\U0001F3B5"), W(u"\xDC00starts low, ends high\xD83C"));
    YString withZero = W(u"zero");
    withZero.AppendChar(0);
    withZero.AppendText("inside");
    root.SetAttribute("zero", withZero);
    root.SetAttribute("wide", "\xE9t\xE9"); // borrowed bytes widen to U+FFE9
    YString longValue;
    for (int i = 0; i < 300; ++i)
        longValue.AppendChar(YChar(i % 50 == 49 ? 0x20AC : 'a' + i % 26));
    root.SetAttribute("long", longValue);

    YXMLItem* child = root.AddSubItem("b\xE9nd");
    child->SetText(W(u"\xD83C\xDFB5 first words of a text that is long enough to be cut into lines, "
                     u"then \u20AC and more words & <marks> until the end \xD83C"));
    YString longText;
    for (int i = 0; i < 700; ++i)
        longText.AppendChar(YChar('A' + i % 26));
    root.AddSubItem("long")->SetText(longText);
    YXMLItem* deep = &root;
    for (int level = 0; level < 40; ++level)
        deep = deep->AddSubItem(level % 2 ? "odd" : W(u"\u00E9ven"));
    deep->SetText("the deepest text");
}

// The text of a document saved as UTF-16 (which writes units as they are),
// without its byte-order mark and declaration line.
YString SavedBodyText(const YXMLItem& item, bool compact)
{
    const std::string bytes = SavedBytes(item, compact, "utf-16");
    YString text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.AppendChar(YChar(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    const int firstLineEnd = text.FindChar(u'\n');
    return text.SubString(firstLineEnd + 1, text.Length());
}

TEST(XMLWriterLines, BytesEqualTheWholeDocumentWrittenAtOnce)
{
    YXMLItem root;
    BuildTrickyTree(root);
    for (const char* encoding : {"utf-8", "windows-1252", ""})
        for (const bool compact : {false, true})
        {
            YMemoryStream whole;
            TextWriter writer;
            TextWriterOpen(writer, whole, encoding);
            writer.codec->WriteText(writer.buffer, SavedBodyText(root, compact));
            CloseBufferedWriter(writer);
            const std::string expected =
                std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n" + BytesOf(whole);
            EXPECT_EQ(SavedBytes(root, compact, encoding), expected) << encoding << (compact ? " compact" : "");
        }
}

// Records the size of every write it is given.
class WriteSizeStream final : public YMemoryStream
{
public:
    void Write(const void* bytes, int32_t count) override
    {
        sizes.push_back(count);
        YMemoryStream::Write(bytes, count);
    }
    std::vector<int32_t> sizes;
};

TEST(XMLWriterLines, TheStreamGetsWholeBuffersButTheLast)
{
    // The buffer is written out only when a byte finds it full, whichever
    // way a piece reaches it (whole tags, escaped values, cut text lines,
    // pieces through the codec).
    YXMLItem root;
    BuildTrickyTree(root);
    for (int i = 0; i < 300; ++i)
    {
        YXMLItem* item = root.AddSubItem("preset");
        item->SetAttribute("name", YString::Printf("Preset %d & <%d>", i, i * 7));
        item->SetAttribute("value", YString::FromInteger(i * 12345));
        if (i % 4 == 0)
            item->SetText(YString::Printf("note %d with words & marks <b> long enough to be cut into lines at a "
                                          "space after sixty characters",
                                          i));
    }
    for (const bool compact : {false, true})
    {
        WriteSizeStream stream;
        root.Save(stream, compact, "utf-8");
        ASSERT_GT(stream.sizes.size(), 10u);
        for (size_t i = 0; i + 1 < stream.sizes.size(); ++i)
            EXPECT_EQ(stream.sizes[i], 1024) << "write " << i << (compact ? " compact" : "");
    }
}

// The UTF-8 bytes of the document when its body goes to the codec at once.
std::string WholeDocumentBytes(const YXMLItem& item, bool compact)
{
    YMemoryStream whole;
    TextWriter writer;
    TextWriterOpen(writer, whole, "utf-8");
    writer.codec->WriteText(writer.buffer, SavedBodyText(item, compact));
    CloseBufferedWriter(writer);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + BytesOf(whole);
}

TEST(XMLWriterLines, ARunOfPlainCharactersStoppedAtAnyPointWritesAsTheWholeDocument)
{
    // The writer scans ASCII a block at a time (8 units, 16 borrowed bytes),
    // the last block overlapping the one before. One character stops the
    // run at every offset of texts of every length up to past a line cut:
    // in names, attribute values and texts, owned and borrowed.
    const YChar stops[] = {u'&', u'<', u'"', u'\n', u' ', 0x7F, 0xE9, 0x20AC, 0xD83C, 0};
    constexpr int kLongest = 80;
    for (const YChar stop : stops)
    {
        SCOPED_TRACE(int(stop));
        std::vector<std::unique_ptr<std::string>> borrowed; // outlive the tree
        YXMLItem root("root");
        for (int length = 1; length <= kLongest; ++length)
            for (int at = 0; at < length; ++at)
            {
                YString owned;
                std::string bytes;
                for (int i = 0; i < length; ++i)
                {
                    const YChar c = i == at ? stop : YChar('a' + i % 26);
                    owned.AppendChar(c);
                    bytes += char(c); // 0xE9 widens to U+FFE9; the others stay one byte too
                }
                YXMLItem* item = root.AddSubItem(owned);
                item->SetAttribute("v", owned);
                item->SetText(owned);
                if (stop == 0 || stop > 0xFF)
                    continue; // no 8-bit form
                borrowed.push_back(std::make_unique<std::string>(bytes));
                const YString text = YString::BorrowText(borrowed.back()->c_str());
                ASSERT_TRUE(text.IsBorrowed());
                item = root.AddSubItem(text);
                item->SetAttribute("v", text);
                item->SetText(text);
            }
        for (const bool compact : {false, true})
        {
            // The documents are long: only the first difference is shown.
            const std::string saved = SavedBytes(root, compact);
            const std::string expected = WholeDocumentBytes(root, compact);
            const size_t at = size_t(std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first -
                                     saved.begin());
            const size_t from = at < 40 ? 0 : at - 40;
            EXPECT_EQ(saved.substr(from, 80), expected.substr(from, 80)) << (compact ? "compact" : "");
        }
    }
}

// The body written with an entity set of its own through the encoding's writer.
std::string WrittenWithEntities(const YXMLItem& item, const XMLEntitySet& entities, const char* encoding)
{
    YMemoryStream stream;
    TextWriter writer;
    TextWriterOpen(writer, stream, encoding);
    item.WriteIndented(writer, entities, 0);
    CloseBufferedWriter(writer);
    return BytesOf(stream);
}

TEST(XMLWriterLines, AnEscapedSpaceIsNoPlaceToCutATextLine)
{
    // UTF-8 is written straight into the buffer, windows-1252 through the
    // codec; for ASCII both give the same bytes.
    const YEntity entities[] = {{u'&', "amp"}, {u' ', "sp"}};
    XMLEntitySet set;
    set.count = 2;
    set.entities = entities;
    BuildXMLEscapeTable(set);
    YXMLItem root("root");
    root.SetText("words & more words that go on well past the sixty characters of a line");
    const std::string viaCodec = WrittenWithEntities(root, set, "windows-1252");
    EXPECT_EQ(viaCodec, "<root>\n\twords&sp;&amp;&sp;more&sp;words&sp;that&sp;go&sp;on&sp;well&sp;past&sp;the&sp;sixty"
                        "&sp;characters&sp;of&sp;a&sp;line\n</root>\n");
    EXPECT_EQ(WrittenWithEntities(root, set, "utf-8"), viaCodec);
}

TEST(XMLWriterLines, AnUnnamedElementFailsAfterTheLinesBeforeIt)
{
    YXMLItem root("root");
    root.AddSubItem("first")->SetAttribute("a", "1");
    root.AddSubItem(YString());
    YMemoryStream stream;
    EXPECT_ANY_THROW(root.Save(stream, false, "utf-8"));
    EXPECT_EQ(BytesOf(stream), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<first a=\"1\"/>\n");
}

TEST(XMLParserNames, ManyDistinctAndRepeatedNamesReadBackAsWritten)
{
    // More names than the parser remembers, names that differ only in case,
    // and names longer than it remembers at all.
    YXMLItem root("root");
    const std::string longName(100, 'n');
    for (int i = 0; i < 600; ++i)
    {
        const std::string name = (i % 3 == 0 ? "Item" : "item") + std::to_string(i % 200);
        YXMLItem* item = root.AddSubItem(YString::CopyText(name.c_str()));
        item->SetAttribute(YString::CopyText(("a" + std::to_string(i % 150)).c_str()), "x");
        item->SetAttribute(YString::CopyText(longName.c_str()), YString::FromInteger(i));
        item->SetAttribute(i % 2 ? "Key" : "key", "k");
    }
    for (const bool compact : {false, true})
        EXPECT_EQ(ParsedTree(SavedBytes(root, compact)), DescribeTree(root));
}

TEST(XMLParserNames, ClosingNamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(ParsedTree("<Band><sub x='1'/></band>"), "Band(sub[x='1'])");
    EXPECT_EQ(ParsedTree("<a><a><a/></A></a>"), "a(a(a))");
}

TEST(XMLAttributeLists, MovingKeepsTheOrderAndEmptiesTheSource)
{
    YAttributeList from;
    YAttributeList to;
    to.Add(std::make_unique<YAttribute>(YAttribute{"first", "0"}));
    for (int i = 0; i < 5; ++i)
        from.Add(std::make_unique<YAttribute>(YAttribute{YString::FromInteger(i), "v"}));
    MoveAttributeList(from, to);
    EXPECT_TRUE(from.IsEmpty());
    ASSERT_EQ(to.Count(), 6);
    EXPECT_EQ(to[0]->name, "first");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(to[i + 1]->name, YString::FromInteger(i));
    EXPECT_EQ(to.Capacity(), 8);
}
} // namespace
