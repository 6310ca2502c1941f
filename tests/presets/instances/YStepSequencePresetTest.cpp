// Step-sequence presets: the flat preset element, its ranges on load, and
// the manager over a stand-in step sequencer window (store file, clipboard).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "presets/instances/YStepSequencePreset.h"
#include "presets/instances/YStepSequencePresetManager.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// An absent attribute comes back as "-", a text that no step number is written as, so a comparison
// with a number fails visibly when the attribute is missing.
std::string StepAttribute(YXMLItem& element, const char* name)
{
    return element.GetAttributeWithDefault(name, "-").ToStdString();
}

std::vector<std::string> StepAttributeNames(const YXMLItem& element)
{
    std::vector<std::string> names;
    for (const YAttribute* attribute : element.Attributes())
        names.push_back(attribute->name.ToStdString());
    return names;
}

// Eight steps of 0.5, quantisation 1, every shape 0 but step 2's 5.
YStepSequence EightHalfSteps()
{
    // The seven flat shapes and the neutral quantisation are there to be left out of the element;
    // the single 5 is the one shape that must be written.
    YStepSequence sequence;
    sequence.count = 8;
    sequence.quantization = 1;
    sequence.values.fill(0.5f);
    sequence.shapes[2] = 5;
    return sequence;
}

TEST(StepSequencePreset, WritesCountItemsAndOnlyTheShapesInUseThatAreNotFlat)
{
    YXMLItem element("YStepSequence");
    element.SetAttribute("Quantization", "7"); // a quantisation of 1 removes it
    element.SetAttribute("Types1", "3");       // a flat step removes its shape
    element.SetAttribute("Types20", "9");      // beyond the count: left alone
    YStepSequencePreset::Write(EightHalfSteps(), true, element);
    EXPECT_EQ(StepAttribute(element, "Count"), "8");
    EXPECT_FALSE(element.HasAttribute("Quantization"));
    // All 32 values are expected although the count is 8. Shapes depend on the count, values do
    // not.
    for (int32_t i = 0; i < 32; ++i)
        EXPECT_EQ(StepAttribute(element, ("Item" + std::to_string(i)).c_str()), "0.500000") << i;
    EXPECT_EQ(StepAttribute(element, "Types2"), "5");
    std::vector<std::string> shapes;
    // A find from the end limited to position 0 can match just at the start, so this is a prefix
    // test for the shape attributes.
    for (const std::string& name : StepAttributeNames(element))
        if (name.rfind("Types", 0) == 0)
            shapes.push_back(name);
    // Step 1 is flat, so its old 3 is gone. Step 20 lies past the count of 8 and keeps its 9.
    // Types2 comes first although it was set after Types20, so the attributes are not listed in
    // the order they were set.
    EXPECT_EQ(shapes, (std::vector<std::string>{"Types2", "Types20"}));

    YStepSequence other = EightHalfSteps();
    other.quantization = 4;
    other.values[0] = -1.0f;
    // Values are written with six decimals: 0.123456789 becomes "0.123457".
    other.values[1] = 0.123456789f;
    YXMLItem envelope("YStepSequence");
    YStepSequencePreset::Write(other, false, envelope);
    EXPECT_EQ(StepAttribute(envelope, "Quantization"), "4");
    EXPECT_EQ(StepAttribute(envelope, "Item0"), "-1.000000");
    EXPECT_EQ(StepAttribute(envelope, "Item1"), "0.123457");
    // Count, Quantization and 32 items make 34. The sequence still holds shape 5 at step 2, but
    // the false argument keeps shapes out.
    EXPECT_EQ(StepAttributeNames(envelope).size(), 34u) << "no shapes without a generator";
}

