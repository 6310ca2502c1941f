// Control contents with fonts of fixed advances (4 pixels, line height 10)
// and the fixed style (spacing 4 beside, 3 above; borders 2 and 1; bullet
// icons 5, 7 and 9 pixels): sizes, measures, painting, the text shadow rule,
// shared bitmaps, copies and the content keys of GUI descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YContentDrawing.h"
#include "gui/control/content/YContentPainter.h"
#include "gui/control/content/YTextMeasure.h"
#include "tests/gui/control/stml/STMLTestSupport.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
const YColor kWhite(255, 255, 255, 255);

// The number picks the size: bullet1, bullet2 and bullet3 are 5, 7 and 9 pixels wide. A name the
// parser doesn't know would give 0, which shows no image, so a wrong number makes a size check
// fail rather than throw.
int32_t Bullet(int n)
{
    return ParseStdIconName(YString::CopyText(("bullet" + std::to_string(n)).c_str()));
}

YSize SizeOf(YContent& content, YStyledDrawer& drawer)
{
    YSize size;
    YContentData::Of(content).GetSize(content, drawer, size.width, size.height);
    return size;
}

// The first column and row (from the left and the top) that are not white,
// -1 when every pixel is.
YPoint FirstInk(const YBitmap& bitmap)
{
    // The column and the row are searched separately, so the result need not be a coloured pixel
    // itself. With the text to the left of a taller icon, x comes from the text and y from the
    // icon.
    YPoint ink{-1, -1};
    // The break leaves only the inner loop; the test of ink.x in the outer condition then ends the
    // search, so the leftmost column is kept.
    for (int32_t x = 0; x < bitmap.GetWidth() && ink.x < 0; ++x)
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
            if (bitmap.GetPixel(x, y) != kWhite)
            {
                ink.x = x;
                break;
            }
    for (int32_t y = 0; y < bitmap.GetHeight() && ink.y < 0; ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            if (bitmap.GetPixel(x, y) != kWhite)
            {
                ink.y = y;
                break;
            }
    return ink;
}

// A painter that counts its copies and paints a filled rectangle.
class CountingPainter final : public YContentPainter
{
public:
    // The counter belongs to the test and is shared by the painter and its clones, so it must
    // outlive every content that holds one of them.
    explicit CountingPainter(int* copies) : copies_(copies) {}
    std::unique_ptr<YContentPainter> Clone() const override
    {
        // Clone is const but counts through the pointer. The clone starts with throwing false,
        // whatever the source painter was set to.
        ++*copies_;
        return std::make_unique<CountingPainter>(copies_);
    }
    void Paint(YContent&, YStyledDrawer& drawer, const YRect& rect) override
    {
        // The fill comes before the throw, so a failing paint has already drawn when the exception
        // leaves.
        drawer.FillRectangle(rect, YColor(0, 0, 0, 255), YColorOp::Copy);
        if (throwing)
            YThrowUntranslated("painter failed");
    }
    void GetSize(YContent&, YStyledDrawer&, int32_t& width, int32_t& height) override
    {
        width = 7;
        height = 5;
    }
    bool IsMultiLine(YContent&) override { return true; }
    int32_t GetWidthForHeight(YContent&, YStyledDrawer&, int32_t height) override { return height; }
    int32_t GetHeightForWidth(YContent&, YStyledDrawer&, int32_t width, int32_t* widest) override
    {
        if (widest)
            *widest = width;
        return 2 * width;
    }
    int32_t GetMinimalWidth(YContent&, YStyledDrawer&) override { return 3; }
    int32_t GetHeight(YContent&, YStyledDrawer&) override { return 9; }

    // Set through a reference kept by the test after the content has taken ownership of the
    // painter.
    bool throwing = false;

private:
    int* copies_;
};
} // namespace

