// Loading XML items: what the tolerant grammar makes of real-world snippets,
// its errors, encodings and the fixtures in tests/data/xml/.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/platform/YXMLParser.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    return text;
}

TEST(YXMLLoad, SnippetsLoadAsTheirTrees)
{
    struct Case
    {
        const char* input;
        const char* tree;
    };
    const Case cases[] = {
        {"<a>two\n\t\twords</a>", "a{two words}"},
        {"<a>  runs   of    spaces </a>", "a{runs of spaces}"},
        {"<a> before <b/> between <c>inner</c> after </a>", "a{before between after}(b c{inner})"},
        {"<a v=\"  keeps \t spaces \"/>", "a[v=  keeps \t spaces ]"},
        {"<a v=\"first\nsecond\"/>", "a[v=firstsecond]"},
        {"<a v=\"x&#10;y\" w=\"&AMP;&lt;&amplifier\"/>", "a[v=x\ny w=&<&amplifier]"},
        {"<a v='quoted'/>", "a[v='quoted']"},
        {"<Root><Item/></ROOT>", "Root(Item)"},
        {"<a b=\"1\"/><next/>", "a[b=1]"},
        {"<a><b one=\"1\"/><c/></a>", "a(b[one=1] c)"},
        {"<a>&#10;  text&#10;</a>", "a{text}"},
        {"<a><![CDATA[   two    words   ]]></a>", "a{two words}"},
        {"<a><![CDATA[&amp;]]></a>", "a{&amp;}"},
        {"<!-- lead --><?xml version=\"1.0\"?><!DOCTYPE a><a><!-- in --></a>", "a"},
        {"<a>kept</a> trailing text <b>", "a{kept}"},
        {"<a><b>cut off", "a(b{cut off})"},
        {"<a x=\"1\" X=\"2\"/>", "a[x=1 X=2]"},
        // A declaration closed like an element holds nothing open.
        {"<a><?odd x=\"1\"/><b/></a>", "a(b)"},
        // Written twice: the later value only, so a saved copy reads back the same.
        {"<a v=\"1\" w=\"0\" V=\"2\" v=\"3\"/>", "a[V=2 v=3 w=0]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ParsedTree(c.input), c.tree);
    }
}

TEST(YXMLLoad, BadDocumentsFailWithTheirErrors)
{
    struct Case
    {
        std::string input;
        std::string message;
        int32_t code;
    };
    const Case cases[] = {
        {"<a></b>", "Invalid file contents. Invalid closing element name.", 256},
        {"</a>", "Invalid file contents. Invalid closing element name.", 256},
        {"text <a/>", "Text outside of any element.", 0},
        {"<![CDATA[x]]><a/>", "Text outside of any element.", 0},
        {"<?xml version=\"1.0\"?>", "The XML does not contain any elements.", 0},
        {"<?xml encoding=\"klingon\"?><a/>", "No codec found for encoding klingon.", 0},
        {"<a v='two words'/>", "Invalid file contents. Invalid character found where attribute expected.", 256},
        {"<a", "Invalid file contents. Invalid character found where attribute expected.", 256},
        {"<a></a", "Invalid file contents. Invalid closing element syntax.", 256},
        {Nested(YLibraryInternals::YXMLParser::kMaxDepth + 1), "Invalid file contents. Elements are nested too deeply.",
         256},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input.substr(0, 40));
        YXMLItem item;
        const Thrown thrown = ThrownBy([&] { LoadBytes(item, c.input); });
        EXPECT_EQ(thrown.message, c.message);
        EXPECT_EQ(thrown.code, c.code);
    }
    YXMLItem deep;
    EXPECT_TRUE(LoadBytes(deep, Nested(YLibraryInternals::YXMLParser::kMaxDepth)));
}

