// The XML loader's byte path against its general parser: for every kind of
// input (the forms the byte path takes, the ones it leaves to the general
// parser and the broken ones) both give the same tree to the last detail, the
// same error and the same reads of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YXMLParser.h"
#include "tests/framework/platform/XMLTestSupport.h"

namespace
{
// Hands out at most a few hundred bytes a read and records every read.
class RecordingStream final : public YStream
{
public:
    explicit RecordingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    int32_t Read(void* target, int32_t count) override
    {
        const size_t left = bytes_.size() - position_;
        const size_t n = std::min({size_t(count), size_t(300), left});
        std::memcpy(target, bytes_.data() + position_, n);
        position_ += n;
        reads.push_back(int32_t(n));
        return int32_t(n);
    }
    std::vector<int32_t> reads;

private:
    std::string bytes_;
    size_t position_ = 0;
};

// The tree with its attributes in stored order; walks without a call per
// level, as the documents nest 10,000 deep.
std::string ExactTree(const YXMLItem& root)
{
    std::string out;
    // Each open item and how many of its sub-items are written (−1: none
    // of it yet).
    std::vector<std::pair<const YXMLItem*, int32_t>> path{{&root, -1}};
    while (!path.empty())
    {
        const YXMLItem& item = *path.back().first;
        int32_t& next = path.back().second;
        if (next < 0)
        {
            out += item.GetName().ToStdString() + "[";
            for (const YAttribute* attribute : item.Attributes())
                out += attribute->name.ToStdString() + "=" + attribute->value.ToStdString() + ";";
            out += "]{" + item.GetText().ToStdString() + "}(";
            next = 0;
        }
        if (next < item.SubItems().Count())
        {
            const YXMLItem* subitem = item.SubItems()[next++];
            path.push_back({subitem, -1});
            continue;
        }
        out += ")";
        path.pop_back();
        if (!path.empty())
            out += " ";
    }
    return out;
}

struct Outcome
{
    std::string result; // the return value and tree, or the error
    std::vector<int32_t> reads;
};

Outcome LoadThrough(const std::string& bytes, bool bytePath)
{
    Outcome outcome;
    RecordingStream stream(bytes);
    YXMLItem item("before");
    item.SetAttribute("kept", "until a load succeeds");
    try
    {
        const bool parsed = YLibraryInternals::YXMLParser::Load(item, stream, bytePath);
        outcome.result = (parsed ? "parsed " : "no markup ") + ExactTree(item);
    }
    catch (const YException& e)
    {
        outcome.result = "error " + e.GetMessage().ToStdString() + " / " + ExactTree(item);
    }
    outcome.reads = stream.reads;
    return outcome;
}

std::string BalancedNesting(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<n>";
    for (int i = 0; i < levels; ++i)
        text += "</n>";
    return text;
}

TEST(XMLBytePath, GivesWhatTheGeneralParserGives)
{
    const std::string longLine = "<p a=\"" + std::string(1500, 'v') + "\" b=\"x\"/>";
    std::vector<std::string> documents = {
        // Forms the byte path takes.
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings version=\"8.10\">\n\t<preset name=\"One &amp; "
        "two\" id=\"1\" Mode=\"comb\" mode=\"x\" id=\"2\">\n\t\t<band q=\"0.5\" frequency=\"20\"/>\n\t\t<note>\n\t\t\t"
        "A text  with\tspaces &lt;soft&gt; &AMP; &Quot;q&quot; &apos;a&apos; &#10;\n\t\t\tand a second line\n\t\t"
        "</note>\n\t</preset>\n</settings>\n",
        "<a>  x  <b/>  y  </a>",
        "<a> &#10;lead and trail&#10; </a>",
        "< a  b = \"1\" ></ a >",
        "<a b=\"\" c=\"&amp\" d=\"&amplifier;\" e=\"&#10\"/>",
        "<a b=\"&&amp;;&;&#10;&LT;&lt\" c=\"x&amp;\" d=\"&apos;&APOS;&quot\"/>",
        "<A><b></B></a>",
        "\n\n  <a/>",
        "<a/>trailing words",
        "<a/>" + std::string(3000, 'x'),
        "<a>\n" + longLine + "\n" + longLine + "\n</a>\n<after/>",
        "<?xml version=\"1.0\" encoding=\"UTF8\"?><a/>",
        "<?xml version=\"1.0\"?><?other?><a/>",
        "<r v17=\"a\" v16=\"a\" v15=\"a\" v14=\"a\" v13=\"a\" v12=\"a\" v11=\"a\" v10=\"a\" v9=\"a\" v8=\"a\" v7=\"a\" "
        "v6=\"a\" v5=\"a\" v4=\"a\" v3=\"a\" v2=\"a\" v1=\"a\" v1=\"b\"/>",
        BalancedNesting(10000),
        // First letters that rise only with letter case ignored, or not at all.
        "<r><a A=\"1\" b=\"2\" C=\"3\" d=\"4\"/><b Z=\"1\" _=\"2\" a=\"3\"/></r>",
        "<a _=\"1\" z=\"2\" Zed=\"3\" zed=\"4\"/>",
        // Texts made again from the same bytes: a value keeps its spaces where
        // element text collapses them, and a shared text joined with more
        // text changes only its own element.
        "<r><a v=\"x  &amp;  y\">x  &amp;  y</a><a v=\"x  &amp;  y\">x  &amp;  y</a></r>",
        "<r><a>same &amp; text</a><a>same &amp; text<b/>more</a><a>same &amp; text</a></r>",
        "<r><a v=\"" + std::string(40, 'p') + "\" w=\"" + std::string(40, 'p') + "\">" + std::string(40, 'p') +
            "</a></r>",
        // Forms left to the general parser.
        "<a b=\"line one\nline two\"/>",
        "<a b=1 c='2'/>",
        "<a>\r\n<b/>\r\n</a>\r\n",
        "<a>caf\xC3\xA9</a>",
        "\xEF\xBB\xBF<a/>",
        "<a><!-- a comment --><![CDATA[ <raw> ]]><!DOCTYPE x></a>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9</a>",
        "<?xml version=\"1.0\" encoding=\"nonsense\"?><a/>",
        "<?xml version=\"1.0\"><a/>",
        "<?x/><a/>",
        "<a ?>",
        "<a>\0<b/></a>",
        "<a>text<",
        std::string("<a>") + std::string(400, ' ') + "</a>" + std::string(1, '\0') + std::string(1000, 'x'),
        "<a>" + std::string(400, ' ') + "</a>\xE9" + std::string(1000, 'x'),
        // Broken documents.
        "",
        "   ",
        "<",
        "<a",
        "<a b>",
        "<a b=>",
        "<a b=\"1\"",
        "<a/ >",
        "</a>",
        "<>",
        "<a>",
        "<a></b>",
        "text<a/>",
        "<?xml version=\"1.0\"?>",
        "<a><b></a>",
        BalancedNesting(10001),
    };
    // Entities and runs of spaces at every place of a sixteen-byte block,
    // and a refused byte a few complete lines on.
    for (int at = 0; at < 18; ++at)
    {
        const std::string lead(size_t(at), 'w');
        documents.push_back("<a b=\"" + lead + "&amp;" + lead + "\">" + lead + "&lt;x" + lead + "  \n\t y " + lead +
                            " z</a>");
        documents.push_back("<a>" + lead + " " + std::string(20, 'v') + "  " + std::string(20, 'v') + " \t" + lead +
                            "</a>");
    }
    // A text over many lines and past several reads, entities and runs of
    // spaces at its line ends, and one that meets a refused byte lines on.
    std::string manyLines = "<a>";
    for (int line = 0; line < 60; ++line)
        manyLines += " w" + std::to_string(line) + " &amp;" + std::string(size_t(line % 7), ' ') + "\n\t";
    documents.push_back(manyLines + "&lt;end</a>");
    documents.push_back("<a>one &amp;\n two \n\n caf\xC3\xA9</a>");
    documents.push_back("<a>\n<b x=\"1\"/>\n<c>t</c>\n<c>\xC3\xA9</c>\n</a>");
    documents.push_back("<a/>\n<b/>\n\xE9");
    // An empty element at the deepest level allowed, and one level deeper.
    for (const int levels : {kMaxXMLDepth - 1, kMaxXMLDepth})
    {
        const std::string nesting = BalancedNesting(levels);
        const size_t inside = size_t(levels) * std::strlen("<n>");
        documents.push_back(nesting.substr(0, inside) + "<e a=\"1\"/>" + nesting.substr(inside));
    }
    for (size_t i = 0; i < documents.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "document " << i << ": " << documents[i].substr(0, 80));
        const Outcome general = LoadThrough(documents[i], false);
        const Outcome bytes = LoadThrough(documents[i], true);
        EXPECT_EQ(bytes.result, general.result);
        EXPECT_EQ(bytes.reads, general.reads);
    }
}

