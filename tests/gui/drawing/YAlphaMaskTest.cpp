/*
 * Exercises an alpha mask, which holds one coverage byte per pixel, from loading to rotation. The
 * helpers build a mask stream in memory, a 20-byte header followed by the coverage, and the tests
 * hand it to Load through a BytesStream or to LoadFromMemory as raw bytes. Damaged variants of
 * that stream must throw a fixed message. The remaining tests write coverage straight into a sized
 * mask and check what is derived from it: the run list, the coloured bitmap and the turned copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "gui/drawing/YAlphaMask.h"
#include "gui/drawing/YKeyIconMasks.h"
#include "tests/gui/drawing/DrawingTestSupport.h"

namespace
{
void AppendInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    // Lowest byte first, so 7 becomes 07 00 00 00. Through the unsigned cast -1 shifts as a plain
    // bit pattern and gives four FF bytes.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(uint32_t(value) >> shift));
}

// The "MASK" form of a mask with the given coverage bytes.
std::vector<uint8_t> MaskStream(const char* magic, int32_t width, int32_t height, const std::vector<uint8_t>& coverage)
{
    // Copies four characters without the terminator, so magic needs at least four.
    std::vector<uint8_t> bytes(magic, magic + 4);
    AppendInt32(bytes, width);
    AppendInt32(bytes, height);
    AppendInt32(bytes, 7);
    AppendInt32(bytes, -1);
    bytes.insert(bytes.end(), coverage.begin(), coverage.end());
    return bytes;
}

// Loads into the caller's mask, whose state after the failure can then be checked.
std::string LoadFailure(const std::vector<uint8_t>& bytes, YAlphaMask& mask)
{
    BytesStream stream(bytes);
    return FailureOf([&] { mask.Load(stream); });
}
} // namespace

TEST(YAlphaMask, LoadsTheMaskStream)
{
    const std::vector<uint8_t> coverage = {0, 10, 20, 30, 40, 255};
    YAlphaMask mask;
    BytesStream stream(MaskStream("MASK", 3, 2, coverage));
    mask.Load(stream);
    ASSERT_EQ(mask.GetWidth(), 3);
    ASSERT_EQ(mask.GetHeight(), 2);
    // The clip edges are inclusive: 3 x 2 pixels end at 2, 1.
    EXPECT_EQ(mask.GetClipRect(), (YRect{0, 0, 2, 1}));
    EXPECT_EQ(std::vector<uint8_t>(mask.GetCoverage(), mask.GetCoverage() + 6), coverage);
    YAlphaMask fromMemory;
    const std::vector<uint8_t> bytes = MaskStream("MASK", 2, 1, {5, 6});
    fromMemory.LoadFromMemory(bytes.data(), int32_t(bytes.size()));
    EXPECT_EQ(fromMemory.GetRow(0)[1], 6);
}

TEST(YAlphaMask, DamagedStreamsThrowAndLeaveNoPartialMask)
{
    // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so such a size must be refused. An empty
    // stream counts as invalid content, while one that ends inside the height counts as
    // unreadable.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"wrong magic", MaskStream("KSAM", 1, 1, {1}), "Alphamask stream content is invalid."},
        {"zero width", MaskStream("MASK", 0, 4, {}), "Alphamask stream content is invalid."},
        {"negative height", MaskStream("MASK", 4, -2, {}), "Alphamask stream content is invalid."},
        {"overflowing size", MaskStream("MASK", 0x10000, 0x10000, {}), "Alphamask stream content is invalid."},
        {"short header", std::vector<uint8_t>{'M', 'A', 'S', 'K', 2, 0, 0, 0, 2},
         "Could not read required data from stream."},
        {"short coverage", MaskStream("MASK", 2, 2, {1, 2, 3}), "Could not read required data from stream."},
        {"empty", {}, "Alphamask stream content is invalid."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        YAlphaMask mask;
        // With a size set beforehand, a failed load that touches the mask shows.
        mask.SetSize(1, 1);
        EXPECT_EQ(LoadFailure(c.bytes, mask), c.message);
        // Here the header is valid and only the fourth coverage byte is missing. The mask must end
        // up empty, with neither its old size nor the three bytes that could be read.
        if (std::string(c.what) == "short coverage")
        {
            EXPECT_TRUE(mask.IsEmpty());
        }
        else
            EXPECT_EQ(mask.GetWidth(), 1); // a bad header changes nothing
    }
}

TEST(YAlphaMask, RunListCoversEachStretchOfCoverage)
{
    YAlphaMask mask;
    mask.SetSize(6, 2);
    const uint8_t rows[] = {0, 0, 5, 5, 0, 7, 9, 0, 0, 0, 0, 1};
    std::memcpy(mask.GetCoverage(), rows, sizeof rows);
    EXPECT_EQ(mask.GetRunList(), nullptr);
    mask.BuildRunList();
    ASSERT_NE(mask.GetRunList(), nullptr);
    // A run is row, first column, last column. The 7 ending row 0 and the 9 starting row 1 are
    // neighbours in memory but must stay two runs.
    EXPECT_EQ(*mask.GetRunList(), (std::vector<YMaskRun>{{0, 2, 3}, {0, 5, 5}, {1, 0, 0}, {1, 5, 5}}));
    // Fill drops the list, which would otherwise describe the old coverage.
    mask.Fill(0);
    EXPECT_EQ(mask.GetRunList(), nullptr);
}

TEST(YAlphaMask, ColoredBitmapIsCachedPerColour)
{
    YAlphaMask mask;
    mask.SetSize(2, 1);
    mask.GetCoverage()[0] = 255;
    mask.GetCoverage()[1] = 128;
    const YBitmap& first = mask.GetColoredBitmap(YColor(10, 20, 30, 255));
    EXPECT_EQ(first.GetPixel(0, 0), YColor(10, 20, 30, 255));
    EXPECT_EQ(first.GetPixel(1, 0), YColor(10, 20, 30, 128));
    // The same address means the bitmap was reused.
    EXPECT_EQ(&mask.GetColoredBitmap(YColor(10, 20, 30, 255)), &first);
    const YBitmap& second = mask.GetColoredBitmap(YColor(10, 20, 30, 99));
    EXPECT_EQ(second.GetPixel(0, 0).a, 99);
    // 128 * 99 / 255 is 49.7, rounded to 50.
    EXPECT_EQ(second.GetPixel(1, 0).a, 50);
}

TEST(YAlphaMask, RotateClockwiseMovesCoverage)
{
    YAlphaMask mask;
    mask.SetSize(3, 2);
    for (int i = 0; i < 6; ++i)
        mask.GetCoverage()[i] = uint8_t(i + 1);
    YAlphaMask turned;
    // Row y becomes column 1 - y: 1 2 3 / 4 5 6 turns into 4 1 / 5 2 / 6 3.
    mask.RotateClockwise(turned);
    ASSERT_EQ(turned.GetWidth(), 2);
    ASSERT_EQ(turned.GetHeight(), 3);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(turned.GetRow(x)[2 - 1 - y], mask.GetRow(y)[x]);
    // With one object as source and target, no row may be overwritten before it has been read.
    mask.RotateClockwise(mask);
    EXPECT_EQ(std::vector<uint8_t>(mask.GetCoverage(), mask.GetCoverage() + 6),
              std::vector<uint8_t>(turned.GetCoverage(), turned.GetCoverage() + 6));
}

TEST(YAlphaMask, BuiltInKeyIconsLoad)
{
    const struct
    {
        const uint8_t* bytes;
        int32_t length, width, height;
    } icons[] = {
        {kReturnArrowMask, int32_t(sizeof kReturnArrowMask), 24, 12},
        {kLeftArrowMask, int32_t(sizeof kLeftArrowMask), 20, 5},
        {kKeyboardMask, int32_t(sizeof kKeyboardMask), 19, 11},
    };
    for (const auto& icon : icons)
    {
        YAlphaMask mask;
        mask.LoadFromMemory(icon.bytes, icon.length);
        EXPECT_EQ(mask.GetWidth(), icon.width);
        EXPECT_EQ(mask.GetHeight(), icon.height);
        // For instance 20 + 24 * 12 = 308 bytes.
        EXPECT_EQ(icon.length, 20 + icon.width * icon.height);
    }
}