// Numbers from a preset or the clipboard come out in range: integers read
// their leading digits after an optional minus, then are clamped.
TEST(StepSequencePreset, LoadingBringsEveryNumberIntoRange)
{
    // One row gives the texts of four attributes and the numbers expected from them. A null text
    // means the attribute is not set at all, which differs from a text that cannot be read.
    struct Case
    {
        const char* count; // null: absent
        const char* quantization;
        const char* shape; // of step 1, always in use
        const char* value; // of step 0
        int32_t wantCount;
        int32_t wantQuantization;
        int32_t wantShape;
        float wantValue;
    };
    // The rows show the limits: count 2 to 32, quantisation 1 to 100, shape 0 to 36, value -1 to
    // 1. Unreadable integers become 0 and are then clamped, so " 12" gives count 2, quantisation 1
    // and shape 0, while the same leading space is accepted in a value. The value "nan" becomes 0.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 6, 1, 0, 0.0f}, // the count kept, the rest defaults
        {"12abc", "3", "12abc", " 0.25", 12, 3, 12, 0.25f},
        {" 12", " 12", " 12", "0.25x", 2, 1, 0, 0.25f}, // " 12" reads 0
        {"+12", "+3", "+7", "+0.5", 2, 1, 0, 0.5f},
        {"1000", "500", "200", "5", 32, 100, 36, 1.0f},
        {"-5", "-5", "-3", "-inf", 2, 1, 0, -1.0f},
        {"99999999999", "abc", "300", "nan", 32, 1, 36, 0.0f},
    };
    for (const Case& c : cases)
    {
        YXMLItem element("preset");
        const std::pair<const char*, const char*> attributes[] = {
            {"Count", c.count}, {"Quantization", c.quantization}, {"Types1", c.shape}, {"Item0", c.value}};
        for (const auto& [name, text] : attributes)
            if (text)
                element.SetAttribute(name, text);
        // The sequence starts with numbers that differ from the defaults, so a field that Read
        // leaves alone is told apart from one it resets. Quantisation must fall from 9 to 1 when
        // absent, while the count of 6 must stay.
        YStepSequence sequence;
        sequence.count = 6;
        sequence.quantization = 9;
        sequence.values.fill(0.75f);
        sequence.shapes.fill(4);
        YStepSequencePreset::Read(element, true, sequence);
        const std::string label = std::string(c.count ? c.count : "none") + "/" + (c.value ? c.value : "none");
        EXPECT_EQ(sequence.count, c.wantCount) << label;
        EXPECT_EQ(sequence.quantization, c.wantQuantization) << label;
        // The smallest count is 2, so step 1 is in use in each row and its shape is read whatever
        // the count text was.
        EXPECT_EQ(sequence.shapes[1], c.wantShape) << label;
        EXPECT_EQ(sequence.values[0], c.wantValue) << label;
        EXPECT_EQ(sequence.values[31], 0.0f) << "a missing value is 0";
        EXPECT_EQ(sequence.shapes[0], 0) << "a missing shape in use is 0";
        // Step 31 is in use just when the count is 32. In the other rows it keeps the 4 it was
        // filled with.
        EXPECT_EQ(sequence.shapes[31], sequence.count > 31 ? 0 : 4) << "shapes beyond the count stay";
    }
}

TEST(StepSequencePreset, AChildElementOfTheExactNameWinsOverTheAttribute)
{
    YXMLItem element("preset");
    element.SetAttribute("Count", "4");
    element.SetAttribute("Item3", "0.75");
    // The child holds its number in an attribute called "value", and this 0.25 must beat the 0.75
    // set on the element itself.
    element.AddSubItem("Item3")->SetAttribute("value", "0.25");
    element.SetAttribute("Item4", "0.5");
    // Names are compared with their case, so "item4" is not "Item4" and the attribute's 0.5
    // stands. Step 4 is also past the count of 4, which shows that values are read beyond it.
    element.AddSubItem("item4")->SetAttribute("value", "-0.5"); // another name
    element.SetAttribute("Types1", "2");
    element.AddSubItem("Types1")->SetAttribute("value", "6");
    element.SetAttribute("Types3", "8"); // ignored without shapes
    YStepSequence sequence;
    YStepSequencePreset::Read(element, true, sequence);
    EXPECT_EQ(sequence.values[3], 0.25f);
    EXPECT_EQ(sequence.values[4], 0.5f);
    EXPECT_EQ(sequence.shapes[1], 6);
    EXPECT_EQ(sequence.shapes[3], 8);

    // The same element is read again without shapes: its Types3 of 8 must not replace the 1
    // already there.
    YStepSequence envelope;
    envelope.shapes[3] = 1;
    YStepSequencePreset::Read(element, false, envelope);
    EXPECT_EQ(envelope.shapes[3], 1);
}