TEST(YXMLLoad, EmptyInputAndDeclarationOnly)
{
    YXMLItem item("kept");
    item.SetAttribute("old", "1");
    EXPECT_FALSE(LoadBytes(item, ""));
    EXPECT_EQ(DescribeTree(item), "kept"); // cleared, the name stays

    item.SetAttribute("old", "1");
    EXPECT_TRUE(LoadBytes(item, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"));
    EXPECT_EQ(DescribeTree(item), "kept");
}

TEST(YXMLLoad, AFailedLoadKeepsWhatTheItemHeld)
{
    YXMLItem item;
    ASSERT_TRUE(LoadBytes(item, "<settings gain=\"1\"><band/>text</settings>"));
    const std::string before = DescribeTree(item);
    EXPECT_NE(ThrownBy([&] { LoadBytes(item, "<other x=\"2\"><band></other>"); }).code, -1);
    EXPECT_EQ(DescribeTree(item), before);
    ASSERT_EQ(item.SubItems().Count(), 1);
    EXPECT_EQ(item.SubItems()[0]->GetParent(), &item);
}

TEST(YXMLLoad, AReaderThatAsksForAClosedRootRefusesADocumentCutShort)
{
    const std::string cut[] = {"<a><b>cut off", "<a><b/>", "<a>\n<b x=\"1\"/>\n<c>\n</c>\n",
                               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n\t<b v=\"\xC3\xA9\"/>\n"};
    for (const std::string& input : cut)
    {
        SCOPED_TRACE(input);
        YXMLItem item;
        ASSERT_TRUE(LoadBytes(item, "<kept v=\"1\"><old/></kept>"));
        const Thrown thrown = ThrownBy([&] { LoadBytes(item, input, YXMLRootEnd::MustClose); });
        EXPECT_EQ(thrown.message, "Invalid file contents. The document ends before its root element is closed.");
        EXPECT_EQ(thrown.code, 256);
        EXPECT_EQ(DescribeTree(item), "kept[v=1](old)");
        YXMLItem tolerant;
        EXPECT_TRUE(LoadBytes(tolerant, input)) << "other readers keep what was read";
        EXPECT_EQ(tolerant.GetName().ToStdString(), "a");
    }
    for (const char* whole : {"<a/>", "<a><b/></a>\n", "<a>\n<b/>\n</a> trailing <c>"})
    {
        YXMLItem item;
        EXPECT_TRUE(LoadBytes(item, whole, YXMLRootEnd::MustClose)) << whole;
        EXPECT_EQ(item.GetName().ToStdString(), "a") << whole;
    }
}

TEST(YXMLLoad, FixtureWithCommentsCDATAEntitiesAndDeclarations)
{
    YXMLItem item;
    EXPECT_TRUE(item.LoadFromFile(YString::FromUTF8Text(XMLFixturePath("preset.xml").c_str())));
    EXPECT_EQ(DescribeTree(item), "preset[info=line one\nline two name=Wide & Warm version='2']"
                                  "(band[frequency=440 gain=-3.5] band[frequency=1000 gain=1.5] "
                                  "notes{Keep the low end mono <below> 120 Hz <tight> &amplifier} empty)");
    ASSERT_EQ(item.SubItems().Count(), 4);
    EXPECT_EQ(item.SubItems()[2]->GetParent(), &item);
}

TEST(YXMLLoad, DeclaredEncodingAppliesFromTheNextLine)
{
    YXMLItem latin;
    EXPECT_TRUE(latin.LoadFromFile(YString::FromUTF8Text(XMLFixturePath("latin1.xml").c_str())));
    EXPECT_EQ(DescribeTree(latin), "menu[item=Café]{À la carte}");

    // On the declaration's own line the bytes are still read as UTF-8.
    YXMLItem sameLine;
    LoadBytes(sameLine, "<?xml encoding=\"ISO-8859-1\"?><a v=\"\xC3\xA9\"/>\n<b/>");
    EXPECT_EQ(DescribeTree(sameLine), "a[v=é]");

    YXMLItem marked;
    EXPECT_TRUE(marked.LoadFromFile(YString::FromUTF8Text(XMLFixturePath("bom.xml").c_str())));
    EXPECT_EQ(DescribeTree(marked), "a{x}"); // the byte-order mark is no text
}

// A start tag of the attributes written as name="value", each on its own
// line; a value broken over two lines first makes the general parser read it
// (the byte path takes values on one line only).
std::string TagOf(const std::vector<std::pair<std::string, std::string>>& attributes, bool generalParser)
{
    std::string tag = generalParser ? "<a first=\"broken\nvalue\"" : "<a";
    tag.reserve(attributes.size() * 16);
    for (const auto& [name, value] : attributes)
        tag += "\n" + name + "=\"" + value + "\"";
    return tag + "/>";
}

// The name with its letters in upper case where the bits of the variant say.
std::string CaseVariant(const std::string& name, int variant)
{
    std::string spelled = name;
    for (size_t i = 0; i < spelled.size() && i < 31; ++i)
        if (variant & (1 << i))
            spelled[i] = char(spelled[i] - 'a' + 'A');
    return spelled;
}

// Names that differ only in letter case are one name to lookups, and they
// keep their document order; each spelling keeps only its last value. Tags
// of many such names load in time near-linear in their count (these used to
// take minutes).
TEST(YXMLLoad, FloodsOfOneNameInManySpellingsKeepEachSpellingOnce)
{
    constexpr int kSpellings = 100000;
    for (const bool generalParser : {false, true})
    {
        SCOPED_TRACE(generalParser ? "general parser" : "byte path");
        std::vector<std::pair<std::string, std::string>> written;
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < kSpellings; ++i)
                written.emplace_back(CaseVariant("abcdefghijklmnopq", i), std::to_string(round * kSpellings + i));
        YXMLItem item;
        ASSERT_TRUE(LoadBytes(item, TagOf(written, generalParser)));
        const YAttributeList& attributes = item.Attributes();
        ASSERT_EQ(attributes.Count(), kSpellings + (generalParser ? 1 : 0));
        bool inOrder = true;
        for (int k = 0; k < kSpellings && inOrder; ++k)
        {
            const int i = k; // in document order
            inOrder = attributes[k]->name.ToStdString() == CaseVariant("abcdefghijklmnopq", i) &&
                      attributes[k]->value.ToStdString() == std::to_string(kSpellings + i);
        }
        EXPECT_TRUE(inOrder);
        if (generalParser)
        {
            EXPECT_EQ(attributes[kSpellings]->value, "brokenvalue");
        }
    }
}

TEST(YXMLLoad, AMillionRepeatsOfOneAttributeLoadAsOne)
{
    std::string tag = "<a";
    tag.reserve(12000000);
    for (int i = 0; i < 1000000; ++i)
        tag += " a=\"" + std::to_string(i) + "\"";
    tag += "/>";
    YXMLItem item;
    ASSERT_TRUE(LoadBytes(item, tag));
    EXPECT_EQ(DescribeTree(item), "a[a=999999]");
}

// A document read and written again is the same document, also where
// attribute names differ only in letter case: they keep their order, through
// either parser.
TEST(YXMLLoad, NamesDifferingInLetterCaseKeepTheirOrderOnARoundTrip)
{
    for (const char* document : {"<a x=\"1\" X=\"2\" b=\"3\" Xx=\"4\" xX=\"5\" xx=\"6\"/>",
                                 "<a x=\"1\" X=\"2\" b=\"3\" Xx=\"4\" xX=\"5\" xx=\"6\" first=\"broken\nvalue\"/>"})
    {
        SCOPED_TRACE(document);
        YXMLItem item;
        ASSERT_TRUE(LoadBytes(item, document));
        std::vector<std::string> names;
        for (const YAttribute* attribute : item.Attributes())
            names.push_back(attribute->name.ToStdString());
        const std::vector<std::string> expected{"b", "first", "x", "X", "Xx", "xX", "xx"};
        std::vector<std::string> present;
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(present),
                     [&](const std::string& name)
                     { return std::find(names.begin(), names.end(), name) != names.end(); });
        EXPECT_EQ(names, present);
        const std::string saved = SavedBytes(item, true);
        YXMLItem again;
        ASSERT_TRUE(LoadBytes(again, saved));
        EXPECT_EQ(SavedBytes(again, true), saved);
    }
}

