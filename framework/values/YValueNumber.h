#pragma once

#include "framework/values/YValue.h"
#include "framework/values/YValueLink.h"

// A number of stored type T bound to a variable, with a range, a plain step
// (inc), a largest accelerated step (maxinc), a default and a display format
// that is also the scan pattern for typed text. U is the arithmetic type,
// I = 1 makes an integer value with discrete items, L = 1 makes plain steps
// move on the normalised scale. Built for <double, double, 0, 0>,
// <float, double, 0, 0>, <int, int, 1, 0>, <short, int, 1, 0>,
// <long long, long long, 1, 0> and <double, double, 0, 1>.
//
// Storage (ToText, XML) is the plain number; loading never validates, so a
// stored number outside the range stays until the next validating operation.
// One thread at a time.
template <class T, class U, int I, int L>
class YValueNumber : public YValue
{
public:
    using Stored = T;

    YValueNumber(const YValueLink<T>& link, T min, T max);

    YString ToText() override;
    void FromText(const YString& text) override;
    bool SetDefault() override;
    bool SaveToXML(YXMLItem& item) override;
    void LoadFromXML(YXMLItem& item) override;
    // Reads "min", "max", "default", "value", "inc", "maxinc" and "format";
    // nothing is validated or recomputed. A malformed "format" throws and
    // changes nothing.
    void LoadDefinition(YXMLItem& element) override;
    const YCharFilter::Interface& GetCharFilter() const override;
    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
    bool ParseText(const YString& text) override;
    void Validate() override;
    bool StepAccelerated(int n, int p) override;
    bool Step(int n) override;
    double GetNormalized() const override;
    bool SetNormalized(double x) override;
    int GetItemCount() const override;

    T GetValue() const noexcept { return variable_.Get(); }
    T* GetTarget() const noexcept { return variable_.Target(); }
    bool IsChanged() const noexcept { return variable_.IsChanged(); }
    T GetMin() const noexcept { return min_; }
    T GetMax() const noexcept { return max_; }
    T GetInc() const noexcept { return inc_; }
    T GetMaxInc() const noexcept { return maxinc_; }
    T GetDefault() const noexcept { return default_; }
    // What SetDefault restores, for a value built over a variable that holds something else.
    void SetDefaultValue(T value) noexcept { default_ = value; }
    const YString& GetFormat() const noexcept { return format_; }

protected:
    static constexpr bool kInteger = I != 0;

    enum class Yield
    {
        BeforeValidation, // whether the new value differed from the old one
        AfterValidation,  // whether the validated value differs from the old one
    };

    // The one way setters write: marks the value changed (even when equal),
    // writes a different value, validates.
    bool Assign(T value, Yield yield);
    // The value at a normalised position; integers round half up.
    T ValueAt(double x) const;
    YString FormatNumber(T value) const;
    // Scans the text with the pattern; false unless exactly one token was read.
    static bool ScanNumber(const YString& pattern, const YString& text, T& number);
    // A number text as the plain number reader gives it (decimal for integers).
    static T ReadNumber(const YString& text);

    YValueVariable<T> variable_;
    T min_;
    T max_;
    T inc_;
    T maxinc_;
    T default_;
    YString format_;
};

// The instances by what they hold.
using YValueDouble = YValueNumber<double, double, 0, 0>;
using YValueFloat = YValueNumber<float, double, 0, 0>;
using YValueInt = YValueNumber<int, int, 1, 0>;
using YValueInt16 = YValueNumber<short, int, 1, 0>;
using YValueInt64 = YValueNumber<long long, long long, 1, 0>;

extern template class YValueNumber<double, double, 0, 0>;
extern template class YValueNumber<float, double, 0, 0>;
extern template class YValueNumber<int, int, 1, 0>;
extern template class YValueNumber<short, int, 1, 0>;
extern template class YValueNumber<long long, long long, 1, 0>;
extern template class YValueNumber<double, double, 0, 1>;
