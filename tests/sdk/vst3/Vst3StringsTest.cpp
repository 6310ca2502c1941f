/*
 * Tests the conversions between UTF-8 and UTF-16 and the bounded text copy, above all at their
 * limits: malformed input, text that is too long and missing pointers.
 */
#include "sdk/vst3/Vst3Strings.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;

namespace
{
// The capacity counts the terminator, so 128 leaves room for 127 units; it must not exceed the 256
// units of the buffer.
std::u16string Utf16(std::string_view utf8, int32 capacity = 128)
{
    char16 buffer[256];
    const int32 length = Utf8ToUtf16(utf8, buffer, capacity);
    EXPECT_EQ(buffer[length], 0);
    return std::u16string(buffer, static_cast<size_t>(length));
}

TEST(Vst3Strings, Utf8ToUtf16)
{
    EXPECT_EQ(Utf16("Gain"), u"Gain");
    EXPECT_EQ(Utf16("Größe €"), u"Größe €");
    EXPECT_EQ(Utf16("\xF0\x9D\x84\x9E"), u"\U0001D11E"); // a surrogate pair
    // Malformed input: a stray continuation byte, a cut sequence, an overlong
    // form and an encoded surrogate each become U+FFFD.
    EXPECT_EQ(Utf16("a\x80"
                    "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf16("a\xE2\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(Utf16("\xC0\xAF"), u"\uFFFD");
    EXPECT_EQ(Utf16("\xED\xA0\x80"), u"\uFFFD");
    // Cut to the capacity, never inside a surrogate pair.
    EXPECT_EQ(Utf16("abcdef", 4), u"abc");
    // The pair would need units 3 and 4 and the terminator a fifth, so with a capacity of 4 the
    // whole pair is dropped.
    EXPECT_EQ(Utf16("ab\xF0\x9D\x84\x9E", 4), u"ab");
    EXPECT_EQ(Utf16(std::string(300, 'x')).size(), 127u);
}

TEST(Vst3Strings, Utf16ToUtf8StopsAtTheTerminatorOrTheLimit)
{
    const char16 text[] = u"Stereo \U0001D11E\0ignored";
    EXPECT_EQ(Utf16ToUtf8(text, 128), "Stereo \xF0\x9D\x84\x9E");
    EXPECT_EQ(Utf16ToUtf8(text, 3), "Ste");
    // A high surrogate without its partner becomes U+FFFD, which is EF BF BD in UTF-8.
    const char16 lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(Utf16ToUtf8(lone, 128), "a\xEF\xBF\xBD"
                                      "b");
    EXPECT_EQ(Utf16ToUtf8(nullptr, 128), "");
}

TEST(Vst3Strings, CopyTextCutsAndTerminates)
{
    // Six bytes hold five characters and the terminator, hence "Tarov".
    char buffer[6] = "?????";
    CopyText("Tarovine", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Taro"
                         "v");
    CopyText("", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
}
} // namespace
