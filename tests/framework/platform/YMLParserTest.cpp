// The markup parser on its own: the input primitives and the reports a
// derived parser receives, fed one text without a reader as the rich-text
// engine does.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/TextReader.h"
#include "framework/platform/XMLEntitySet.h"
#include "framework/platform/YMLParser.h"
#include "framework/platform/YMemoryStream.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Records every report as "<name a=v>", "</name>" or "'text'"; can end the
// parse at a chosen report.
class RecordingParser : public YMLParser
{
public:
    // Reports in the order they arrived, joined without separators.
    std::string log;
    // Number of the report that ends the parse. Each report counts it down and stops at exactly 0,
    // so the default of -1 moves further away from 0 and lets the parse run on.
    int stopAfter = -1;

protected:
    // Attributes are logged for opening reports only. Returning true tells the parser to stop.
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override
    {
        log += closing ? "</" : "<";
        log += name.ToStdString();
        if (!closing)
            for (const YAttribute* attribute : attributes)
                log += " " + attribute->name.ToStdString() + "=" + attribute->value.ToStdString();
        log += ">";
        return --stopAfter == 0;
    }
    bool OnText(const YString& text) override
    {
        log += "'" + text.ToStdString() + "'";
        return --stopAfter == 0;
    }
};

TEST(YMLInput, TextIsCollapsedIntoWordsWithSpacesAtTheEdges)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    // Each run of white space becomes one space, also at the edges, so "  two" keeps a single
    // leading space. The text ends at the stop character or, if there is none, at the end of the
    // input.
    const Case cases[] = {
        {"plain<", "plain"}, {"  two \t\n words  <", " two words "}, {"a<b", "a"},
        {"   <", " "},       {"no stop at all", "no stop at all"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        YMLInput input(YString(c.input));
        EXPECT_EQ(input.ReadTextUntil(u'<'), c.expected);
    }
}

TEST(YMLInput, NamesDelimitersAndSequences)
{
    YMLInput input(YString("  name=\"x\"  other>  --a b]]>c"));
    EXPECT_EQ(input.ReadName(), "name");
    EXPECT_EQ(input.ReadName(), "="); // a delimiter is returned, not consumed
    EXPECT_EQ(input.NextDelimiter(), u'=');
    EXPECT_EQ(input.NextDelimiter(), u'"');
    // The opening quote was taken by the call before; this one reads up to the closing quote and
    // consumes it, so the next call sees the space after it.
    EXPECT_EQ(input.ReadDelimited(u'"', false), "x");
    EXPECT_EQ(input.NextDelimiter(), 0); // 'o' is no delimiter and stays
    EXPECT_EQ(input.ReadName(), "other");
    EXPECT_EQ(input.NextNonSpace(), u'>');
    // The space before the text is skipped, and the closing sequence is consumed but not returned.
    EXPECT_EQ(input.ReadUntilSequence("]]>"), "--a b");
    EXPECT_EQ(input.ReadName(), "c");
    // At the end of the input the primitives return an empty name or 0 instead of throwing.
    EXPECT_EQ(input.ReadName(), "");
    EXPECT_TRUE(input.IsAtEnd());
    EXPECT_EQ(input.NextNonSpace(), 0);
}

TEST(YMLInput, ReaderLinesJoinAsTheirPrimitivesSay)
{
    YMemoryStream stream;
    WriteBytes(stream, Bytes{'"', 'a', '\t', 'b', '\r', '\n', 'c', '"', 'w', '\n', 'x', '<', 'y', ' ', ']', ']'});
    stream.Seek(0, YStream::kSeekFromStart);
    TextReader reader;
    TextReaderOpen(reader, stream, "utf-8", 3);
    YMLInput input(reader);
    EXPECT_EQ(input.NextDelimiter(), u'"');
    EXPECT_EQ(input.ReadDelimited(u'"', false), "a\tbc"); // the line end is dropped
    EXPECT_EQ(input.ReadTextUntil(u'<'), "w x");          // the line end is a space
    // The remaining text ends in "]]" without the final '>', so the sequence never completes. The
    // error comes only after everything has been read, and the input is at its end afterwards.
    const Thrown thrown = ThrownBy([&] { input.ReadUntilSequence("]]>"); });
    EXPECT_EQ(thrown.message, "Invalid file contents. No ending delimiter found.");
    EXPECT_EQ(thrown.code, 256);
    EXPECT_TRUE(input.IsAtEnd());
}