TEST(YContentData, SizesOfTextsImagesAndDocuments)
{
    FixedFontDrawer fixture;
    YBitmap picture(6, 8);
    struct Case
    {
        const char* name;
        // A plain function pointer, so the builders cannot capture anything; the test's bitmap
        // reaches them as an argument.
        void (*build)(YContentData& data, const YBitmap* picture);
        YSize size;
    };
    // Expected sizes are written as their parts: image, text, gap, then both borders. The vertical
    // borders count even for nothing (0 x 2), but the horizontal ones only when there is some
    // width: an empty text is 0 wide and still one line high, 10 + 2.
    const Case cases[] = {
        {"nothing", [](YContentData&, const YBitmap*) {}, YSize{0, 2}},
        {"text", [](YContentData& d, const YBitmap*) { d.SetText("abc"); }, YSize{12 + 4, 10 + 2}},
        {"empty text", [](YContentData& d, const YBitmap*) { d.SetText(""); }, YSize{0, 10 + 2}},
        {"two lines", [](YContentData& d, const YBitmap*) { d.SetText("ab\nabcd"); }, YSize{16 + 4, 20 + 2}},
        {"icon", [](YContentData& d, const YBitmap*) { d.SetStdIcon(Bullet(3)); }, YSize{9 + 4, 9 + 2}},
        {"bitmap", [](YContentData& d, const YBitmap* p) { d.SetBitmap(p); }, YSize{6 + 4, 8 + 2}},
        {"text, icon left",
         [](YContentData& d, const YBitmap*)
         {
             d.SetText("abc");
             d.SetStdIcon(Bullet(3));
         },
         YSize{9 + 12 + 4 + 4, 10 + 2}},
        {"text, icon above",
         [](YContentData& d, const YBitmap*)
         {
             d.SetText("abc");
             d.SetStdIcon(Bullet(3));
             // Arrangement 3 stacks the two: the width is the larger of 9 and 12 plus borders, and
             // the height adds up to 9 + 3 + 10 + 2 = 24.
             d.arrangement = 3;
         },
         YSize{12 + 4, 9 + 10 + 3 + 2}},
        {"explicit spacing and borders",
         [](YContentData& d, const YBitmap*)
         {
             d.SetText("abc");
             d.SetStdIcon(Bullet(3));
             // Both values replace those of the style: the gap is 10 instead of 4, and the borders
             // are 5 on each side and 0 above and below, so the height is just the text's 10.
             d.spacing = 10;
             d.SetBorders(YPoint{5, 0});
         },
         YSize{9 + 12 + 10 + 10, 10}},
        // An image flag whose image resolves to nothing shows no image.
        {"missing bitmap",
         [](YContentData& d, const YBitmap*)
         {
             // The gap of 4 must vanish with the image; if the flag alone decided, the width would
             // be 20 instead of 16.
             d.SetText("abc");
             d.SetBitmap(nullptr);
         },
         YSize{12 + 4, 10 + 2}},
        {"unknown icon", [](YContentData& d, const YBitmap*) { d.SetStdIcon(0); }, YSize{0, 2}},
        {"empty bitmap",
         [](YContentData& d, const YBitmap*)
         {
             // Static because the content is measured after this builder has returned, and
             // SetBitmap is given only a pointer.
             static const YBitmap empty;
             d.SetBitmap(&empty);
         },
         YSize{0, 2}},
        {"paint function",
         [](YContentData& d, const YBitmap*) { d.SetPaintFunction([](YContent&, YStyledDrawer&, const YRect&) {}); },
         YSize{0, 2}},
        // Height 10 at unlimited width; the narrowest width keeping it is 20.
        {"document", [](YContentData& d, const YBitmap*) { d.SetSTMLText("<left>ab cd"); }, YSize{20 + 4, 10 + 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YContent content;
        c.build(YContentData::ForChange(content), &picture);
        EXPECT_EQ(SizeOf(content, fixture.drawer), c.size);
    }
}

TEST(YContentData, MeasuresForWidthsAndHeights)
{
    FixedFontDrawer fixture;
    YStyledDrawer& drawer = fixture.drawer;
    struct Case
    {
        const char* text;
        uint8_t textFlags;
        int arrangement; // -1: no icon
        int32_t width;
        int32_t heightForWidth;
        int32_t widest;
        int32_t minimalWidth;
        int32_t height;
    };
    // All expected values include the borders. In the first row, 18 less 4 leaves 14 for a
    // 20-pixel text, which wraps into two lines of 8. In the third, 31 - 4 - 9 - 4 leaves the same
    // 14 beside the icon. In the last, the empty text takes no gap and no line height: only the
    // icon's 9 counts, unlike an empty text alone, which is one line high.
    const Case cases[] = {
        {"ab cd", 8, -1, 18, 20 + 2, 8 + 4, 8 + 4, 10 + 2},
        {"ab cd", 24, -1, 18, 10 + 2, 20 + 4, 20 + 4, 10 + 2}, // single line: the whole width
        {"ab cd", 8, 1, 31, 20 + 2, 9 + 4 + 8 + 4, 8 + 9 + 4 + 4, 10 + 2},
        {"ab cd", 8, 3, 18, 9 + 3 + 20 + 2, 9 + 4, 9 + 4, 10 + 9 + 3 + 2},
        {"", 8, 1, 18, 9 + 2, 9 + 4, 9 + 4, 9 + 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.textFlags) + " " + std::to_string(c.arrangement));
        YContent content = YContent::FromText(YString(c.text), c.textFlags);
        YContentData& data = YContentData::ForChange(content);
        if (c.arrangement >= 0)
        {
            data.SetStdIcon(Bullet(3));
            data.arrangement = c.arrangement;
        }
        // Reset for each case, so a measure that doesn't write it cannot pass with the value of
        // the case before.
        int32_t widest = 0;
        EXPECT_EQ(data.GetHeightForWidth(content, drawer, c.width, &widest), c.heightForWidth);
        EXPECT_EQ(widest, c.widest);
        EXPECT_EQ(data.GetMinimalWidth(content, drawer), c.minimalWidth);
        EXPECT_EQ(data.GetHeight(content, drawer), c.height);
    }
    // The narrowest width for a height: two lines of "ab cd" need 8 (+ 4).
    YContent wrapping = YContent::FromText(YString("ab cd"), 8);
    YContentData& data = YContentData::Of(wrapping);
    EXPECT_EQ(data.GetWidthForHeight(wrapping, drawer, 22), 8 + 4);
    // 12 less the borders leaves 10, a single line, so nothing may wrap and the full 20 pixels are
    // needed.
    EXPECT_EQ(data.GetWidthForHeight(wrapping, drawer, 12), 20 + 4);
}

TEST(YContentData, KindsEmptinessAndLines)
{
    struct Case
    {
        const char* name;
        void (*build)(YContentData& data);
        bool empty;
        bool plainText;
        bool multiLine;
    };
    // The three answers are independent. An empty text is still multi-line, because that follows
    // from the text flags (bit 16 makes it a single line), while plain text must be non-empty and
    // have neither an explicit border nor an image.
    const Case cases[] = {
        {"nothing", [](YContentData&) {}, true, false, false},
        {"empty text", [](YContentData& d) { d.SetText(""); }, true, false, true},
        {"text", [](YContentData& d) { d.SetText("x"); }, false, true, true},
        {"single line",
         [](YContentData& d)
         {
             d.SetText("x");
             d.textFlags = 24;
         },
         false, true, false},
        {"bordered text",
         [](YContentData& d)
         {
             d.SetText("x");
             d.SetBorders(YPoint{1, 1});
         },
         false, false, true},
        {"icon", [](YContentData& d) { d.SetStdIcon(Bullet(1)); }, false, false, false},
        {"document", [](YContentData& d) { d.SetSTMLText("a"); }, false, false, true},
        {"single-line document",
         [](YContentData& d)
         {
             // Bit 16 is set before the markup and still counts afterwards: the document above,
             // with the default flags, answers multi-line.
             d.textFlags = 16;
             d.SetSTMLText("a");
         },
         false, false, false},
        {"provided text",
         [](YContentData& d)
         {
             // The stored text is empty, so the answers "not empty" and "plain text" can only be
             // due to the provider.
             d.SetText("");
             d.SetTextProvider([](YString& text, const YContent&) { text = YString("made"); });
         },
         false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        YContent content;
        YContentData& data = YContentData::ForChange(content);
        c.build(data);
        EXPECT_EQ(data.IsEmpty(content), c.empty);
        EXPECT_EQ(data.IsPlainText(content), c.plainText);
        EXPECT_EQ(data.IsMultiLine(content), c.multiLine);
    }
    // No text was ever set here; GetText must ask the provider instead of returning an empty
    // string.
    YContent provided;
    YContentData::ForChange(provided).SetTextProvider([](YString& text, const YContent&) { text = YString("made"); });
    EXPECT_EQ(provided.GetText().ToStdString(), "made");
}

TEST(YContentData, PaintsTextAndImageInPlace)
{
    struct Case
    {
        const char* name;
        uint8_t alignment;
        int arrangement; // -1: text only
        int32_t width;   // the rectangle is 21 high
        YPoint ink;
    };
    // The glyph's ink starts 1 column and 2 rows into its cell. For "fill", x is border 2 + 1 = 3;
    // the 10-pixel line is centred in 19 rows, so y is 1 + 4 + 2 = 7. For "icon left", y is 1 +
    // (19 - 9) / 2 = 6. In "icon right", x belongs to the text and y to the icon.
    const Case cases[] = {
        // Filling the rectangle: the text starts after the border, vertically centred.
        {"fill", 5, -1, 21, YPoint{3, 7}},
        // A centred box of 12 x 12 in 21 x 21: the odd pixel goes right and down.
        {"centred", 0, -1, 21, YPoint{4 + 2 + 1, 4 + 1 + 2}},
        {"right, bottom", 2 | 8, -1, 21, YPoint{9 + 2 + 1, 9 + 1 + 2}},
        // The 9-pixel icon is centred in the 19 rows inside the borders.
        {"icon left", 5, 1, 40, YPoint{2, 6}},
        {"icon right", 5, 0, 40, YPoint{3, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new white bitmap for each case, so the first ink found is this case's own.
        FixedFontDrawer fixture(c.width, 21);
        YContent content = YContent::FromText(YString("ab"), 8);
        YContentData& data = YContentData::ForChange(content);
        data.alignment = c.alignment;
        if (c.arrangement >= 0)
        {
            data.SetStdIcon(Bullet(3));
            data.arrangement = c.arrangement;
        }
        // Rectangles include their right and bottom edges: 0 to 20 is 21 rows.
        data.Paint(content, fixture.drawer, YRect{0, 0, c.width - 1, 20});
        EXPECT_EQ(FirstInk(fixture.bitmap), c.ink);
    }
    // Text and icon both show; a transparent text colour shows no text.
    FixedFontDrawer both(40, 12);
    YContent content = YContent::FromText(YString("ab"), 8);
    YContentData& data = YContentData::ForChange(content);
    data.SetStdIcon(Bullet(3));
    // textColor takes effect through this index, so both have to be set to hide the text.
    data.textColorIndex = YContentData::kOwnTextColor;
    data.textColor = YColor(0, 0, 0, 0);
    data.Paint(content, both.drawer, YRect{0, 0, 39, 11});
    // The icon covers columns 2 to 10. The text starts at 2 + 9 + 4 = 15, which puts the ink of
    // its first glyph in columns 16 to 18; hence the probes at 6 and 17.
    EXPECT_NE(both.bitmap.GetPixel(6, 6), kWhite);  // the icon
    EXPECT_EQ(both.bitmap.GetPixel(17, 6), kWhite); // no text
    data.textColor = YColor(200, 0, 0, 255);
    // Painted over the first result without clearing. That is enough, since the pixel at column 17
    // was just found white.
    data.Paint(content, both.drawer, YRect{0, 0, 39, 11});
    EXPECT_NE(both.bitmap.GetPixel(17, 6), kWhite);
}

TEST(YContentData, TextShadowRule)
{
    struct Case
    {
        uint8_t contrast;
        uint8_t alpha;
        int32_t extraSpacing; // the line height is 10 plus this
        bool shadow;
    };
    // The shadow's alpha is ((text alpha + 1) * contrast) >> 8, and a result of 0 means no shadow.
    // Full contrast under an opaque text gives (256 * 255) >> 8 = 255.
    const Case cases[] = {
        {0, 255, 1, false},                       // no contrast, no shadow
        {255, 255, 0, false},                     // a 10-pixel line never has one
        {255, 255, 1, true},  {1, 100, 1, false}, // ((100 + 1) * 1) >> 8 = 0
        {3, 255, 1, true},                        // ((255 + 1) * 3) >> 8 = 3
        {255, 0, 1, false},                       // a transparent text draws nothing at all
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.contrast) + " " + std::to_string(c.alpha) + " " + std::to_string(c.extraSpacing));
        FixedFontDrawer fixture(20, 20);
        fixture.fonts[0]->SetVerticalSpace(c.extraSpacing);
        fixture.drawer.SetTextShadowAlpha(c.contrast);
        AlignedTextOut(fixture.drawer, *fixture.fonts[0], YRect{0, 0, 19, 19}, YString("a"), 0,
                       YColor(16, 16, 24, c.alpha));
        // The glyph covers columns 1 to 3, rows 2 to 6; its shadow one pixel
        // right and down.
        EXPECT_EQ(fixture.bitmap.GetPixel(4, 7) != kWhite, c.shadow);
        // This pixel lies inside the glyph itself. It shows that the text was drawn, so a missing
        // shadow is not just a missing text.
        EXPECT_EQ(fixture.bitmap.GetPixel(2, 3) != kWhite, c.alpha != 0);
    }
}

TEST(YContentData, OwnedBitmapsLiveWhileAContentShowsThem)
{
    FixedFontDrawer fixture(20, 20);
    auto bitmap = std::make_shared<YBitmap>(4, 4);
    bitmap->Fill(YColor(0, 0, 200, 255));
    // Observes the bitmap's lifetime without prolonging it.
    const std::weak_ptr<YBitmap> watch = bitmap;

    auto source = std::make_unique<YContent>();
    YContentData& data = YContentData::ForChange(*source);
    // The two calls do different jobs: SetOwnedBitmap makes the record share ownership, and
    // SetBitmap makes it the image shown.
    data.SetOwnedBitmap(bitmap);
    data.SetBitmap(bitmap.get());
    // The test gives up its own share, so from here only content records keep the bitmap alive and
    // expired() tells whether one is left.
    bitmap.reset();

    YContent copy = *source;               // shares the record
    YContentData::ForChange(copy).Clear(); // a copy of its own, cleared
    EXPECT_FALSE(watch.expired());         // the source still shows it
    YContentData::Of(*source).Paint(*source, fixture.drawer, YRect{0, 0, 19, 19});
    // The 4 x 4 bitmap is centred at columns and rows 8 to 11, so (9, 9) is inside it. The drawn
    // blue is 199, one below the source's 200; an unpainted pixel would read 255.
    EXPECT_EQ(fixture.bitmap.GetPixel(9, 9).b, 199);

    YContent second = *source;
    // Called only for its side effect: it detaches the record without changing it. Otherwise the
    // copy would just share the source's record, and the next check would say nothing about copied
    // ownership.
    YContentData::ForChange(second);
    source.reset();
    EXPECT_FALSE(watch.expired()); // the detached copy keeps it
    // Replacing the last content that holds the bitmap releases it.
    second = YContent();
    EXPECT_TRUE(watch.expired());
}

TEST(YContentData, CopiesClearingAndRecordsOfTheFramework)
{
    int copies = 0;
    YContent content;
    YContentData& data = YContentData::ForChange(content);
    data.SetText("t");
    data.SetPainter(std::make_unique<CountingPainter>(&copies));
    data.textColor = YColor(1, 2, 3, 4);
    data.alignment = 0;
    data.SetBorders(YPoint{3, 4});
    // Copying a content only shares the record: the count goes to 2 and the painter is not cloned
    // yet.
    YContent copy = content;
    EXPECT_EQ(content.ReferenceCount(), 2);
    // The first change to a shared record copies it, cloning the painter once. The reference data
    // stays valid, because content keeps the original record.
    YContentData& own = YContentData::ForChange(copy);
    EXPECT_EQ(copies, 1);
    EXPECT_NE(own.GetPainter(), data.GetPainter());
    EXPECT_EQ(content.ReferenceCount(), 1);

    own.Clear();
    EXPECT_EQ(own.flags, 0);
    EXPECT_EQ(own.textFlags, 8);
    EXPECT_EQ(own.GetPainter(), nullptr);
    EXPECT_EQ(own.textColor, YColor(1, 2, 3, 4)); // kept, as are the placement and the border values
    EXPECT_EQ(own.alignment, 0);
    // The value 3 stays, but with flags at 0 it is no longer marked as explicit.
    EXPECT_EQ(own.borderX, 3);

    // A value's text content becomes a full record with the same text.
    YContent value = YContent::FromText(YString("2.5 dB"));
    const YContent shared = value;
    // Of replaces the record of this content only. The copy made before keeps the old, simpler
    // record, as the null dynamic_cast below shows, and a second call to Of returns the same full
    // record.
    YContentData& upgraded = YContentData::Of(value);
    EXPECT_EQ(upgraded.flags, YContentData::kText);
    EXPECT_EQ(upgraded.textFlags, 24);
    EXPECT_EQ(value.GetText().ToStdString(), "2.5 dB");
    EXPECT_EQ(shared.GetText().ToStdString(), "2.5 dB");
    EXPECT_EQ(dynamic_cast<const YContentData*>(shared.GetData()), nullptr);
    EXPECT_EQ(&YContentData::Of(value), &upgraded);

    // Bad markup changes nothing.
    const Thrown thrown = ThrownBy([&] { upgraded.SetSTMLText("<b x>"); });
    EXPECT_EQ(thrown.message, "Invalid file contents. Invalid character found where attribute expected.");
    EXPECT_EQ(upgraded.flags, YContentData::kText);
    EXPECT_EQ(value.GetText().ToStdString(), "2.5 dB");

    // A copied document paints alone.
    YContent document;
    YContentData::ForChange(document).SetSTMLText("<b>bold</b>");
    YContent documentCopy = document;
    // Detaching the copy gives it a document object of its own, as it does with the painter above.
    EXPECT_NE(YContentData::ForChange(documentCopy).GetSTML(), YContentData::Of(document).GetSTML());
}

TEST(YContentData, PaintingClipsAndRestoresTheClip)
{
    FixedFontDrawer fixture(30, 30);
    int copies = 0;
    YContent content;
    auto painter = std::make_unique<CountingPainter>(&copies);
    // Taken before the move, as the content owns the painter afterwards. It stays valid because
    // this content is neither copied nor cleared.
    CountingPainter& raw = *painter;
    YContentData::ForChange(content).SetPainter(std::move(painter));
    const YRect before = fixture.drawer.GetClipRect();
    // With borders of 2 and 1, the painter gets columns 7 to 7 and rows 6 to 8 of this 5 x 5
    // rectangle, which the probes below check at its edges.
    YContentData::Of(content).Paint(content, fixture.drawer, YRect{5, 5, 9, 9});
    EXPECT_EQ(fixture.drawer.GetClipRect(), before);
    // The painter gets the rectangle less the borders, clipped to the rectangle.
    EXPECT_EQ(fixture.bitmap.GetPixel(4, 6), kWhite);
    EXPECT_EQ(fixture.bitmap.GetPixel(7, 6), YColor(0, 0, 0, 255));
    EXPECT_EQ(fixture.bitmap.GetPixel(7, 5), kWhite); // the border y is 1

    raw.throwing = true;
    EXPECT_EQ(ThrownBy(
                  [&] {
                      YContentData::Of(content).Paint(content, fixture.drawer, YRect{5, 5, 9, 9});
                  })
                  .message,
              "painter failed");
    // The clip must come back on the exception path too, or later drawing on the same drawer would
    // stay limited to the 5 x 5 rectangle.
    EXPECT_EQ(fixture.drawer.GetClipRect(), before);
}

TEST(YContentData, ContentKeysOfGuiDescriptions)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> attributes;
        uint16_t flags;
        YContentImageKind kind;
        const char* text;
    };
    // When several keys are given, stml wins over text and icon, and icon wins over bitmap, while
    // text and an image go together. Bitmap is also the kind of a content without an image, so
    // only the kImage flag tells the two apart. A negative border is taken as explicit.
    const Case cases[] = {
        {{{"stml", "<b>x</b>"}, {"text", "plain"}, {"icon", "bullet1"}},
         YContentData::kSTML,
         YContentImageKind::Bitmap,
         ""},
        {{{"text", "plain"}, {"icon", "bullet1"}, {"bitmap", "question"}},
         YContentData::kText | YContentData::kImage,
         YContentImageKind::StdIcon,
         "plain"},
        {{{"bitmap", "question"}}, YContentData::kImage, YContentImageKind::StdBitmap, ""},
        {{{"borderx", "3"}, {"bordery", "-2"}},
         YContentData::kExplicitBorderX | YContentData::kExplicitBorderY,
         YContentImageKind::Bitmap,
         ""},
    };
    for (const Case& c : cases)
    {
        YXMLItem item("label");
        for (const auto& [name, value] : c.attributes)
            item.SetAttribute(YString(name), YString(value));
        YContent content;
        YContentData::LoadFromXML(content, item);
        const YContentData& data = YContentData::Of(content);
        EXPECT_EQ(data.flags, c.flags);
        EXPECT_EQ(data.GetImageKind(), c.kind);
        EXPECT_EQ(content.GetText().ToStdString(), c.text);
    }

    YXMLItem item("label");
    item.SetAttribute("font", "Bold");
    item.SetAttribute("spacebetweentextandbitmap", "6");
    item.SetAttribute("alignment", "center,center");
    YContent content;
    YContentData::LoadFromXML(content, item);
    EXPECT_EQ(YContentData::Of(content).font, YStdFont::Bold);
    EXPECT_EQ(YContentData::Of(content).spacing, 6);
    EXPECT_EQ(YContentData::Of(content).alignment, 0);

    YXMLItem bad("label");
    bad.SetAttribute("font", "italic");
    bad.SetAttribute("alignment", "nowhere");
    YContent loaded;
    EXPECT_EQ(ThrownBy([&] { YContentData::LoadFromXML(loaded, bad); }).message,
              "Invalid YAlignment identifier to parse (nowhere).");
    // Loading is not all or nothing: keys read before the bad one stay applied, unlike a failed
    // SetSTMLText.
    EXPECT_EQ(YContentData::Of(loaded).font, YStdFont::Italic); // read before the failure
}