TEST(StepSequencePreset, AChildWithoutItsValueThrowsAndChangesNothing)
{
    // Item30 lies far past the count of 4 and is still looked up, because values are read for the
    // full 32 steps. Types1 takes the other path, a shape in use.
    for (const char* child : {"Item30", "Types1"})
    {
        YXMLItem element("preset");
        element.SetAttribute("Count", "4");
        element.SetAttribute("Item0", "0.5");
        element.AddSubItem(child);
        YStepSequence sequence;
        ExpectYException([&] { YStepSequencePreset::Read(element, true, sequence); },
                         "Could not find required attribute (value).");
        // Count and Item0 are readable here, yet the sequence keeps its initial 8 and 0. Read must
        // therefore finish reading before it stores anything in the caller's sequence.
        EXPECT_EQ(sequence.count, 8) << child;
        EXPECT_EQ(sequence.values[0], 0.0f) << child;
    }
}

// A stand-in for the step sequencer window: the sequence and what it was
// shown.
class FakeStepSequencer : public YStepSequencePresetOwner
{
public:
    YStepSequence GetStepSequence() const override { return sequence; }
    bool HasStepShapes() const noexcept override { return shapes; }
    // Stores what it is shown, so a later GetStepSequence returns it, and counts the calls so that
    // a refused paste can be told from one that showed the same numbers.
    void ShowStepSequence(const YStepSequence& shown) override
    {
        sequence = shown;
        ++showings;
    }

    YStepSequence sequence;
    // Answers HasStepShapes: true plays a generator, false an envelope, whose presets carry no
    // shapes.
    bool shapes = true;
    int32_t showings = 0;
};

// Gives each test a folder for the preset store and a clipboard backend installed for that test.
class StepSequencePresets : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The store file is looked for in this folder, so it is made before a manager can save
        // into it.
        ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
        SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    }
    void TearDown() override
    {
        // The backend is taken away before the base class cleans up, so it does not stay installed
        // after the test.
        SetClipboardBackend(nullptr);
        TempFolderTest::TearDown();
    }
    // The clipboard's preset-manager text as an element.
    static void ReadClipboard(YXMLItem& root) { PasteXMLFromClipboard(ClipboardFormatName("YPresetManager"), root); }
    // Uses the same format name as ReadClipboard, so a test can plant a text for the manager to
    // paste as well as inspect what it copied.
    static void WriteClipboard(const YXMLItem& root)
    {
        CopyXMLToClipboard(ClipboardFormatName("YPresetManager"), root);
    }

    // Managers are locals of the test bodies and are given this window; as a fixture member it
    // outlives them.
    FakeStepSequencer window_;
};

TEST_F(StepSequencePresets, CopyHoldsTheSequenceAndPasteGivesItBack)
{
    YStepSequencePresetManager presets(window_);
    window_.sequence = EightHalfSteps();
    window_.sequence.values[7] = 0.123456789f;
    ASSERT_TRUE(presets.GetPresets().ClipboardCopy());
    YXMLItem copied;
    ReadClipboard(copied);
    EXPECT_EQ(copied.GetName().ToStdString(), "YStepSequence");
    EXPECT_EQ(StepAttribute(copied, "Count"), "8");
    EXPECT_FALSE(copied.HasAttribute("Quantization"));
    EXPECT_EQ(StepAttribute(copied, "Types2"), "5");
    EXPECT_FALSE(copied.HasAttribute("name") || copied.HasAttribute("info")) << "no prompt";

    const YStepSequence copiedSequence = window_.sequence;
    // The window is emptied so that the paste has to bring the sequence back. Shape 20 is marked
    // because it lies outside the copied eight steps.
    window_.sequence = YStepSequence();
    window_.sequence.shapes[20] = 3;
    ASSERT_TRUE(presets.GetPresets().ClipboardPaste());
    EXPECT_EQ(window_.showings, 1);
    EXPECT_EQ(window_.sequence.count, 8);
    EXPECT_EQ(window_.sequence.shapes[2], 5);
    EXPECT_EQ(window_.sequence.shapes[20], 3) << "beyond the count";
    // The text held "0.123457", so the pasted value is not the original 0.123456789. Step 0 is
    // compared with the saved copy because 0.5 survives the six decimals exactly.
    EXPECT_EQ(window_.sequence.values[7], 0.123457f) << "six decimals";
    EXPECT_EQ(window_.sequence.values[0], copiedSequence.values[0]);
}

