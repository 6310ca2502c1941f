/*
 * Exercises a Core Foundation layer through its C API: a mutable dictionary, number conversion,
 * and string encodings and comparison. Text and Utf8 carry strings into and out of CF objects.
 * Objects follow CF's ownership rule: a reference from a Create call belongs to the test and needs
 * CFRelease, while one from a Get call is borrowed. The dictionary test also checks this by
 * comparing the number of live objects before and after.
 */
#include "sdk/au/CoreFoundation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The caller owns the result and must release it. It is null when the bytes are not valid UTF-8.
CFStringRef Text(const char* utf8)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, utf8, kCFStringEncodingUTF8);
}

// Copies the characters, so the result outlives s. A null pointer becomes an empty string, so a
// failed lookup shows as a failed comparison with the expected text.
std::string Utf8(CFStringRef s)
{
    const char* p = CFStringGetCStringPtr(s, kCFStringEncodingUTF8);
    return p != nullptr ? p : "";
}
} // namespace

TEST(CoreFoundationTest, DictionaryKeepsFirstSetOrderReplacesByContentAndReleasesItsReferences)
{
    // A baseline instead of zero, since objects made elsewhere may still be alive.
    const long before = AUHost::LiveCFObjects();
    {
        CFMutableDictionaryRef d = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                                             &kCFTypeDictionaryValueCallBacks);
        const SInt32 version = 0x80A00;
        CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &version);
        CFStringRef name = Text("Default");
        const UInt8 bytes[] = {1, 2, 3};
        CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, 3);
        CFDictionarySetValue(d, CFSTR("version"), number);
        CFDictionarySetValue(d, CFSTR("name"), name);
        CFDictionarySetValue(d, CFSTR("data"), data);
        CFRelease(number);
        CFRelease(data);
        // One reference from Text and one the dictionary took when the value was set.
        EXPECT_EQ(2, CFGetRetainCount(name));

        // A key with the same text replaces the value and keeps its place.
        CFStringRef sameKey = Text("name");
        CFStringRef other = Text("Other");
        CFDictionarySetValue(d, sameKey, other);
        // Replacing the value dropped the dictionary's reference and left the test's own.
        EXPECT_EQ(1, CFGetRetainCount(name));
        CFRelease(sameKey);
        CFRelease(other);
        CFRelease(name);

        ASSERT_EQ(3, CFDictionaryGetCount(d));
        const void* keys[3];
        const void* values[3];
        CFDictionaryGetKeysAndValues(d, keys, values);
        EXPECT_EQ("version", Utf8(static_cast<CFStringRef>(keys[0])));
        EXPECT_EQ("name", Utf8(static_cast<CFStringRef>(keys[1])));
        EXPECT_EQ("Other", Utf8(static_cast<CFStringRef>(values[1])));
        EXPECT_EQ("data", Utf8(static_cast<CFStringRef>(keys[2])));

        SInt32 read = 0;
        EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(d, CFSTR("version"))),
                                     kCFNumberSInt32Type, &read));
        // 0x80A00 is 8 · 65536 + 10 · 256.
        EXPECT_EQ(526848, read);
        EXPECT_EQ(3, CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(d, CFSTR("data")))));
        EXPECT_EQ(nullptr, CFDictionaryGetValue(d, CFSTR("missing")));
        CFDictionaryRemoveValue(d, CFSTR("data"));
        EXPECT_FALSE(CFDictionaryContainsKey(d, CFSTR("data")));
        CFRelease(d);
    }
    EXPECT_EQ(before, AUHost::LiveCFObjects());
}

TEST(CoreFoundationTest, NumbersConvertAndReportLoss)
{
    const double real = 2.5;
    CFNumberRef n = CFNumberCreate(nullptr, kCFNumberFloat64Type, &real);
    SInt32 whole = 0;
    EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt32Type, &whole)); // 2.5 loses its fraction
    // The truncated value is still stored although the call reports loss.
    EXPECT_EQ(2, whole);
    float single = 0;
    EXPECT_TRUE(CFNumberGetValue(n, kCFNumberFloat32Type, &single));
    EXPECT_EQ(2.5f, single);
    CFRelease(n);

    // 2^40 does not fit in 32 bits, so only the 64-bit read below succeeds.
    const SInt64 big = 1LL << 40;
    n = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
    EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt32Type, &whole));
    SInt64 back = 0;
    EXPECT_TRUE(CFNumberGetValue(n, kCFNumberSInt64Type, &back));
    EXPECT_EQ(big, back);
    CFRelease(n);
}

TEST(CoreFoundationTest, StringsConvertBetweenEncodingsAndCompareWithoutCase)
{
    EXPECT_EQ(nullptr, Text("\xC3")); // truncated UTF-8
    // ASCII ends at 0x7F, so 0xE9 cannot be converted.
    EXPECT_EQ(nullptr, CFStringCreateWithCString(nullptr, "\xE9", kCFStringEncodingASCII));

    CFStringRef latin = CFStringCreateWithCString(nullptr, "caf\xE9", kCFStringEncodingISOLatin1);
    ASSERT_NE(nullptr, latin);
    EXPECT_EQ("caf\xC3\xA9", Utf8(latin));
    // The length counts UTF-16 units, not the five UTF-8 bytes.
    EXPECT_EQ(4, CFStringGetLength(latin));
    char buffer[8];
    EXPECT_TRUE(CFStringGetCString(latin, buffer, sizeof buffer, kCFStringEncodingISOLatin1));
    EXPECT_STREQ("caf\xE9", buffer);
    EXPECT_FALSE(CFStringGetCString(latin, buffer, sizeof buffer, kCFStringEncodingASCII));
    // Four characters and the terminator need five bytes.
    EXPECT_FALSE(CFStringGetCString(latin, buffer, 4, kCFStringEncodingISOLatin1)); // no room for the end
    CFRelease(latin);

    CFStringRef host = Text("COM.APPLE.LOGIC.PRO");
    EXPECT_EQ(kCFCompareEqualTo, CFStringCompare(host, CFSTR("com.apple.logic.pro"), kCFCompareCaseInsensitive));
    EXPECT_NE(kCFCompareEqualTo, CFStringCompare(host, CFSTR("com.apple.logic.pro"), 0));
    CFRelease(host);

    CFStringRef emoji = Text("\xF0\x9F\x8E\xB5");
    // U+1F3B5 lies above U+FFFF and so takes a surrogate pair.
    EXPECT_EQ(2, CFStringGetLength(emoji)); // two UTF-16 units
    CFRelease(emoji);
}