TEST(XMLBytePath, LoadStopsReadingWhereTheGeneralParserStops)
{
    // The root closes in the first chunk: the data after it stays unread.
    std::string bytes = "<a/>\n";
    bytes += std::string(5000, 'z');
    const Outcome outcome = LoadThrough(bytes, true);
    EXPECT_EQ(outcome.result, "parsed a[]{}()");
    EXPECT_EQ(outcome.reads, std::vector<int32_t>{300});
}

TEST(XMLBytePath, NamesPastTheKeptNamesLoadAsAnyOther)
{
    // Loaded names are kept for the process up to a bound: far more distinct
    // names than it holds, short, middling and long ones, each met again in
    // a closing tag and in a later element, load as the general parser loads
    // them, before the bound and past it.
    std::string document = "<root>";
    for (int i = 0; i < 1500; ++i)
    {
        const std::string name = "n" + std::to_string(i) + std::string(size_t(i % 90), 'x');
        document += "<" + name + " " + name + "=\"1\" a" + std::to_string(i) + "=\"2\">t</" + name + ">\n";
        if (i % 3 == 0)
            document += "<" + name + "/>\n";
    }
    document += "</root>";
    const Outcome general = LoadThrough(document, false);
    const Outcome bytes = LoadThrough(document, true);
    EXPECT_EQ(bytes.result, general.result);
    EXPECT_EQ(bytes.reads, general.reads);
    EXPECT_EQ(bytes.result.rfind("parsed root", 0), 0u);
}
TEST(XMLBytePath, NamesOfEarlierDocumentsStandForNoOtherName)
{
    // The parser keeps the names it met from one document to the next: a
    // later document's names that differ from earlier ones only where a
    // name's place in the cache is not decided (middling letters of long
    // names, the case of a letter, the last of sixteen bytes) load as written, and
    // the first document loads as before.
    const auto document = [](char variant)
    {
        const std::string v(1, variant);
        const std::string longName = "aa" + v + "aaaaaaaMaaaaaaaaaaz";       // 22 bytes
        const std::string longerName = "b" + std::string(40, 'q') + v + "b"; // 43 bytes
        const std::string shortName = "Ab" + v;
        const std::string sixteen = "abcdefghijklmno" + v;
        const std::string tooLongToKeep = std::string(70, 'k') + v;
        std::string text = "<" + longName + " " + shortName + "=\"1\" " + sixteen + "=\"2\">";
        for (const std::string& name : {longerName, tooLongToKeep, shortName})
            text += "<" + name + " " + longName + "=\"3\">x</" + name + ">";
        return text + "</" + longName + ">";
    };
    for (const char variant : {'a', 'b', 'a', 'B', 'c', 'a'})
    {
        SCOPED_TRACE(variant);
        const std::string text = document(variant);
        const Outcome general = LoadThrough(text, false);
        EXPECT_EQ(LoadThrough(text, true).result, general.result);
        EXPECT_NE(general.result.find(std::string(" Ab") + variant + "["), std::string::npos) << general.result;
    }
}

} // namespace