TEST(YMLParser, ReportsElementsAndTextOfOneText)
{
    struct Case
    {
        const char* input;
        const char* log;
        bool result;
    };
    // The result is true once some markup construct was met, reported or not, and false for plain
    // or empty text. An element closed by "/>" produces an opening and a closing report. CDATA
    // text has its spaces collapsed like other text, but its entities stay undecoded.
    const Case cases[] = {
        {"x <b>bold &amp; &lt;</b> y", "'x '<b>'bold & <'</b>' y'", true},
        {"<p a=\"1\" B=2 a=\"0\"/>", "<p a=0 a=1 B=2></p>", true}, // sorted; a later equal name first
        {"<?xml version=\"1.0\"?><r ?>", "</r>", true},            // instructions are not reported
        {"<!-- <a> --><![CDATA[  <raw>  &amp;  ]]><!DOCTYPE d>", "'<raw> &amp;'", true},
        {"<![OTHER[ skipped ]]>", "", true},
        {"just text", "'just text'", false},
        {"", "", false},
        {"<<a>", "'a>'", true}, // a stray '<' before a delimiter reads nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        // A new parser for each case starts with an empty log.
        RecordingParser parser;
        YMLInput input{YString(c.input)};
        EXPECT_EQ(parser.ParseElements(input), c.result);
        EXPECT_EQ(parser.log, c.log);
    }
}

TEST(YMLParser, ManyAttributesSortLikeOneByOneInsertion)
{
    std::string tag = "<p";
    std::string a;
    std::string b;
    for (int i = 1; i <= 9; ++i)
    {
        tag += " b=" + std::to_string(i) + " A=" + std::to_string(i);
        // The newest value goes in front, because a later attribute is placed before earlier ones
        // of the same name: after two rounds this is " A=2 A=1". All A attributes come before the
        // b ones in the final report.
        a = " A=" + std::to_string(i) + a;
        b = " b=" + std::to_string(i) + b;
    }
    RecordingParser parser;
    // The joined tag is a temporary that is gone after this statement, so the parser's text needs
    // a copy of its own.
    YMLInput input{YString::CopyText((tag + ">").c_str())};
    parser.ParseElements(input);
    EXPECT_EQ(parser.log, "<p" + a + b + ">");
}

TEST(YMLParser, ACallbackEndsTheParse)
{
    RecordingParser parser;
    // The opening report of a is the first and that of b the second, which ends the parse. The
    // closing report that <b/> would also bring never arrives.
    parser.stopAfter = 2;
    YMLInput input{YString("<a><b/><c/>")};
    EXPECT_TRUE(parser.ParseElements(input)); // OnElement ended it
    EXPECT_EQ(parser.log, "<a><b>");

    RecordingParser textStop;
    // Here the second report is the text "t", so the stop comes from OnText and b is not reached.
    textStop.stopAfter = 2;
    YMLInput text{YString("<a>t<b/>")};
    EXPECT_TRUE(textStop.ParseElements(text)); // OnText ended it after a construct
    EXPECT_EQ(textStop.log, "<a>'t'");
}

TEST(YMLParser, SyntaxErrorsAreMarkupErrors)
{
    struct Case
    {
        const char* input;
        const char* reason;
    };
    // Similar inputs fail at different points: with the closing quote present, <a b="1" ends where
    // a further attribute or the end of the tag is due, while without it the input ends inside the
    // value.
    const Case cases[] = {
        {"<a b='x y'>", "Invalid character found where attribute expected."},
        {"<a b>", "Invalid character found where attribute expected."},
        {"<a b=\"1\"", "Invalid character found where attribute expected."},
        {"<a b=\"1", "No ending delimiter found."},
        {"</a", "Invalid closing element syntax."},
        {"</a b>", "Invalid closing element syntax."},
        {"<", "No element name found."},
        {"<a ? b>", "Invalid special element sequence."},
        {"<a /b>", "Invalid element finishing sequence."},
        {"<a b=\"1\"=>", "Special character found where attribute expected."},
        {"<!-- never ends", "No ending delimiter found."},
        {"<![CDATA[ never ends", "No ending delimiter found."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        RecordingParser parser;
        YMLInput input{YString(c.input)};
        const Thrown thrown = ThrownBy([&] { parser.ParseElements(input); });
        // Every syntax error carries the same first sentence and code 256; only the reason after
        // it differs.
        EXPECT_EQ(thrown.message, std::string("Invalid file contents. ") + c.reason);
        EXPECT_EQ(thrown.code, 256);
    }
}

TEST(XMLEntitySet, EscapesTheSixEntitiesWithOrWithoutTable)
{
    // Only the ampersand, both angle brackets, both quotes and the line feed are replaced; the
    // tab, the carriage return and the accented letter pass through unchanged.
    const YString text = W(u"a&b<c>d'e\"f\ng\th\ri é");
    const char* expected = "a&amp;b&lt;c&gt;d&apos;e&quot;f&#10;g\th\ri é";
    EXPECT_EQ(EscapeXMLText(text).ToStdString(), expected);
    XMLEntitySet set;
    // The set has no table yet at this point; the same call is repeated after the table is built
    // and must give the same text.
    EXPECT_EQ(EscapeWithEntities(set, text).ToStdString(), expected);
    BuildXMLEscapeTable(set);
    EXPECT_EQ(EscapeWithEntities(set, text).ToStdString(), expected);
    EXPECT_EQ(EscapeWithEntities(set, "plain"), "plain");
    // Releasing the table also resets the pointer to null, so the set no longer refers to it.
    ReleaseXMLEscapeTable(set);
    EXPECT_EQ(set.table, nullptr);
}
} // namespace