// A document of more elements and attributes than the bound is refused
// (however small its bytes inflate from), and the item keeps what it held:
// elements through the byte path, attributes through the general parser.
TEST(YXMLLoad, DocumentsOverTheNodeBoundAreRefused)
{
    std::string elements = "<a>";
    elements.reserve(size_t(kMaxXMLNodes) * 4 + 16);
    for (int32_t i = 0; i < kMaxXMLNodes; ++i)
        elements += "<b/>";
    elements += "</a>";
    std::string attributes = "<a first=\"broken\nvalue\"";
    attributes.reserve(size_t(kMaxXMLNodes) * 6 + 32);
    for (int32_t i = 0; i < kMaxXMLNodes; ++i)
        attributes += " b=\"\"";
    attributes += "/>";
    for (const std::string* document : {&elements, &attributes})
    {
        YXMLItem item;
        ASSERT_TRUE(LoadBytes(item, "<kept v=\"1\"/>"));
        const Thrown thrown = ThrownBy([&] { LoadBytes(item, *document); });
        EXPECT_NE(thrown.message.find(kXMLNodesError), std::string::npos) << thrown.message;
        EXPECT_EQ(DescribeTree(item), "kept[v=1]");
    }
}

// The writers refuse what the loader would refuse, before writing a byte:
// a tree at the bound (with the declaration the save writes) saves and loads
// again; one attribute more is refused.
TEST(YXMLLoad, TreesOverTheNodeBoundAreNotSaved)
{
    constexpr int32_t kDeclarationAndRoot = 4;
    YXMLItem item("a");
    for (int32_t i = 0; i < kMaxXMLNodes - kDeclarationAndRoot; ++i)
        item.AddSubItem("b");
    YMemoryStream saved;
    item.Save(saved, true, "utf-8");
    saved.Seek(0, YStream::kSeekFromStart);
    YXMLItem again;
    ASSERT_TRUE(again.Load(saved));
    EXPECT_EQ(again.SubItems().Count(), kMaxXMLNodes - kDeclarationAndRoot);

    item.SetAttribute("one", "more");
    YMemoryStream refused;
    const Thrown thrown = ThrownBy([&] { item.Save(refused, false, "utf-8"); });
    EXPECT_NE(thrown.message.find(kXMLNodesError), std::string::npos) << thrown.message;
    EXPECT_EQ(refused.GetSize(), 0);
}

TEST(YXMLLoad, MissingFileFailsToOpen)
{
    YXMLItem item;
    EXPECT_EQ(ThrownBy([&] { item.LoadFromFile(YString::FromUTF8Text(XMLFixturePath("missing.xml").c_str())); }).code,
              257);
}
} // namespace
