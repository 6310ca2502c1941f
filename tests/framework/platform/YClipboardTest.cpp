// The clipboard operations over the in-process clipboard and a failing one.
#include <gtest/gtest.h>

#include <memory>

#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YClipboardKinds.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The backend is global to the process. Resetting it before and after each test gives every test
// an empty clipboard and removes a failing backend left installed by BackendFailures.
class Clipboard : public testing::Test
{
protected:
    void SetUp() override { SetClipboardBackend(nullptr); }
    void TearDown() override { SetClipboardBackend(nullptr); }

    // Goes straight to the backend, past the paste functions, so the tests can check the exact
    // stored bytes, terminator included.
    static Bytes DataOf(const YString& flavour)
    {
        YBuffer data;
        EXPECT_TRUE(GetClipboardBackend().CopyFirstItemData(flavour, data));
        return Bytes(data.Bytes(), data.Bytes() + data.Size());
    }

    // Adds a flavour without clearing first, which lets a test place several on the first item in
    // a chosen order.
    static void Put(const YString& flavour, const Bytes& bytes)
    {
        GetClipboardBackend().PutFirstItemFlavour(flavour, YBuffer(bytes.data(), int32_t(bytes.size())));
    }

    static Thrown PasteTextFailure()
    {
        return ThrownBy([] { PasteTextFromClipboard(); });
    }
};

TEST_F(Clipboard, TextTravelsAsTerminatedUTF16)
{
    // Empty text is still stored as a two-byte terminator. That is what lets pasting return an
    // empty string here and not throw "Clipboard is empty."
    CopyTextToClipboard(YString());
    EXPECT_EQ(DataOf(kClipboardTextKind), (Bytes{0, 0}));
    EXPECT_EQ(PasteTextFromClipboard(), YString());

    const YString text = W(u"Gr\u00fc\u00dfe \u20ac");
    CopyTextToClipboard(text);
    // Two bytes for each UTF-16 unit and two for the terminator: this text has 7 units, so 16
    // bytes.
    EXPECT_EQ(DataOf(kClipboardTextKind).size(), size_t(2 * (text.Length() + 1)));
    EXPECT_EQ(PasteTextFromClipboard(), text);

    // Data of odd length and without a terminator ends at the last whole unit.
    GetClipboardBackend().Clear();
    // 'a' and 0 form one whole unit; the single 'b' is half a unit and is dropped.
    Put(kClipboardTextKind, Bytes{'a', 0, 'b'});
    EXPECT_EQ(PasteTextFromClipboard(), "a");
}

TEST_F(Clipboard, NothingOfTheKindIsAnEmptyClipboard)
{
    const Thrown empty = PasteTextFailure();
    EXPECT_EQ(empty.message, "Clipboard is empty.");
    EXPECT_EQ(empty.code, 0);

    // Data is present now, but an image kind does not conform to text, so the text paste reports
    // the same error as for an empty clipboard.
    Put("public.png", Bytes{0x89, 'P', 'N', 'G'});
    EXPECT_EQ(PasteTextFailure().message, "Clipboard is empty.");

    // A flavour holding zero bytes also counts as nothing to paste.
    CopyToClipboard("com.example.kind", YBuffer());
    YBuffer block("old", 3);
    EXPECT_EQ(ThrownBy([&] { PasteFromClipboard("com.example.kind", block); }).message, "Clipboard is empty.");
    // The block is emptied although the paste throws, so a caller cannot mistake its old contents
    // for pasted data.
    EXPECT_EQ(block.Size(), 0);
}

// The order of putting decides. "public.plain-text" skips the image and finds the text, while
// "public.data" covers both and so gets the image, the one-byte entry that was put first.
TEST_F(Clipboard, PastingTakesTheFirstConformingFlavour)
{
    Put("public.png", Bytes{1});
    Put(kClipboardTextKind, Bytes{'x', 0, 0, 0});
    YBuffer block;
    PasteFromClipboard("public.plain-text", block);
    EXPECT_EQ(Bytes(block.Bytes(), block.Bytes() + block.Size()), (Bytes{'x', 0, 0, 0}));
    PasteFromClipboard("public.data", block);
    EXPECT_EQ(block.Size(), 1);

    // Kinds compare without regard to case. Conformance runs only from the specific to the
    // general, and a kind outside the known hierarchy conforms to itself alone, not even to
    // "public.data".
    EXPECT_TRUE(ClipboardKindConformsTo("PUBLIC.UTF16-plain-text", "public.text"));
    EXPECT_TRUE(ClipboardKindConformsTo("com.example.a", "com.example.a"));
    EXPECT_FALSE(ClipboardKindConformsTo("public.text", kClipboardTextKind));
    EXPECT_FALSE(ClipboardKindConformsTo("public.png", "public.text"));
    EXPECT_FALSE(ClipboardKindConformsTo("com.example.a", "public.data"));
}

