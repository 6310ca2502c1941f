// Texts in blocks that their maker provides: they read, copy, compare and
// change as any other text, and the block goes back to its maker exactly
// once, when the last copy lets go of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "framework/core/YEntity.h"
#include "framework/core/YString.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The release callback receives nothing but the block, so the count lives at file scope, and each
// test sets it to 0 before making its texts.
int releases = 0;

void CountingRelease(void* block) noexcept
{
    ++releases;
    std::free(block);
}

YString ForeignText(const char* ascii)
{
    const int count = int(std::strlen(ascii));
    // The block holds the prefix, then two bytes per unit with one extra unit for the terminator:
    // "value" needs the prefix plus 12 bytes. It comes from malloc because CountingRelease hands
    // it to free.
    void* block = std::malloc(size_t(YString::kForeignBlockPrefix) + 2 * size_t(count + 1));
    YString text = YString::InForeignBlock(block, CountingRelease, count);
    for (int i = 0; i < count; ++i)
        text.MutableUnits()[i] = YChar(ascii[i]);
    return text;
}

TEST(YStringForeignBlock, ReleasedOnceWhenTheLastCopyGoes)
{
    releases = 0;
    {
        YString text = ForeignText("value");
        EXPECT_EQ(text, "value");
        EXPECT_FALSE(text.IsBorrowed());
        // ForeignText writes the five letters and no terminator, so the 0 after them has to come
        // from YString.
        EXPECT_EQ(text.OwnedUnits()[5], 0);
        YString copy = text;
        text = YString();
        EXPECT_EQ(releases, 0);
        EXPECT_TRUE(copy.Equals("VALUE"));
    }
    EXPECT_EQ(releases, 1);
}

TEST(YStringForeignBlock, ChangesMoveTheTextToABlockOfItsOwn)
{
    releases = 0;
    YString appended = ForeignText("abc");
    appended.Append("def");
    EXPECT_EQ(appended, "abcdef");
    EXPECT_EQ(releases, 1);

    YString shared = ForeignText("abc");
    YString copy = shared;
    shared.AppendChar(u'!');
    EXPECT_EQ(shared, "abc!");
    EXPECT_EQ(copy, "abc");
    // copy still holds the second block, so the count stays at 1 until copy is emptied below.
    EXPECT_EQ(releases, 1);
    copy = YString();
    EXPECT_EQ(releases, 2);

    YString decoded = ForeignText("a&amp;b");
    const YEntity entities[] = {{u'&', "amp"}};
    decoded = decoded.DecodeEntities(entities, 1);
    EXPECT_EQ(decoded, "a&b");
    EXPECT_EQ(releases, 3);

    YString cleared = ForeignText("gone");
    cleared.ClearKeepingBlock();
    EXPECT_TRUE(cleared.IsEmpty());
    cleared.AppendText("new");
    EXPECT_EQ(cleared, "new");
    EXPECT_EQ(releases, 4);
}
} // namespace
