/*
 * Turns steps, positions, typed text and stored numbers into a new value of one variable, and that
 * variable back into text and positions. ParseText, both step methods, SetNormalized and
 * SetDefault work out a candidate and pass it on to Assign, which calls the virtual Validate, so a
 * derived class can add a rule such as snapping. FromText, LoadDefinition and a number scanned by
 * LoadFromXML write the variable directly and skip validation. Integer steps and positions are
 * computed in long double and come back through SaturateInteger, while real types calculate in U.
 */
#include "framework/values/YValueNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YStringScanner.h"
#include "framework/platform/YXMLItem.h"

namespace
{
// An integer result computed in extended precision, held to the stored type's
// limits so that far steps and positions cannot wrap around (NaN gives 0).
template <class T>
T SaturateInteger(long double value) noexcept
{
    if (std::isnan(value))
        return T(0);
    if (value <= static_cast<long double>(std::numeric_limits<T>::lowest()))
        return std::numeric_limits<T>::lowest();
    // Where long double is no wider than double, the long long maximum rounds up to 2^63, which
    // the type cannot hold; >= catches that value before the cast, whose result would be
    // undefined.
    if (value >= static_cast<long double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(value);
}

int SignOf(int n) noexcept
{
    return (n > 0) - (n < 0);
}
} // namespace

template <class T, class U, int I, int L>
YValueNumber<T, U, I, L>::YValueNumber(const YValueLink<T>& link, T min, T max)
    : variable_(link), min_(min), max_(max), inc_(1), maxinc_(10), default_(), format_("{0}")
{
    YValueNumber::Validate();
    // Over an outside variable the default is the value after clamping. An initial value is kept
    // as given, even outside the range, and is clamped only when SetDefault assigns it.
    default_ = link.target ? variable_.Get() : link.value;
    if constexpr (kInteger)
    {
        const long double range = static_cast<long double>(max_) - static_cast<long double>(min_);
        // The step is 1/2000 of the range, cut to a whole number and at least 1: 0..5000 gives
        // 2.5, so inc 2 and maxinc 20, while 0..127 gives 1 and 10.
        const T inc = SaturateInteger<T>(std::trunc(double(range) * 0.0005));
        inc_ = inc > 0 ? inc : T(1);
        maxinc_ = T(10 * inc_);
    }
    else
    {
        const T inc = T((U(max_) - U(min_)) * 0.0005);
        inc_ = inc > 0 ? inc : T(1);
        maxinc_ = T(10 * inc_);
    }
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::Assign(T value, Yield yield)
{
    const T old = variable_.Get();
    variable_.MarkChanged();
    // The two yields part when validation undoes the write. With a range of 0..10 and a current
    // value of 10, assigning 12 differs, so BeforeValidation returns true, but the value is
    // clamped back to 10 and AfterValidation returns false.
    const bool differs = value != old;
    if (differs)
        variable_.Put(value);
    Validate();
    return yield == Yield::BeforeValidation ? differs : variable_.Get() != old;
}

template <class T, class U, int I, int L>
T YValueNumber<T, U, I, L>::ValueAt(double x) const
{
    if constexpr (kInteger)
    {
        const long double range = static_cast<long double>(max_) - static_cast<long double>(min_);
        // Adding a half before the cut rounds to the nearest item: on 0..127, x = 0.5 gives 63.5 +
        // 0.5 = 64.
        const long double offset = std::trunc(range * x + 0.5L);
        return SaturateInteger<T>(static_cast<long double>(min_) + offset);
    }
    else
    {
        return T(min_ + T((U(max_) - U(min_)) * x));
    }
}

template <class T, class U, int I, int L>
YString YValueNumber<T, U, I, L>::FormatNumber(T value) const
{
    YStringFormatter formatter(format_);
    if constexpr (kInteger)
        formatter.ArgInteger(int64_t(value));
    else
        formatter.ArgDouble(double(value));
    return formatter.GetText();
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::ScanNumber(const YString& pattern, const YString& text, T& number)
{
    YStringScanner scanner(pattern, text);
    if constexpr (std::is_same_v<T, double>)
        scanner.ReadDouble(number);
    else if constexpr (std::is_same_v<T, float>)
        scanner.ReadFloat(number);
    else if constexpr (std::is_same_v<T, int>)
        scanner.ReadInteger(number);
    else if constexpr (std::is_same_v<T, short>)
        scanner.ReadShort(number);
    else
    {
        // int64_t may be a different type from long long (it is long on some platforms), so the
        // scanner fills an int64_t that is then converted.
        int64_t wide = 0;
        scanner.ReadInteger64(wide);
        number = T(wide);
    }
    return scanner.GetCount() == 1;
}

template <class T, class U, int I, int L>
T YValueNumber<T, U, I, L>::ReadNumber(const YString& text)
{
    if constexpr (kInteger)
        return T(YString::ToInteger(text, 10));
    else
        return T(YString::ToDouble(text));
}

template <class T, class U, int I, int L>
YString YValueNumber<T, U, I, L>::ToText()
{
    if constexpr (kInteger)
        return YString::FromInteger(int64_t(variable_.Get()));
    else
        return YString::FromDouble(double(variable_.Get()), 6);
}

template <class T, class U, int I, int L>
void YValueNumber<T, U, I, L>::FromText(const YString& text)
{
    variable_.Put(ReadNumber(text));
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::SetDefault()
{
    return Assign(default_, Yield::BeforeValidation);
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::SaveToXML(YXMLItem& item)
{
    const T value = variable_.Get();
    if constexpr (std::is_same_v<T, double>)
        SetAttributeDouble(item, GetKeyName(), value);
    else if constexpr (std::is_same_v<T, float>)
        item.SetAttribute(GetKeyName(), YString::FromDouble(value, 6));
    else if constexpr (std::is_same_v<T, long long>)
        SetAttributeInteger64(item, GetKeyName(), value);
    else
        SetAttributeInteger(item, GetKeyName(), value);
    return true;
}

template <class T, class U, int I, int L>
void YValueNumber<T, U, I, L>::LoadFromXML(YXMLItem& item)
{
    if (!item.HasAttribute(GetKeyName()))
    {
        // Unlike a scanned number, a missing attribute goes through Assign, so the value is marked
        // changed and validated.
        SetDefault();
        return;
    }
    T number{};
    // Text that does not scan leaves both the variable and its changed mark as they were.
    if (ScanNumber("{0}", item.GetAttribute(), number))
    {
        variable_.Put(number);
        variable_.MarkChanged();
    }
}

template <class T, class U, int I, int L>
void YValueNumber<T, U, I, L>::LoadDefinition(YXMLItem& element)
{
    // A malformed pattern must fail here, not at every later display.
    if (element.HasAttribute("format"))
        YStringFormatter{element.GetAttribute()};

    YValue::LoadDefinition(element);
    if (element.HasAttribute("min"))
        min_ = ReadNumber(element.GetAttribute());
    if (element.HasAttribute("max"))
        max_ = ReadNumber(element.GetAttribute());
    const bool hasDefault = element.HasAttribute("default");
    if (hasDefault)
    {
        // "default" also sets the variable, so it must be read before "value", which may then
        // replace the variable alone. With default 5 and value 8 the variable holds 8 and
        // SetDefault restores 5; with only value 8, both are 8.
        default_ = ReadNumber(element.GetAttribute());
        variable_.Put(default_);
        variable_.MarkChanged();
    }
    if (element.HasAttribute("value"))
    {
        variable_.Put(ReadNumber(element.GetAttribute()));
        if (!hasDefault)
            default_ = variable_.Get();
    }
    if (element.HasAttribute("inc"))
        inc_ = ReadNumber(element.GetAttribute());
    // Without its own attribute the cap is raised to a larger inc, so inc 25 lifts a maxinc of 10
    // to 25. An explicit maxinc is taken as it stands, even below inc.
    if (element.HasAttribute("maxinc"))
        maxinc_ = ReadNumber(element.GetAttribute());
    else
        maxinc_ = std::max(maxinc_, inc_);
    if (element.HasAttribute("format"))
        format_ = element.GetAttribute();
}

template <class T, class U, int I, int L>
const YCharFilter::Interface& YValueNumber<T, U, I, L>::GetCharFilter() const
{
    if constexpr (kInteger)
        return YCharFilter::Integer();
    else
        return YCharFilter::Float();
}

template <class T, class U, int I, int L>
YString YValueNumber<T, U, I, L>::FormatText() const
{
    return FormatNumber(variable_.Get());
}

template <class T, class U, int I, int L>
YContent YValueNumber<T, U, I, L>::GetContentAt(double x) const
{
    return YContent::FromText(FormatNumber(ValueAt(x)));
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::ParseText(const YString& text)
{
    T number{};
    if (!ScanNumber(format_, text, number))
        return false;
    return Assign(number, Yield::AfterValidation);
}

template <class T, class U, int I, int L>
void YValueNumber<T, U, I, L>::Validate()
{
    if constexpr (!kInteger)
    {
        // NaN lies in no range; a damaged file must not leave one behind.
        if (std::isnan(variable_.Get()))
        {
            variable_.Put(min_);
            variable_.MarkChanged();
        }
    }
    // The upper bound is tested first, so the lower one wins if the bounds are reversed: with min
    // 5 and max 3, a value of 4 becomes 3 and then 5.
    if (variable_.Get() > max_)
    {
        variable_.Put(max_);
        variable_.MarkChanged();
    }
    if (variable_.Get() < min_)
    {
        variable_.Put(min_);
        variable_.MarkChanged();
    }
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::StepAccelerated(int n, int p)
{
    const T value = variable_.Get();
    if constexpr (kInteger)
    {
        // Each p doubles the step until maxinc caps it: with inc 1 and maxinc 10, p = 3 moves by 8
        // and p = 4 by 10 instead of 16. A negative p cuts the factor to 0, so an integer stays
        // put.
        const long double factor = std::trunc(std::ldexp(1.0L, p));
        const long double size = std::min(static_cast<long double>(maxinc_), static_cast<long double>(inc_) * factor);
        return Assign(SaturateInteger<T>(static_cast<long double>(value) + n * size), Yield::AfterValidation);
    }
    else
    {
        const T size = std::min(maxinc_, T(inc_ * T(std::ldexp(1.0, p))));
        return Assign(T(U(value) + U(n) * U(size)), Yield::AfterValidation);
    }
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::Step(int n)
{
    if constexpr (L != 0)
    {
        return SetNormalized(std::clamp(GetNormalized() + n * 0.001, 0.0, 1.0));
    }
    else if constexpr (kInteger)
    {
        // Four counts of n make one step, with at least one step for any nonzero n: 3 moves by one
        // inc, 10 by two. Zero moves nothing, because its sign is 0.
        const long double count = std::max(1.0L, std::trunc(std::fabs(static_cast<long double>(n)) / 4));
        const long double offset = SignOf(n) * count * static_cast<long double>(inc_);
        return Assign(SaturateInteger<T>(static_cast<long double>(variable_.Get()) + offset), Yield::AfterValidation);
    }
    else
    {
        return Assign(T(U(variable_.Get()) + U(n) * U(inc_)), Yield::AfterValidation);
    }
}

template <class T, class U, int I, int L>
double YValueNumber<T, U, I, L>::GetNormalized() const
{
    // Equal bounds would divide by zero below.
    if (max_ == min_)
        return 0.0;
    const double position = (double(variable_.Get()) - double(min_)) / (double(max_) - double(min_));
    // An infinite or NaN bound gives no position: the start stands for it.
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}

template <class T, class U, int I, int L>
bool YValueNumber<T, U, I, L>::SetNormalized(double x)
{
    return Assign(ValueAt(x), Yield::BeforeValidation);
}

template <class T, class U, int I, int L>
int YValueNumber<T, U, I, L>::GetItemCount() const
{
    // Unsigned wrap-around keeps the difference right for negative bounds: -5..5 gives 11 items.
    if constexpr (kInteger)
        return int(uint32_t(uint64_t(max_) - uint64_t(min_) + 1));
    else
        return 0;
}

// The member definitions live here and the header declares these instances extern, so a new
// combination of arguments needs a line in both places.
template class YValueNumber<double, double, 0, 0>;
template class YValueNumber<float, double, 0, 0>;
template class YValueNumber<int, int, 1, 0>;
template class YValueNumber<short, int, 1, 0>;
template class YValueNumber<long long, long long, 1, 0>;
template class YValueNumber<double, double, 0, 1>;