TEST_F(Clipboard, StreamsAndXMLRoundTrip)
{
    YMemoryStream source;
    WriteBytes(source, Bytes{1, 2, 3, 4});
    // The source still stands at its end after the write, so copying has to take the whole stream
    // whatever its position. The pasted stream comes back rewound, ready to be read.
    CopyStreamToClipboard("com.example.bytes", source);
    YMemoryStream pasted;
    PasteStreamFromClipboard("com.example.bytes", pasted);
    EXPECT_EQ(pasted.GetPosition(), 0);
    EXPECT_EQ(ContentsOf(pasted), (Bytes{1, 2, 3, 4}));

    YXMLItem tree("settings");
    tree.SetAttribute("version", "2");
    YXMLItem* child = tree.AddSubItem("preset");
    // The accented letter tests the encoding, and the ampersand and angle brackets have to be
    // escaped in the XML to survive the trip.
    child->SetAttribute("name", W(u"Caf\u00e9 & <friends>"));
    child->SetText("text");
    CopyXMLToClipboard(ClipboardFormatName("com.example.settings"), tree);

    YXMLItem back;
    PasteXMLFromClipboard("com.example.settings", back);
    EXPECT_EQ(back.GetName(), "settings");
    EXPECT_EQ(back.GetAttributeWithDefault("version", ""), "2");
    ASSERT_EQ(back.SubItems().Count(), 1);
    EXPECT_EQ(back.SubItems()[0]->GetAttributeWithDefault("name", ""), W(u"Caf\u00e9 & <friends>"));
    EXPECT_EQ(back.SubItems()[0]->GetText(), "text");

    YXMLItem other;
    EXPECT_EQ(ThrownBy([&] { PasteXMLFromClipboard("com.example.other", other); }).message, "Clipboard is empty.");
}

// A clipboard whose every step can be made to fail.
class FailingClipboard : public YClipboardBackend
{
public:
    // The order carries meaning: the steps up to kPut belong to copying and the later ones to
    // pasting, and BackendFailures relies on that when it compares with kPut.
    enum Step
    {
        kClear,
        kPut,
        kCount,
        kFlavours,
        kData,
    };
    explicit FailingClipboard(Step failing) : failing_(failing) {}

    bool Clear() override { return failing_ != kClear; }
    bool PutFirstItemFlavour(const YString&, const YBuffer&) override { return failing_ != kPut; }
    // A negative count reports failure, while 1 lets pasting go on to the flavours.
    int32_t CountItems() override { return failing_ == kCount ? -1 : 1; }
    bool GetFirstItemFlavours(YArray<YString>& flavours) override
    {
        // The flavour is added even when this step is to fail, so the error must come from the
        // returned false and not from an empty list.
        flavours.Add(kClipboardTextKind);
        return failing_ != kFlavours;
    }
    bool CopyFirstItemData(const YString&, YBuffer&) override { return failing_ != kData; }

private:
    Step failing_;
};

TEST_F(Clipboard, BackendFailures)
{
    const std::pair<FailingClipboard::Step, const char*> cases[] = {
        {FailingClipboard::kClear, "Error opening system clipboard."},
        {FailingClipboard::kPut, "Error copying data to clipboard."},
        {FailingClipboard::kCount, "Error accessing clipboard."},
        {FailingClipboard::kFlavours, "Error accessing clipboard."},
        {FailingClipboard::kData, "Error getting data from clipboard."},
    };
    // Both operations run against each failing backend, but only the one that the step belongs to
    // is checked. For kData, for example, the copy passes and the paste throws.
    for (const auto& [step, message] : cases)
    {
        SetClipboardBackend(std::make_unique<FailingClipboard>(step));
        const Thrown copy = ThrownBy([] { CopyTextToClipboard("x"); });
        const Thrown paste = PasteTextFailure();
        EXPECT_EQ(step <= FailingClipboard::kPut ? copy.message : paste.message, message);
        EXPECT_EQ(step <= FailingClipboard::kPut ? copy.code : paste.code, 0);
    }
}
} // namespace
