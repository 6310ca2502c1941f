// The STML document: how markup becomes items (white space, runs, styles,
// paragraphs, rows, objects, tag sets), the parser's errors, the image
// table, copies, escaping and the bounds on hostile markup.
#include <gtest/gtest.h>

#include <string>

#include "tests/gui/control/stml/STMLTestSupport.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
struct MarkupCase
{
    const char* markup;
    const char* items;
};

void ExpectItems(const MarkupCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        SCOPED_TRACE(cases[i].markup);
        EXPECT_EQ(DumpSTML(cases[i].markup), cases[i].items);
    }
}
} // namespace

TEST(YSTML, WhiteSpaceAndRunsAroundTags)
{
    const MarkupCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"a  <b> bold </b>  c", "P3{'a '|' bold '@f1|' c'}"}, // one blank survives on each side of a tag
        {"a <b>bold</b> c", "P3{'a '|'bold'@f1|' c'}"},
        {"  lead \t\n and  trail  ", "P3{'lead and trail'}"}, // no leading blank, the end dropped
        {"<b></b>x", "P3{'x'}"},                              // the empty run is restyled
        {"</b></b></b>x", "P3{'x'}"},                         // the base entry stays
        {"<B>x</B>y", "P3{'x'@f1|'y'}"},                      // names ignore case
        {"<i><b>x</b>y</i>z", "P3{'x'@f1|'y'@f2|'z'}"},
        {"<cred>r<cd>d</cd></cred>", "P3{'r'@c2|'d'@c0|''}"},
        {"<alpha value=80>x</alpha>y", "P3{'x'@a80|'y'}"},
        {"<alpha value=10 value=20>x", "P3{'x'@a10}"}, // the first value counts
        {"<alpha>x", "P3{'x'}"},
        {"<alpha value=300>x", "P3{'x'@a44}"}, // eight bits
        {"<ci>x</ci>y", "P3{'x'@h|'y'}"},
        {"<ci></ci></ci><ci>x", "P3{'x'}"}, // depth 0 after the last opening
        {"a&#10;b &lt;&amp;&gt;&quot;&apos;", "P3{'a\nb <&>\"''}"},
        {"<![CDATA[<b>]]>", "P3{'<b>'}"},
        {"x<!-- <b> -->y", "P3{'xy'}"},
        {"<foo a=1>x</foo>", "P3{'x'}"}, // unknown tags are ignored
    };
    ExpectItems(cases, std::size(cases));
}

TEST(YSTML, ParagraphsAlignmentsAndHeaders)
{
    const MarkupCase cases[] = {
        {"<p/>", "P3{''}"},
        {"<p>a</p>b", "P3{'a'} P3{'b'}"},
        {"<center>x</center>y", "P1{'x'} P1{'y'}"}, // the alignment stays
        {"<left>a<right>b<justify>c", "P0{'a'} P2{'b'} P3{'c'}"},
        {"<p singleline=1>a</p><p singleline=256>b", "P3S{'a'} P3{'b'}"}, // the low 8 bits count
        {"<header1>Title</header1>Text", "P3{'Title'@f4|''} P3{''} P3{'Text'}"},
        {"a<header2>T</header2>", "P3{'a'} P3{''} P3{'T'@f5|''} P3{''} P3{''}"},
        {"<justify><s/></justify>", "P3{''}"}, // the closing tag restyles the empty run
        {"x<hline>y", "P3{'x'} LINE P3{'y'}"},
        {"x<rectangle width=12 height=12/>text", "P3{'x'} RECT P3{'text'}"},
        {"<indicator/>", "IND"},
        {"a<img number=0>b", "P3{'a'|[IMG]|'b'}"},
        {"<img icon=bullet1/>", "P3{[IMG]|''}"},
        {"</img></hline>x", "P3{'x'}"},
    };
    ExpectItems(cases, std::size(cases));
    const YSTML singleLine{YString("a<p>b"), true};
    EXPECT_EQ(DumpSTMLItems(singleLine), "P3S{'a'} P3S{'b'}");
}

