/*
 * Tests fonts from file to measured text, using real DejaVu files copied into a private folder. A
 * look-up by family and style first asks the cache file and scans the font folders only on a miss,
 * then stores the path it found under the request's key. A loaded font needs a size before it can
 * measure text or render glyphs, and a new size or upper-case setting must not leave old
 * measurements behind. The font list, its folders and the FreeType library are shared by the whole
 * process, so the fixture resets the list and the folders around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "framework/core/YException.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YXMLItem.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YFontFile.h"
#include "gui/drawing/YSystemFontCache.h"
#include "gui/drawing/YSystemFonts.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/drawing/DrawingTestSupport.h"

namespace
{
// The fonts of Debian's fonts-dejavu-core that the tests use.
const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// A private font folder with two DejaVu faces as the only system fonts, and
// the user data folder (with the cache file) in the temporary folder.
class YFontTest : public TempFolderTest
{
protected:
    // The base class comes first, since the fonts folder is made inside its temporary folder. The
    // library may still run from the test before, so Start has to succeed then too. Clearing the
    // list forces a fresh scan of the two copied files.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(YFreeTypeLibrary::Start());
        MakeFolder("fonts");
        CopyFont("DejaVuSans.ttf");
        CopyFont("DejaVuSans-Bold.ttf");
        YSystemFonts::ClearList();
        YSystemFonts::SetFolders({YPath("fonts")});
    }

    // Forgets the faces and the private folder before the base class finishes with the temporary
    // folder. The library is left running.
    void TearDown() override
    {
        YSystemFonts::ClearList();
        YSystemFonts::RestoreDefaultFolders();
        TempFolderTest::TearDown();
    }

    void CopyFont(const std::string& name)
    {
        std::ifstream in(kDejaVuFolder + name, std::ios::binary);
        ASSERT_TRUE(in.good()) << "fonts-dejavu-core is not installed";
        std::ofstream(Path("fonts/" + name), std::ios::binary) << in.rdbuf();
    }

    YString FontPath(const std::string& name) const { return YPath("fonts/" + name); }

    // The cache file's attribute of the key, or "-" when there is none.
    std::string CachedPath(const char* key)
    {
        YXMLItem root;
        try
        {
            // A cache file that is missing or cannot be parsed is reported like a missing key.
            root.LoadFromFile(YSystemFonts::CachePath());
        }
        catch (const YException&)
        {
            return "-";
        }
        // GetAttribute takes no key: it reads the attribute that HasAttribute has just found, so
        // the two calls must stay in this order.
        return root.HasAttribute(key) ? root.GetAttribute().ToStdString() : "-";
    }

    // DejaVu Sans Book at 16 pixels.
    void LoadBook(YFont& font)
    {
        YFontDescriptor descriptor;
        descriptor.SetPath(FontPath("DejaVuSans.ttf"));
        font.LoadFromFile(descriptor);
        // Negative sizes are in pixels, positive ones in points.
        font.SetSize(-16, -16);
    }
};
} // namespace

TEST(YSystemFontCache, RequestKeysKeepLettersAndDigitsAndTheStyle)
{
    EXPECT_EQ(YSystemFontCache::MakeKey("Open Sans", true, false).ToStdString(), "OpenSansB0");
    EXPECT_EQ(YSystemFontCache::MakeKey("Open Sans", false, true).ToStdString(), "OpenSans0I");
    EXPECT_EQ(YSystemFontCache::MakeKey("\xD6-pen\tX 2", true, true).ToStdString(), "penX2BI");
}

// "Bold" is recognised as a style and becomes a flag. "Book" is not, so it is joined to the family
// name, which is why the other tests ask for "DejaVu Sans Book" to get the regular face.
TEST_F(YFontTest, DescriptorsJoinUnusualStyleNamesToTheFamily)
{
    YFont font;
    YFontDescriptor bold;
    bold.SetPath(FontPath("DejaVuSans-Bold.ttf"));
    font.LoadFromFile(bold);
    EXPECT_EQ(font.GetFamily().ToStdString(), "DejaVu Sans");
    EXPECT_EQ(font.GetStyleFlags(), YFontDescriptor::kBold);
    EXPECT_EQ(font.GetPath(), bold.GetPath());
    LoadBook(font);
    EXPECT_EQ(font.GetFamily().ToStdString(), "DejaVu Sans Book"); // style name "Book"
    EXPECT_EQ(font.GetStyleFlags(), 0);
}

TEST_F(YFontTest, LookUpTakesAnotherStyleWhenAllowedAndRemembersIt)
{
    YFontDescriptor found;
    // Only the bold file has the family "DejaVu Sans", because the regular one is listed with
    // "Book". With other styles allowed the regular request therefore ends at the bold file.
    GetSystemFontDescriptor("dejavu sans", false, false, true, found);
    EXPECT_EQ(found.GetPath(), FontPath("DejaVuSans-Bold.ttf"));
    EXPECT_EQ(found.GetStyleFlags(), YFontDescriptor::kBold); // the file's real style
    EXPECT_TRUE(YSystemFonts::IsScanned());
    // The key is made from the request, with its lower case and its regular style, not from the
    // face that was found.
    EXPECT_EQ(CachedPath("dejavusans00"), Path("fonts/DejaVuSans-Bold.ttf"));

    // Without permission to take another style the italic request fails, though the family exists.
    // The failure leaves no cache entry.
    EXPECT_EQ(FailureOf([&] { GetSystemFontDescriptor("DejaVu Sans", false, true, false, found); }),
              "Font DejaVu Sans was not found in the system with correct styles.");
    EXPECT_EQ(CachedPath("DejaVuSans0I"), "-");
    // An unknown family has a message of its own, even with other styles allowed.
    EXPECT_EQ(FailureOf([&] { GetSystemFontDescriptor("Open Sans", true, false, true, found); }),
              "Font Open Sans was not found in the system.");
}

TEST_F(YFontTest, CacheAnswersWithoutScanning)
{
    YFontDescriptor found;
    // Bold is asked for but the Book face is regular, so the flags are 0 while the cache key
    // carries the B.
    GetSystemFontDescriptor("DejaVu Sans Book", true, false, true, found);
    EXPECT_EQ(found.GetPath(), FontPath("DejaVuSans.ttf"));
    EXPECT_EQ(found.GetStyleFlags(), 0);
    // With the list empty and no folders to scan, only the cache file can answer the second
    // look-up.
    YSystemFonts::ClearList();
    YSystemFonts::SetFolders({});
    YFontDescriptor again;
    GetSystemFontDescriptor("DejaVu Sans Book", true, false, true, again);
    EXPECT_EQ(again.GetPath(), FontPath("DejaVuSans.ttf"));
    EXPECT_EQ(again.GetStyleFlags(), YFontDescriptor::kBold); // the request, as the cache knows no more
    EXPECT_FALSE(YSystemFonts::IsScanned());
}

// An entry is only a hint: the file it names must still exist. Otherwise the folders are scanned
// and the entry is replaced.
TEST_F(YFontTest, CacheEntryOfAMissingFileIsAMissAndIsRewritten)
{
    YXMLItem root("YSystemFontCache");
    root.SetAttribute("DejaVuSansBook00", YPath("fonts/Gone.ttf"));
    root.SetAttribute("Other00", YPath("fonts/Kept.ttf"));
    root.SaveToFile(YSystemFonts::CachePath(), false, "utf-8");
    YFontDescriptor found;
    GetSystemFontDescriptor("DejaVu Sans Book", false, false, false, found);
    EXPECT_EQ(found.GetPath(), FontPath("DejaVuSans.ttf"));
    EXPECT_TRUE(YSystemFonts::IsScanned());
    EXPECT_EQ(CachedPath("DejaVuSansBook00"), Path("fonts/DejaVuSans.ttf"));
    // The other entry survives the rewrite although its file does not exist either, because only
    // the requested key is checked.
    EXPECT_EQ(CachedPath("Other00"), Path("fonts/Kept.ttf"));
}

TEST_F(YFontTest, DamagedCacheFileCountsAsAMiss)
{
    // The text breaks off inside an attribute, so it cannot be parsed. The look-up must carry on
    // with a scan and write a readable file in its place.
    std::ofstream(YSystemFonts::CachePath().ToStdString()) << "<YSystemFontCache DejaVuSans00=";
    YFontDescriptor found;
    GetSystemFontDescriptor("DejaVu Sans", true, false, false, found);
    EXPECT_EQ(found.GetPath(), FontPath("DejaVuSans-Bold.ttf"));
    EXPECT_EQ(CachedPath("DejaVuSansB0"), Path("fonts/DejaVuSans-Bold.ttf"));
}

// The Book family has no bold file, so the same regular face serves both fonts and the bold one is
// thickened when drawn. The wider text shows that this also reaches the advances.
TEST_F(YFontTest, SystemFontGetsTheMissingStyleSynthetically)
{
    YFont plain;
    plain.LoadSystemFont("DejaVu Sans Book", false, false, true);
    plain.SetSize(20, 0);
    YFont bold;
    bold.LoadSystemFont("DejaVu Sans Book", true, false, true);
    bold.SetSize(20, 0);
    EXPECT_TRUE(bold.IsBold());
    EXPECT_GT(bold.GetTextWidth("mmmm"), plain.GetTextWidth("mmmm"));
}

TEST_F(YFontTest, SizesInPointsEqualPixelSizesAndBadSizesAreRefused)
{
    YFont font;
    LoadBook(font);
    const int32_t pixels = font.GetLineHeight();
    const int32_t ascent = font.GetAscent();
    EXPECT_GT(pixels, 16);
    // SetSize returns the line height, and 16 points must give the same as the -16 pixels set by
    // LoadBook.
    EXPECT_EQ(font.SetSize(16, 0), pixels);
    EXPECT_EQ(font.GetAscent(), ascent);
    EXPECT_GE(font.GetLineHeight(), font.GetAscent() + font.GetDescent());
    // Not a number, far too large and infinite are all refused. A refused size must leave the font
    // as it was, with the requested height still 16.
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), 1e9, -std::numeric_limits<double>::infinity()})
    {
        EXPECT_EQ(FailureOf([&] { font.SetSize(bad, bad); }), "Unable to accept required font size.");
        EXPECT_EQ(font.GetLineHeight(), pixels);
        EXPECT_EQ(font.GetRequestedHeight(), 16);
    }
    // A font without a face cannot be sized and fails with the same message.
    YFont unloaded;
    EXPECT_EQ(FailureOf([&] { unloaded.SetSize(12, 0); }), "Unable to accept required font size.");
}

TEST_F(YFontTest, GlyphsAreRenderedOnceIntoMasksWithRuns)
{
    YFont font;
    LoadBook(font);
    // GetGlyph takes the character by reference and may change it, so a named variable is needed
    // here.
    YChar a = u'A';
    const YGlyph& glyph = font.GetGlyph(a);
    EXPECT_TRUE(glyph.valid);
    ASSERT_NE(glyph.mask, nullptr);
    EXPECT_NE(glyph.mask->GetRunList(), nullptr);
    EXPECT_GT(glyph.advanceX, 0);
    EXPECT_GE(glyph.top, 0);
    // The same address means the glyph was not rendered a second time.
    EXPECT_EQ(&font.GetGlyph(a), &glyph);
    YChar blank = u' ';
    // A blank has nothing to draw and so no mask, but it still moves the pen.
    EXPECT_EQ(font.GetGlyph(blank).mask, nullptr);
    EXPECT_GT(font.GetGlyph(blank).advanceX, 0);

    YChar omega = u'\u03A9', other = u'\u03A9' + 64; // the same bucket
    const YGlyph& first = font.GetGlyph(omega);
    EXPECT_NE(first.mask, nullptr);
    font.GetGlyph(other);
    // A reference to a glyph must stay valid when another glyph joins its bucket.
    EXPECT_EQ(&font.GetGlyph(omega), &first);
    // The letter A and the blank requested earlier are not in this count, so they are kept outside
    // the buckets.
    EXPECT_EQ(font.GetBucketGlyphCount(), 2);
    // Glyphs belong to one size, so a new one discards them. The references taken above must not
    // be used after this.
    font.SetSize(-20, -20);
    EXPECT_EQ(font.GetBucketGlyphCount(), 0);
}

TEST_F(YFontTest, UpperCaseFlagShowsCapitals)
{
    YFont font;
    LoadBook(font);
    const int32_t lower = font.GetTextWidth("abc");
    font.SetUpperCase(true);
    EXPECT_EQ(font.GetTextWidth("abc"), font.GetTextWidth("ABC"));
    EXPECT_NE(font.GetTextWidth("abc"), lower);
    YChar code = u'q';
    // The capital is written back into the caller's variable.
    font.GetGlyph(code);
    EXPECT_EQ(code, u'Q');
    // Advances kept for measuring follow the flag back.
    font.SetUpperCase(false);
    EXPECT_EQ(font.GetTextWidth("abc"), lower);
}

TEST_F(YFontTest, MeasuredWidthsFollowANewSize)
{
    YFont font;
    LoadBook(font);
    // Measuring before the size changes fills the stored advances, so outdated ones would show up
    // below.
    const YTextSize small = font.GetTextSize("abc");
    EXPECT_EQ(small.width, font.GetTextWidth("abc"));
    font.SetSize(-40, -40);
    EXPECT_GT(font.GetTextSize("abc").width, small.width);
    EXPECT_EQ(font.GetTextSize("abc").width, font.GetTextWidth("abc"));
}

TEST_F(YFontTest, WordsFittingAWidthBreakAfterTheLastBlank)
{
    YFont font;
    LoadBook(font);
    int32_t used = -1;
    // The width ends inside "three", so the text breaks after "one two ". The blank counts among
    // the 8 characters but not in the used width.
    EXPECT_EQ(font.GetWordsFittingWidth("one two three", font.GetTextWidth("one two th"), used), 8);
    EXPECT_EQ(used, font.GetTextWidth("one two"));
    // Without a blank to break at, the word itself is cut after the characters that fit.
    EXPECT_EQ(font.GetWordsFittingWidth("onetwothree", font.GetTextWidth("onetw"), used), 5);
    EXPECT_EQ(used, font.GetTextWidth("onetw"));
    // The newline ends the line and is counted, giving 4, but adds no width.
    EXPECT_EQ(font.GetWordsFittingWidth("one\ntwo", 100000, used), 4);
    EXPECT_EQ(used, font.GetTextWidth("one"));
    EXPECT_EQ(font.GetWordsFittingWidth("one two", 100000, used), 7);
    // A width of 0 fits no character, and used is still written.
    EXPECT_EQ(font.GetWordsFittingWidth("wide", 0, used), 0);
    EXPECT_EQ(used, 0);
}

TEST_F(YFontTest, CharsFittingAWidthStopBeforeANewline)
{
    YFont font;
    LoadBook(font);
    int32_t used = -1;
    // Unlike the word version, this one stops in front of the newline and does not count it.
    EXPECT_EQ(font.GetCharsFittingWidth("ab\ncd", 100000, used), 2);
    EXPECT_EQ(used, font.GetTextWidth("ab"));
    EXPECT_EQ(font.GetCharsFittingWidth("abcd", font.GetTextWidth("abc"), used), 3);
    // The literal is split because \x01b would be read as one escape, 1B.
    EXPECT_EQ(font.GetCharsFittingWidth("a\x01"
                                        "b",
                                        font.GetTextWidth("ab"), used),
              3); // control: counted, no width
}

TEST_F(YFontTest, TextSizeBreaksOnlyAtNewlines)
{
    YFont font;
    LoadBook(font);
    font.SetVerticalSpace(4);
    // The extra space is added to every line, the last one included.
    const int32_t line = font.GetLineHeight() + 4;
    // A newline at the end does not open another line, so this is one line high.
    const YTextSize one = font.GetTextSize("ab\n");
    EXPECT_EQ(one.width, font.GetTextWidth("ab"));
    EXPECT_EQ(one.height, line);
    // The blank line in the middle counts for the height, and the widest line sets the width.
    const YTextSize three = font.GetTextSize("a\n\nwide");
    EXPECT_EQ(three.width, font.GetTextWidth("wide"));
    EXPECT_EQ(three.height, 3 * line);
    const YTextSize none = font.GetTextSize("");
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST_F(YFontTest, FilesThatAreNoFontsFailToLoad)
{
    WriteFile("fonts/notes.ttf", "these are not glyphs");
    YFont font;
    YFontDescriptor descriptor;
    descriptor.SetPath(YPath("fonts/notes.ttf"));
    // A readable file of the wrong kind and a missing file differ only in the second sentence of
    // the message.
    EXPECT_EQ(FailureOf([&] { font.LoadFromFile(descriptor); }), "Invalid file contents. Unknown font file format.");
    descriptor.SetPath(YPath("fonts/missing.ttf"));
    EXPECT_EQ(FailureOf([&] { font.LoadFromFile(descriptor); }), "Invalid file contents. Invalid font file format.");
    EXPECT_FALSE(font.IsLoaded());
    // The text begins with the signature of an OpenType font, but no valid tables follow it.
    // sizeof also passes the terminating zero.
    const char garbage[] = "OTTOgarbage";
    EXPECT_FALSE(FailureOf([&] { font.LoadFromMemory(garbage, sizeof garbage); }).empty());
    // A damaged file is skipped by the scan.
    YFontDescriptor found;
    GetSystemFontDescriptor("DejaVu Sans Book", false, false, false, found);
    // Only the two DejaVu faces are listed, and notes.ttf has not stopped the scan.
    EXPECT_EQ(YSystemFonts::List().size(), 2u);
}

TEST_F(YFontTest, FontsOfOneFileShareItsBytesUntilTheFileChanges)
{
    const std::string path = Path("fonts/DejaVuSans.ttf");
    std::shared_ptr<const YFontFile> first = YFontFile::Open(path);
    ASSERT_NE(first, nullptr);
    // While someone holds the bytes, opening the path again returns the same object.
    EXPECT_EQ(YFontFile::Open(path), first);
    EXPECT_EQ(first->Size(), int64_t(std::filesystem::file_size(path)));

    // A file put in the place of the mapped one is mapped anew.
    std::filesystem::rename(Path("fonts/DejaVuSans-Bold.ttf"), path);
    // The path is the same but the file is another, so the old object must not be returned,
    // although first still holds it.
    const std::shared_ptr<const YFontFile> replaced = YFontFile::Open(path);
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->Size(), int64_t(std::filesystem::file_size(path)));

    // Fonts of the file draw the same glyphs as before, from the shared bytes.
    YFont one;
    YFont two;
    YFontDescriptor descriptor;
    descriptor.SetPath(YPath("fonts/DejaVuSans.ttf"));
    one.LoadFromFile(descriptor);
    two.LoadFromFile(descriptor);
    one.SetSize(-16, -16);
    two.SetSize(-12, -12);
    // The path still says DejaVuSans.ttf, but since the rename the file is the bold face.
    EXPECT_EQ(one.GetStyleFlags(), YFontDescriptor::kBold);
    EXPECT_GT(one.GetTextWidth("Wide"), two.GetTextWidth("Wide"));
    // Letting go of the old bytes must not disturb the entry that has replaced them.
    first.reset();
    EXPECT_EQ(YFontFile::Open(path), replaced);

    WriteFile("fonts/empty.ttf", "");
    // An empty file, a missing one and a folder all give null instead of an exception.
    EXPECT_EQ(YFontFile::Open(Path("fonts/empty.ttf")), nullptr);
    EXPECT_EQ(YFontFile::Open(Path("fonts/missing.ttf")), nullptr);
    EXPECT_EQ(YFontFile::Open(Path("fonts")), nullptr);
}

TEST_F(YFontTest, StoppingTheLibraryEmptiesTheListAndLeavesFontsSafe)
{
    YFontDescriptor found;
    GetSystemFontDescriptor("DejaVu Sans Book", false, false, false, found);
    ASSERT_FALSE(YSystemFonts::List().empty());
    YFont font;
    LoadBook(font);
    // Stopping closes the faces of fonts that are still alive, and the list is emptied with them.
    YFreeTypeLibrary::Stop();
    EXPECT_TRUE(YSystemFonts::List().empty());
    EXPECT_FALSE(YSystemFonts::IsScanned());
    // Its face went with the library: used before it is loaded again, the
    // font draws nothing instead of reaching into the closed face, even once
    // the library runs again.
    for (const bool restarted : {false, true})
    {
        // The second round runs with the library started again. That must not bring the old face
        // back: the font stays unloaded until it is loaded anew.
        if (restarted)
        {
            ASSERT_TRUE(YFreeTypeLibrary::Start());
        }
        EXPECT_FALSE(font.IsLoaded()) << restarted;
        EXPECT_EQ(font.GetFace(), nullptr) << restarted;
        EXPECT_THROW(font.SetSize(14.0, 0.0), YException) << restarted;
        YChar code = 'W';
        EXPECT_EQ(font.GetGlyph(code).advanceX, 0) << restarted;
    }
    // Free must cope with a face that is already gone. Loading afterwards works because the second
    // round left the library running.
    font.Free();
    EXPECT_FALSE(font.IsLoaded());
    LoadBook(font);
    EXPECT_TRUE(font.IsLoaded());
}
