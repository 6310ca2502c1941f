// Loading XML items: what the tolerant grammar makes of real-world snippets,
// its errors, encodings and the fixtures in tests/data/xml/.
#include <gtest/gtest.h>

#include <string>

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

TEST(YXMLLoad, MissingFileFailsToOpen)
{
    YXMLItem item;
    EXPECT_EQ(ThrownBy([&] { item.LoadFromFile(YString::FromUTF8Text(XMLFixturePath("missing.xml").c_str())); }).code,
              257);
}
} // namespace