// Another manager's text (here the harmonics generator's) keeps the count
// and clears the rest; a child without its value is not applied.
TEST_F(StepSequencePresets, PasteOfAnotherKindOfSettingsOrADamagedTextShowsWhatItCan)
{
    YStepSequencePresetManager presets(window_);
    window_.sequence.count = 12;
    window_.sequence.quantization = 5;
    window_.sequence.values.fill(0.5f);
    window_.sequence.shapes.fill(7);
    YXMLItem harmonics("YSignalGenerator_HarmonicGenerator");
    harmonics.SetAttribute("Harmonicity", "0.5");
    WriteClipboard(harmonics);
    // The paste succeeds although the element has another name and none of the sequence's
    // attributes, so the numbers below come from the rules for missing ones.
    ASSERT_TRUE(presets.GetPresets().ClipboardPaste());
    EXPECT_EQ(window_.sequence.count, 12);
    EXPECT_EQ(window_.sequence.quantization, 1);
    EXPECT_EQ(window_.sequence.values[31], 0.0f);
    // With the count kept at 12, step 11 is the last in use and is cleared, while step 12 keeps
    // its 7.
    EXPECT_EQ(window_.sequence.shapes[11], 0);
    EXPECT_EQ(window_.sequence.shapes[12], 7);

    YXMLItem damaged("YStepSequence");
    damaged.SetAttribute("Count", "4");
    damaged.AddSubItem("Item2");
    WriteClipboard(damaged);
    // Item2 has no value, so reading fails and the paste reports false. The window is not shown
    // anything: one showing remains from before and the count is 12, not the damaged text's 4.
    EXPECT_FALSE(presets.GetPresets().ClipboardPaste());
    EXPECT_EQ(window_.showings, 1);
    EXPECT_EQ(window_.sequence.count, 12);
}

// Both settings share the store "YStepSequencepresets.xml"; a preset saved
// without shapes gives a generator's steps in use the flat shape.
TEST_F(StepSequencePresets, TheStoreIsSharedByTheEnvelopeAndTheGeneratorSettings)
{
    FakeStepSequencer envelopeWindow;
    envelopeWindow.shapes = false;
    envelopeWindow.sequence.count = 4;
    YStepSequencePresetManager envelopePresets(envelopeWindow);
    // Saved by a window without shapes, so the preset holds four steps and no shape attributes.
    envelopePresets.GetPresets().CreatePresetWithName("Ramp");
    EXPECT_TRUE(Present("home/.local/share/TarovineStudios/YStepSequencepresets.xml"));

    window_.sequence.shapes.fill(9);
    YStepSequencePresetManager presets(window_);
    // The second manager steps forward and lands on "Ramp", which the first one saved; that is how
    // the shared store is proved.
    ASSERT_TRUE(presets.GetPresets().LoadAdjacentPreset(nullptr, +1));
    EXPECT_EQ(presets.GetPresets().GetCurrentPresetName().ToStdString(), "Ramp");
    EXPECT_EQ(window_.sequence.count, 4);
    // Step 3 is the last of the four in use and becomes flat for want of a shape. Step 4 is past
    // the count and keeps its 9.
    EXPECT_EQ(window_.sequence.shapes[3], 0);
    EXPECT_EQ(window_.sequence.shapes[4], 9);
}
} // namespace
