// The XML writer's bytes, recorded once: a fingerprint of every saved form
// of a varied tree, so that any change in what the writer puts out (a tab, a
// cut, an escape, a line end) shows here. Loading what was saved and saving
// it again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/framework/platform/XMLTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
uint64_t Fingerprint(const std::string& bytes)
{
    uint64_t value = 14695981039346656037ull;
    for (const char c : bytes)
    {
        value ^= uint8_t(c);
        value *= 1099511628211ull;
    }
    return value;
}

// Presets with attributes to sort and escape, texts long enough to be cut,
// empty elements, non-ASCII names and texts, and a branch nested past the
// writer's 32 tabs.
void BuildVariedTree(YXMLItem& root)
{
    root.SetName("settings");
    root.SetAttribute("version", "8.10");
    uint32_t state = 777;
    const auto next = [&state]
    {
        state = state * 214013 + 2531011;
        return int32_t((state >> 16) & 0x7FFF);
    };
    for (int preset = 0; preset < 40; ++preset)
    {
        YXMLItem* item = root.AddSubItem(preset % 7 ? "preset" : W(u"pr\u00E9r\u00E9glage"));
        item->SetAttribute("name", YString::Printf("Preset %d & \"variation\" <%d>", preset, next()));
        SetAttributeInteger(*item, "id", preset);
        item->SetAttribute("width", YString::Printf("0.%05d", next()));
        item->SetAttribute("Mode", next() % 2 ? "spectral" : W(u"c\u00F6mb \u20AC"));
        for (int band = 0; band < preset % 4; ++band)
            SetAttributeInteger(*item->AddSubItem("band"), "frequency", 20 + next() % 20000);
        if (preset % 3 == 0)
            item->AddSubItem("note")->SetText(
                YString::Printf("Note %d: a wide setting for stereo pads <soft> with a gentle low end & an airy top "
                                "that keeps mono compatibility, in words long enough to be cut into lines",
                                preset));
        if (preset % 5 == 0)
            item->SetText(W(u"text beside subitems \u2014 \xD83C\xDFB5"));
    }
    YXMLItem* deep = &root;
    for (int level = 0; level < 45; ++level)
        deep = deep->AddSubItem(level % 2 ? "odd" : "even");
    deep->SetText("the deepest text, which is also long enough to be cut at a space somewhere after sixty");
    deep->AddSubItem("empty");
}

TEST(XMLOutputBits, EverySavedFormKeepsItsRecordedBytes)
{
    struct Case
    {
        const char* encoding;
        bool compact;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"utf-8", false, 1484334348300687469ull},         {"utf-8", true, 436549391294600352ull},
        {"windows-1252", false, 12073374657669852060ull}, {"windows-1252", true, 6892249655581340067ull},
        {"utf-16", false, 4550129619079320314ull},        {"utf-16", true, 14602888315697439799ull},
    };
    YXMLItem root;
    BuildVariedTree(root);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.encoding) + (c.compact ? " compact" : " indented"));
        const std::string bytes = SavedBytes(root, c.compact, c.encoding);
        EXPECT_EQ(Fingerprint(bytes), c.fingerprint);
        if (std::string(c.encoding) != "utf-8")
            continue; // the loader reads no UTF-16, and windows-1252 cannot hold every character
        YXMLItem loaded;
        ASSERT_TRUE(LoadBytes(loaded, bytes));
        EXPECT_EQ(SavedBytes(loaded, c.compact, c.encoding), bytes);
    }
}
} // namespace
