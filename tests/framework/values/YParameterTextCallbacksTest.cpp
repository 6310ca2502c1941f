/*
 * Tests the callbacks that show a parameter as text and read typed text back. Each callback does
 * both jobs: an empty text argument asks for the value to be written into the result, and any
 * other text is parsed into the parameter while the result is emptied. The callbacks are templates
 * that reach a parameter through YParameterTextFields, so a small fake struct can take the place
 * of a real parameter.
 */
#include <gtest/gtest.h>

#include "framework/values/YParameterTextCallbacks.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The cases fill this by position, so the field order of minimum, maximum, value and previous must
// stay as it is.
struct FakeParameter
{
    double minimum = 0;
    double maximum = 1;
    double value = 0;
    double previous = 0;
};
} // namespace

// The specialization has to stand in the same namespace as its template and ahead of the first
// callback instantiated for FakeParameter, so the unnamed namespace is closed around it. The
// accessors return references because parsing writes through them.
template <>
struct YParameterTextFields<FakeParameter>
{
    static double& Minimum(FakeParameter& p) { return p.minimum; }
    static double& Maximum(FakeParameter& p) { return p.maximum; }
    static double& Value(FakeParameter& p) { return p.value; }
    static double& PreviousValue(FakeParameter& p) { return p.previous; }
};

namespace
{
using Callback = YString& (*)(YString&, FakeParameter&, const YString&);

// The parameter is taken by value, so a callback works on a copy and the case table stays
// unchanged.
YString Show(Callback callback, FakeParameter parameter)
{
    YString result;
    return callback(result, parameter, YString());
}

TEST(YParameterTextCallbacks, ShowTheValueInItsUnit)
{
    struct Case
    {
        Callback callback;
        FakeParameter parameter;
        const char* shown;
    };
    // The logarithmic kinds hold a power of ten: 3 shows as 1000 Hz. "Off" has a small tolerance
    // at the limit, as 1.0000005 still counts as the minimum 1 but 1.00001 does not. The squared
    // decibels use 40 * log10(value), so 0.5 gives about -12.0, where the plain kind uses 20 *
    // log10(value).
    const Case cases[] = {
        {&ParameterTextPercent<FakeParameter>, {0, 1, 0.5, 0}, "50.0%"},
        {&ParameterTextMilliseconds<FakeParameter>, {0, 1, 0.02, 0}, "20 ms"},
        {&ParameterTextDegrees<FakeParameter>, {0, 1, 0.25, 0}, "90\u00b0 (25.0%)"},
        {&ParameterTextFrequencyLog<FakeParameter>, {1, 4, 3, 0}, "1000 Hz"},
        {&ParameterTextFrequencyLogOffAtMin<FakeParameter>, {1, 4, 1.0000005, 0}, "Off"},
        {&ParameterTextFrequencyLogOffAtMin<FakeParameter>, {1, 4, 1.00001, 0}, "10.0 Hz"},
        {&ParameterTextFrequencyLogOffAtMax<FakeParameter>, {1, 4, 4, 0}, "Off"},
        {&ParameterTextFrequencyLogOffAtMax<FakeParameter>, {1, 4, 2, 0}, "100 Hz"},
        {&ParameterTextFrequency<FakeParameter>, {20, 20000, 440, 0}, "440 Hz"},
        {&ParameterTextDecibelsSquared<FakeParameter>, {0, 1, 0.5, 0}, "-12.0 dB"},
        {&ParameterTextDecibels<FakeParameter>, {0, 1, 0.1, 0}, "-20.0 dB"},
        {&ParameterTextPan<FakeParameter>, {-1, 1, -0.25, 0}, "25% left"},
        {&ParameterTextPercentOrMono<FakeParameter>, {-1, 2, -1, 0}, "Mono"},
        {&ParameterTextPercentOrMono<FakeParameter>, {-1, 2, -0.5, 0}, "-50.0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(c.callback, c.parameter), YString::FromUTF8Text(c.shown)) << c.shown;
}

TEST(YParameterTextCallbacks, ParseIntoBothValuesUnclamped)
{
    struct Case
    {
        Callback callback;
        const char* typed;
        double stored;
    };
    // These are the reverse conversions, with the unit optional. "250 %" stores 2.5 although the
    // maximum is 1, and "-12" in squared decibels stores 10 to the power -12/40, about 0.501.
    const Case cases[] = {
        {&ParameterTextPercent<FakeParameter>, "50", 0.5},
        {&ParameterTextPercent<FakeParameter>, "250 %", 2.5},
        {&ParameterTextMilliseconds<FakeParameter>, "20", 0.02},
        {&ParameterTextDegrees<FakeParameter>, "180", 0.5},
        {&ParameterTextFrequencyLog<FakeParameter>, "1000", 3},
        {&ParameterTextFrequencyLogOffAtMin<FakeParameter>, "100 Hz", 2},
        {&ParameterTextFrequency<FakeParameter>, "440", 440},
        {&ParameterTextDecibelsSquared<FakeParameter>, "-12", 0.50118723362727224},
        {&ParameterTextDecibels<FakeParameter>, "-20", 0.1},
        {&ParameterTextPan<FakeParameter>, "-50", -0.5},
        {&ParameterTextPercentOrMono<FakeParameter>, "Mono", 0}, // no number: 0
    };
    for (const Case& c : cases)
    {
        // Value and previous start out different from each other and from every expected number,
        // so a callback that wrote only one of them would be caught.
        FakeParameter parameter{0, 1, 0.75, 0.25};
        YString result("stale");
        EXPECT_EQ(&c.callback(result, parameter, c.typed), &result);
        EXPECT_TRUE(result.IsEmpty()) << c.typed;
        EXPECT_NEAR(parameter.value, c.stored, 1e-12) << c.typed;
        EXPECT_EQ(parameter.previous, parameter.value) << c.typed;
    }
}

TEST(YParameterTextCallbacks, FrequenciesRefuseNumbersNotAboveZero)
{
    const Callback callbacks[] = {
        &ParameterTextFrequencyLog<FakeParameter>, &ParameterTextFrequencyLogOffAtMin<FakeParameter>,
        &ParameterTextFrequencyLogOffAtMax<FakeParameter>, &ParameterTextFrequency<FakeParameter>};
    // Zero and negative numbers have no logarithm, and "Off" holds no number at all. In each case
    // both stored values stay as they were, but the result is still emptied, so the text counts as
    // handled.
    for (Callback callback : callbacks)
        for (const char* typed : {"-5", "0", "Off"})
        {
            FakeParameter parameter{1, 4, 3, 2};
            YString result("stale");
            callback(result, parameter, typed);
            EXPECT_TRUE(result.IsEmpty()) << typed;
            EXPECT_EQ(parameter.value, 3) << typed;
            EXPECT_EQ(parameter.previous, 2) << typed;
        }
}
} // namespace