TEST(YContentDrawing, ImagesFitAndBoxesAlign)
{
    struct FitCase
    {
        YSize size;
        uint8_t flags;
        YRect placed;
    };
    const YRect room{10, 20, 29, 29}; // 20 x 10
    // An image too large shrinks in proportion: 40 x 10 becomes 20 x 5, with 2 free rows above and
    // 3 below; 10 x 40 becomes 2 x 10, the half pixel of 2.5 dropped. The fill flags stretch it to
    // the room instead, ignoring its proportions.
    const FitCase fits[] = {
        {YSize{6, 4}, 0, YRect{17, 23, 22, 26}}, // centred, odd pixel after
        {YSize{6, 4}, YImagePlacement::Left | YImagePlacement::Bottom, YRect{10, 26, 15, 29}},
        {YSize{6, 4}, YImagePlacement::Right | YImagePlacement::Top, YRect{24, 20, 29, 23}},
        {YSize{40, 10}, 0, YRect{10, 22, 29, 26}}, // shrunk to the width
        {YSize{10, 40}, 0, YRect{19, 20, 20, 29}}, // shrunk to the height
        {YSize{6, 4}, YImagePlacement::FillWidth | YImagePlacement::FillHeight, room},
    };
    for (const FitCase& c : fits)
        EXPECT_EQ(FitImageRect(room, c.size, c.flags), c.placed);

    struct AlignCase
    {
        uint8_t alignment;
        YRect placed;
    };
    // The bits are 1 left, 2 right, 4 top and 8 bottom; a direction with neither bit is centred.
    // Right and bottom give 29 - 12 + 1 = 18 and 29 - 6 + 1 = 24. In the last case left keeps the
    // full width while the height is still centred.
    const AlignCase aligns[] = {
        {0, YRect{14, 22, 25, 27}}, // centred; 20 - 12 and 10 - 6 split evenly
        {1 | 4, room},              // left and top keep the extents
        {2 | 8, YRect{18, 24, 29, 29}},
        {1 | 2, YRect{10, 22, 29, 27}}, // left wins over right
    };
    for (const AlignCase& c : aligns)
        EXPECT_EQ(AlignSizeInRect(c.alignment, room, YSize{12, 6}), c.placed);
}
