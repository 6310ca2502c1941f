// Buffers, memory services, the buffered writer and text conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/core/BufferedStringWriter.h"
#include "framework/core/YBuffer.h"
#include "framework/core/YMemory.h"
#include "tests/support/YExceptionTesting.h"
#include "tests/support/YStringPrinting.h"

namespace
{
TEST(YBuffer, CopiesShareAndWritesCopyFirst)
{
    YBuffer a("abc", 3);
    YBuffer b = a;
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_EQ(a.ReferenceCount(), 2);
    // Asking for writable bytes gives b its own copy first, so a keeps "abc" and its reference
    // count falls from 2 to 1.
    b.MutableBytes()[0] = 'X';
    EXPECT_EQ(std::memcmp(a.Bytes(), "abc", 3), 0);
    EXPECT_EQ(std::memcmp(b.Bytes(), "Xbc", 3), 0);
    EXPECT_EQ(a.ReferenceCount(), 1);
}

TEST(YBuffer, BorrowedBytesAreCopiedBeforeAWrite)
{
    char source[] = "xyz";
    // The buffer points at the caller's array until the first write, which moves it to its own
    // copy and ends the borrowed state.
    YBuffer borrowed = YBuffer::Borrowing(source, 3);
    EXPECT_TRUE(borrowed.IsBorrowed());
    borrowed.MutableBytes()[0] = 'Q';
    EXPECT_STREQ(source, "xyz");
    EXPECT_FALSE(borrowed.IsBorrowed());
}

TEST(YStringBuffers, PlainAndUTF16Conversions)
{
    // The accent is stripped, so Ç becomes C. Size 3 is the two letters plus the terminator
    // requested with true.
    const YCHARBuffer plain = W(u"Ça").ToPlainCHARBuffer(true);
    ASSERT_EQ(plain.Size(), 3);
    EXPECT_EQ(std::memcmp(plain.Data(), "Ca", 3), 0);
    // A character without a plain counterpart keeps its low byte: 0x0441 becomes 0x41.
    EXPECT_EQ(YString::FromChar(0x0441).ToPlainCHARBuffer(false).Data()[0], 0x41);

    static const char literal[] = "lit";
    // No copy is made here: the result has the literal's own address, and its size is three
    // letters plus the terminator.
    const YCHARBuffer borrowed = YString(literal).AsPlainCHARBuffer(true);
    EXPECT_EQ(borrowed.Data(), literal);
    EXPECT_EQ(borrowed.Size(), 4);

    const YString owned = YString::CopyText("ab");
    const YWCHARBuffer units = owned.ToUTF16(true);
    // The string's own units are lent out. Size counts bytes, so two letters and a terminator make
    // 3 * 2 = 6.
    EXPECT_EQ(units.Data(), owned.OwnedUnits());
    EXPECT_EQ(units.Size(), 6);
    const YWCHARBuffer widened = YString("a\xE9").ToUTF16(false);
    ASSERT_EQ(widened.Count(), 2);
    // Widening sign-extends the 8-bit unit, so 0xE9 becomes 0xFFE9; narrowing takes the low byte
    // and gets 0xE9 back.
    EXPECT_EQ(widened.Data()[1], 0xFFE9);

    const char bytes[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(YString::FromCHARBuffer(YCHARBuffer(bytes, 4)), "ab");
    const char16_t wide[] = {u'x', u'y'};
    EXPECT_EQ(YString::FromWCHARBuffer(YWCHARBuffer(wide, 2)), "xy");
    // 8-bit bytes survive widening and narrowing.
    const YString high = YString::FromCHARBuffer(YCHARBuffer("\xE9", 1));
    EXPECT_EQ(uint8_t(high.ToPlainCHARBuffer(false).Data()[0]), 0xE9);
}

TEST(YMemory, ServiceFunctions)
{
    void* block = MemoryRealloc(nullptr, 16);
    ASSERT_NE(block, nullptr);
    block = MemoryRealloc(block, 64);
    // Resizing to 0 releases the block and returns null, so nothing is left to free afterwards.
    EXPECT_EQ(MemoryRealloc(block, 0), nullptr);
    ExpectYException([] { MemoryFree(nullptr); }, "NULL cannot be released.");
}

TEST(BufferedStringWriter, AppendsInPiecesAndKeepsOrder)
{
    YString target("start:");
    BufferedStringWriter writer(target);
    for (int i = 0; i < 600; ++i)
    {
        // Position counts the 6 characters already in the target plus those put so far, whether or
        // not they have reached the target yet.
        EXPECT_EQ(writer.Position(), 6 + i);
        writer.PutChar(YChar(u'a' + i % 26));
        if (i == 254)
        {
            EXPECT_EQ(target.Length(), 6 + 255); // the first piece went out
        }
    }
    // Characters still held by the writer reach the target here, so the full length of 6 + 600 is
    // checked only afterwards.
    writer.Flush();
    ASSERT_EQ(target.Length(), 606);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(target.CharAt(6 + i), YChar(u'a' + i % 26));
}
} // namespace
