/*
 * Checks IndexedKey against a plain reference, the key text with the decimal index appended, and
 * then checks that its result shares its storage with the name XMLNameText returns for equal text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YXMLItem.h"

namespace
{
TEST(YSettingsAttributes, IndexedKeysAreTheKeyFollowedByTheDecimalIndex)
{
    const std::string longKey(70, 'k');
    struct Case
    {
        const char* key;
        int32_t index;
    };
    // The indices include both ends of int32_t, where negating INT32_MIN would overflow; the keys
    // include an empty one, one of 70 characters and one with a byte above 0x7F.
    const Case cases[] = {
        {"Preset", 0},       {"LFO", 3},     {"Controller", 127},  {"Item", -1}, {"Item", INT32_MIN},
        {"Item", INT32_MAX}, {"\xC4tem", 2}, {longKey.c_str(), 5}, {"", 42},
    };
    for (const Case& c : cases)
    {
        YString expected(c.key);
        expected.Append(YString::FromInteger(c.index));
        const YString key = IndexedKey(c.key, c.index);
        EXPECT_EQ(key.Length(), expected.Length()) << expected.ToStdString();
        EXPECT_EQ(YString::Compare(key, expected), 0) << expected.ToStdString();
        for (int i = 0; i < expected.Length(); ++i)
            ASSERT_EQ(key.CharAt(i), expected.CharAt(i)) << expected.ToStdString() << " at " << i;
    }
}

TEST(YSettingsAttributes, PlainIndexedKeysShareTheLoadedNames)
{
    // An element named by an indexed key is found by the very text the
    // loader gives it, or the process-wide table had room for neither.
    const YString key = IndexedKey("Preset", 3);
    const YString loaded = XMLNameText("Preset3", YString());
    // Both must agree on being borrowed; for borrowed texts, equal BorrowedBytes then means one
    // shared text and not two equal copies.
    EXPECT_EQ(key.IsBorrowed(), loaded.IsBorrowed());
    EXPECT_EQ(key.BorrowedBytes(), loaded.BorrowedBytes());
}
} // namespace
