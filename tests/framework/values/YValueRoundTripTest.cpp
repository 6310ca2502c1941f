/*
 * Runs the same three round trips over a table of value kinds: through an XML item, through the
 * storage text, and through the displayed text typed back in. Each table entry holds a factory, so
 * a test can create one value to change, a second one at its default to receive the text, and in
 * the XML test a third for comparison. Failures carry the kind's name, since the loops go on after
 * a failed expectation. A new kind is covered by adding a row to the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YGuiEnumNames.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueContentList.h"
#include "framework/values/YValueEnum.h"
#include "framework/values/YValueFrequency.h"
#include "framework/values/YValueIntWithSpecialValue0.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueMIDINote.h"
#include "framework/values/YValuePitch.h"
#include "framework/values/YValueScaleSqr.h"
#include "framework/values/YValueSignalGeneratorShape.h"
#include "framework/values/YValueStepDouble.h"
#include "framework/values/YValueUnitKinds.h"
#include "tests/support/YStringPrinting.h"

namespace
{
const char* const kItems[] = {"First", "Second", "Third", "Fourth", "Fifth"};

// The list is built on the first call and then lives until the program ends, so values made from
// it cannot outlast it.
YStringList& SharedItems()
{
    static YStringList items = []
    {
        YStringList list;
        for (const char* text : kItems)
            list.Add(YString(text));
        return list;
    }();
    return items;
}

// One row of the table. The factory must return an independent value on each call, because the
// tests compare a changed value with fresh ones.
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<YValue>()> make; // a fresh value at its default
    bool displayParses;                            // whether typing the shown text gives it back
};

// T cannot be deduced from the arguments and has to be named. The first argument is converted to
// the type T stores and becomes both the start value and the default.
template <class T, class... Args>
std::unique_ptr<YValue> Make(typename T::Stored initial, Args... args)
{
    return std::make_unique<T>(YValueLink<typename T::Stored>::Initial(initial), args...);
}

// The wrapper takes over the wrapped value, so the caller keeps nothing to delete.
std::unique_ptr<YValue> MakeScaled(std::unique_ptr<YValue> wrapped, bool fourthPower)
{
    if (fourthPower)
        return std::make_unique<YValueScalePower<4>>(std::move(wrapped));
    return std::make_unique<YValueScaleSqr>(std::move(wrapped));
}

// The last field is false where the displayed text does not lead back to the same value; such
// kinds are still covered by the XML and storage tests.
const Kind kKinds[] = {
    {"double", [] { return Make<YValueDouble>(10.0, -50.0, 150.0); }, true},
    {"float", [] { return Make<YValueFloat>(10.0f, -50.0f, 150.0f); }, true},
    {"int", [] { return Make<YValueInt>(10, -50, 150); }, true},
    {"int16", [] { return Make<YValueInt16>(short(10), short(-50), short(150)); }, true},
    {"int64", [] { return Make<YValueInt64>(10LL, -5000000000LL, 5000000000LL); }, true},
    {"normalised double", [] { return Make<YValueNumber<double, double, 0, 1>>(1.0, 0.0, 2.0); }, true},
    {"percents", [] { return Make<YValuePercents>(0.5, 0.0, 1.0); }, true},
    {"float percents", [] { return Make<YValuePercentsF>(0.5f, 0.0f, 1.0f); }, true},
    {"time", [] { return Make<YValueTimeMS>(0.1, 0.0, 1.0); }, true},
    {"volume", [] { return Make<YValueVolume>(1.0, 0.0, 2.0); }, true},
    {"pan", [] { return Make<YValuePan>(0.0, -1.0, 1.0); }, false}, // "26% left" types as right
    {"degrees", [] { return Make<YValueDegreesFrom01>(0.0, 0.0, 1.0); }, false},
    {"shape", [] { return Make<YValueSignalGeneratorShape>(5.0, 0.0, 15.0); }, true},
    {"step double", [] { return std::make_unique<YValueStepDouble>(YValueLink<double>::Initial(0), 0.01, 0.0, 100.0); },
     true},
    {"frequency", [] { return Make<YValueFrequency>(1000.0, 20.0, 20000.0); }, true},
    {"log frequency", [] { return Make<YValueFrequencyLog>(2.0, std::log10(20.0), std::log10(20000.0)); }, true},
    {"linear frequency", [] { return Make<YValueFrequencyLinear>(1000.0, 20.0, 20000.0); }, true},
    {"pitch", [] { return Make<YValuePitch>(1.0, 0.25, 4.0); }, true},
    {"MIDI note", [] { return Make<YValueMIDINote>(60, 0, 127); }, false},
    {"special value", [] { return Make<YValueIntWithSpecialValue0>(1, 1, 100, 1, YString("Off")); }, true},
    {"GUI enumeration", [] { return std::make_unique<YValueEnum<kStdCursorNames>>(YValueLink<int>::Initial(0)); },
     true},
    {"adapter enumeration",
     [] { return std::make_unique<YValueEnum<kNoteControllerModeNames>>(YValueLink<int>::Initial(0)); }, true},
    {"string list", [] { return std::make_unique<YValueStringList>(YValueLink<int>::Initial(0), SharedItems(), 5); },
     true},
    {"text list", [] { return std::make_unique<YValueTextList>(YValueLink<int>::Initial(0), kItems, 5); }, true},
    {"content list",
     []
     { return std::make_unique<YValueContentList<YValueTextList>>(YValueLink<int>::Initial(0), kItems, 5, nullptr); },
     true},
    {"square law", [] { return MakeScaled(Make<YValueFrequency>(1000.0, 20.0, 20000.0), false); }, true},
    {"fourth power", [] { return MakeScaled(Make<YValueDouble>(10.0, -50.0, 150.0), true); }, true},
};

// The position must lead away from the default of each kind, or a load that did nothing would
// pass. On the pan range it gives -1 + 2 * 0.37 = -0.26; in a list of five it scales to 1.48 and
// selects item 1, not the default 0.
constexpr double kSetting = 0.37;

TEST(YValueRoundTrip, EveryKindRoundTripsThroughXML)
{
    for (const Kind& kind : kKinds)
    {
        auto saved = kind.make();
        saved->SetNormalized(kSetting);
        YXMLItem item("settings");
        EXPECT_TRUE(saved->SaveToXML(item)) << kind.name;

        auto loaded = kind.make();
        loaded->LoadFromXML(item);
        // Compares the storage text as well as the displayed one, because the display may round
        // away a difference.
        EXPECT_EQ(loaded->ToText(), saved->ToText()) << kind.name;
        EXPECT_EQ(loaded->GetText(), saved->GetText()) << kind.name;
        // Guards the test itself: if the saved value equalled the default, the two comparisons
        // above would prove nothing.
        EXPECT_NE(loaded->ToText(), kind.make()->ToText()) << kind.name << ": the setting must differ";
    }
}

TEST(YValueRoundTrip, EveryKindRoundTripsThroughItsStorageText)
{
    for (const Kind& kind : kKinds)
    {
        auto saved = kind.make();
        saved->SetNormalized(kSetting);
        auto loaded = kind.make();
        // Uses ToText and FromText directly, without an XML item, whose stored text can differ: a
        // double of 0.5 is "0.5" there and "0.500000" here.
        loaded->FromText(saved->ToText());
        EXPECT_EQ(loaded->ToText(), saved->ToText()) << kind.name;
        EXPECT_NEAR(loaded->GetNormalized(), saved->GetNormalized(), 1e-6) << kind.name; // six decimals
    }
}

TEST(YValueRoundTrip, TypingTheShownTextKeepsIt)
{
    for (const Kind& kind : kKinds)
    {
        if (!kind.displayParses)
            continue;
        auto shown = kind.make();
        shown->SetNormalized(kSetting);
        auto typed = kind.make();
        typed->SetText(shown->GetText());
        // Only the texts are compared, since the display may have rounded. A frequency of 632.46
        // is shown as "632 Hz"; typing that stores 632, which is shown the same way.
        EXPECT_EQ(typed->GetText(), shown->GetText()) << kind.name;
    }
}
} // namespace