TEST(YSTML, RowsCellsAndListItems)
{
    const MarkupCase cases[] = {
        {"<tr>lost<td>kept</td>lost</tr>after", "TR(TD(P3{'kept'})) P3{'after'}"},
        {"<td>x</td>y", "P3{'xy'}"}, // no row: the cell tags do nothing
        {"</tr>x", "P3{'x'}"},
        {"<tr><td>a<td>b</tr>", "TR(TD(P3{'a'})|TD(P3{'b'}))"},
        {"<tr><td>a<tr><td>b</tr>c</td></tr>", "TR(TD(P3{'a'} TR(TD(P3{'b'})) P3{'c'}))"},
        {"<tr><tr><td>x</tr>y", "TR(TD(P3{'x'})) P3{'y'}"}, // a row directly in a row is ignored
        {"<li>one</li><li>two</li>", "TR(TD(IMG)|TD(P3{'one'})) TR(TD(IMG)|TD(P3{'two'}))"},
        {"<tr><td><li>x</li>y", "TR(TD(TR(TD(IMG)|TD(P3{'x'})) P3{'y'}))"},
    };
    ExpectItems(cases, std::size(cases));

    const YSTML list{YString("<li size=1>a</li><li>b</li><li size=7>c</li>")};
    const char* bullets[] = {"bullet1", "bullet2", "bullet3"};
    ASSERT_EQ(list.Items().Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& row = dynamic_cast<const YSTMLTableRow&>(*list.Items()[i]);
        const YSTMLTableCell& bulletCell = *row.Cells()[0];
        EXPECT_TRUE(bulletCell.IsAutosized());
        const auto& bullet = dynamic_cast<const YSTMLImage&>(*bulletCell.Items()[0]);
        EXPECT_EQ(bullet.GetKind(), YSTMLImage::Kind::StdIcon);
        EXPECT_EQ(int32_t(bullet.GetValue()), ParseStdIconName(YString(bullets[i])));
    }
}

TEST(YSTML, TagSetsReplayTheirTags)
{
    const char* help = "<tagset name=\"name\"><b><cred></tagset>"
                       "<tagset name=\"shortcut\"><p><cgreen></tagset>";
    const MarkupCase cases[] = {
        {"<tagset name=\"x\"><b>inside</tagset><x>y</x>z", "P3{'inside'|'y'@f1|'z'}"},
        {"<tagset name=x><y></tagset><x>a", "P3{'a'}"},            // an undefined tag set does nothing
        {"<tagset name=b><i></tagset><b>a", "P3{'a'@f1}"},         // built-in names come first
        {"<tagset name=img><i></tagset><img/>a", "P3{[IMG]|'a'}"}, // ...except closing object tags
        {"<tagset name=a><a>x</tagset><a>y", "P3{'xy'}"},          // a set that uses itself stops
        {"<tagset name=t><b></tagset><tagset name=t><i></tagset><t>a", "P3{'a'@f2}"}, // every set of the name
        {"<tagset><b></tagset><x>a", "P3{'a'}"},
    };
    ExpectItems(cases, std::size(cases));
    const auto withHelp = [help](const char* text)
    {
        std::string all = help;
        all += text;
        return all;
    };
    EXPECT_EQ(DumpSTML(withHelp("<name>Bands</name> x").c_str()), "P3{'Bands'@f1@c2|' x'}");
    EXPECT_EQ(DumpSTML(withHelp("a<shortcut>Ctrl</shortcut>").c_str()), "P3{'a'} P3{'Ctrl'@c3|''}");
    // The closing form of an object reaches a tag set of its name.
    EXPECT_EQ(DumpSTML("<tagset name=img><i></tagset><i>a<img/>b"), "P3{'a'@f2|[IMG]@f2|'b'}");
}

TEST(YSTML, MalformedMarkupFailsWithTheParsersErrors)
{
    struct Case
    {
        const char* markup;
        const char* message;
    };
    const Case cases[] = {
        {"</b x>", "Invalid file contents. Invalid closing element syntax."},
        {"x<", "Invalid file contents. No element name found."},
        {"<?x ?=1>", "Invalid file contents. Invalid special element sequence."},
        {"<b x>", "Invalid file contents. Invalid character found where attribute expected."},
        {"<b/x>", "Invalid file contents. Invalid element finishing sequence."},
        {"<b x=1 =>", "Invalid file contents. Special character found where attribute expected."},
        {"<![CDATA[ open", "Invalid file contents. No ending delimiter found."},
        {"<b x=\"open", "Invalid file contents. No ending delimiter found."},
        {"</li>", "Index out of range."},
        {"<tr><td>x</td></tr></li>", "Index out of range."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ThrownBy([&] { YSTML document{YString(c.markup)}; }).message, c.message);
    }
}

TEST(YSTML, ImagesAreFoundByProbingFromTheirHash)
{
    EXPECT_EQ(YSTMLImage::IdFromText(YString("ab")), 0x6261u);
    EXPECT_EQ(YSTMLImage::IdFromText(YString("logo")), 0x6F676F6Cu);
    EXPECT_EQ(YSTMLImage::IdFromText(YString("logos")), 0x6F676F6Cu);

    YSTML document{YString("<img id=logo><img number=7>")};
    YBitmap logo(3, 2);
    YBitmap seven(5, 4);
    EXPECT_EQ(document.FindImage(0x6F676F6C), nullptr);
    EXPECT_TRUE(document.AddImage(0x6F676F6C, &logo));
    EXPECT_TRUE(document.AddImage(7, &seven));
    EXPECT_EQ(document.FindImage(0x6F676F6C), &logo);
    EXPECT_EQ(document.FindImage(7), &seven);

    // Ids that hash to one slot take the next free ones; a full table refuses.
    YSTML table{YString("")};
    YBitmap bitmaps[YSTML::kImageTableSize];
    for (uint32_t i = 0; i < YSTML::kImageTableSize; ++i)
        EXPECT_TRUE(table.AddImage(i * 0x101, &bitmaps[i])); // every id hashes to slot 0
    EXPECT_FALSE(table.AddImage(5, &logo));
    for (uint32_t i = 0; i < YSTML::kImageTableSize; ++i)
        EXPECT_EQ(table.FindImage(i * 0x101), &bitmaps[i]);
    EXPECT_EQ(table.FindImage(5), nullptr);

    // Images measure by the bitmap they find, (0, 0) without one.
    FixedFontDrawer fixture;
    YSTMLPaintContext context = fixture.Context(&document);
    int32_t used = 0;
    EXPECT_EQ(document.YSTMLContainer::GetHeightForWidth(context, 100, used), 4); // a line of objects only
    EXPECT_EQ(used, 3 + 5);
    YSTML missing{YString("<img number=3>")};
    YSTMLPaintContext missingContext = fixture.Context(&missing);
    EXPECT_EQ(missing.YSTMLContainer::GetMinimalWidth(missingContext), 0);
}

TEST(YSTML, CopiesPaintLikeTheirOriginal)
{
    const char* markup = "<center><b>Title</b></center><tr><td width=40% fillalpha=50>cell <ci>lit</ci></td>"
                         "<td><img id=pic> after</td></tr><hline><indicator width=100% height=8 value=0.3>";
    YBitmap picture(6, 6);
    picture.Fill(YColor(200, 100, 50, 255));
    auto original = std::make_unique<YSTML>(YString(markup));
    original->AddImage(YSTMLImage::IdFromText(YString("pic")), &picture);
    const YSTML copy(*original);
    EXPECT_EQ(DumpSTMLItems(copy), DumpSTMLItems(*original));
    EXPECT_TRUE(copy.TagSets().IsEmpty());

    FixedFontDrawer first(160, 90);
    original->PaintInRect(first.drawer, YPoint{0, 0}, YPoint{159, 89}, YStdFont::ControlFont, YColor());
    original.reset(); // the copy owns its items
    FixedFontDrawer second(160, 90);
    const_cast<YSTML&>(copy).PaintInRect(second.drawer, YPoint{0, 0}, YPoint{159, 89}, YStdFont::ControlFont, YColor());
    EXPECT_EQ(PixelBytes(first.bitmap), PixelBytes(second.bitmap));
    EXPECT_FALSE(AllPixelsAre(second.bitmap, YColor(255, 255, 255, 255)));

    // A clone of the document is a plain container without the image table.
    const std::unique_ptr<YSTMLItem> clone = copy.Clone();
    EXPECT_EQ(dynamic_cast<YSTML*>(clone.get()), nullptr);
    EXPECT_EQ(DumpSTMLItems(dynamic_cast<YSTMLContainer&>(*clone)), DumpSTMLItems(copy));
}

TEST(YSTML, EscapedOutsideTextReadsAsItself)
{
    const YString outside("a<b>&'\" </li><tagset name=x>");
    const YString escaped = EscapeSTMLText(outside);
    EXPECT_EQ(escaped.ToStdString(), "a&lt;b&gt;&amp;&apos;&quot; &lt;/li&gt;&lt;tagset name=x&gt;");
    YString markup("<b>");
    markup.Append(escaped);
    const YSTML document{markup};
    EXPECT_EQ(DumpSTMLItems(document), "P3{'a<b>&'\" </li><tagset name=x>'@f1}");
}

TEST(YSTML, HostileMarkupStaysBounded)
{
    // Tag sets that double each other's replay: 2^30 tags, cut by the budget.
    std::string markup = "<tagset name=t0><b></b></tagset>";
    for (int level = 1; level <= 30; ++level)
        markup += "<tagset name=t" + std::to_string(level) + "><t" + std::to_string(level - 1) + "><t" +
                  std::to_string(level - 1) + "></tagset>";
    markup += "x<t30>y";
    const YSTML doubled{YString::CopyText(markup.c_str())};
    const auto& paragraph = dynamic_cast<const YSTMLParagraph&>(*doubled.Items()[0]);
    EXPECT_EQ(paragraph.Runs()[0]->text.ToStdString(), "x");
    EXPECT_EQ(paragraph.Runs()[paragraph.Runs().Count() - 1]->text.ToStdString(), "y");

    // Rows nest at most eight deep; deeper openings are ignored, so the
    // innermost row takes the cells that follow them.
    std::string nested;
    for (int i = 0; i < 100; ++i)
        nested += "<tr><td>";
    nested += "deep";
    const YSTML deep{YString::CopyText(nested.c_str())};
    int depth = 0;
    const YSTMLContainer* container = &deep;
    while (!container->Items().IsEmpty())
    {
        const auto* row = dynamic_cast<const YSTMLTableRow*>(container->Items()[0]);
        if (!row)
            break;
        ++depth;
        container = row->LastCell();
    }
    EXPECT_EQ(depth, YSTML::kMaxRowNesting);
    EXPECT_EQ(DumpSTMLItems(*container), "P3{'deep'}");
}
