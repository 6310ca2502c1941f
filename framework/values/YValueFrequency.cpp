/*
 * Shows, reads and positions frequencies held in three ways: hertz on a logarithmic scale, log10
 * of hertz, and hertz on a linear scale. The first kind caches the logarithms of its range, and
 * its conversions to and from positions rest on that cache, so it must be renewed when the range
 * changes. GetHertzRange answers in hertz for all three.
 */
#include "framework/values/YValueFrequency.h"

#include <cmath>

#include "framework/core/YValueText.h"

YValueFrequency::YValueFrequency(const YValueLink<double>& link, double minHertz, double maxHertz)
    : Base(link, minHertz, maxHertz)
{
    CacheLogBounds();
    inc_ = 1.0;
    maxinc_ = 100.0;
    // A hundredth of the range caps the increment: 20..20000 gives 199.8 and keeps 1 and 100,
    // while 100..150 gives 0.5 and so uses 0.5 and 5.
    const double finerInc = (max_ - min_) * 0.01;
    if (finerInc < 1.0)
    {
        inc_ = finerInc;
        maxinc_ = 10.0 * finerInc;
    }
}

void YValueFrequency::CacheLogBounds() noexcept
{
    logMin_ = std::log10(min_);
    logMax_ = std::log10(max_);
}

double YValueFrequency::FrequencyAt(double x) const noexcept
{
    // Equal distances in x are equal ratios in hertz: for 20..20000, x = 0.5 gives about 632 Hz,
    // the geometric mean.
    return std::pow(10.0, logMin_ + (logMax_ - logMin_) * x);
}

void YValueFrequency::LoadDefinition(YXMLItem& element)
{
    Base::LoadDefinition(element);
    CacheLogBounds();
}

YString YValueFrequency::FormatText() const
{
    return FormatFrequency(variable_.Get());
}

YContent YValueFrequency::GetContentAt(double x) const
{
    return YContent::FromText(FormatFrequency(FrequencyAt(x)));
}

bool YValueFrequency::ParseText(const YString& text)
{
    return Assign(YString::ToDouble(text), Yield::AfterValidation);
}

std::optional<YHertzRange> YValueFrequency::GetHertzRange() const
{
    return YHertzRange{min_, max_};
}

double YValueFrequency::GetNormalized() const
{
    // Equal bounds make the logarithmic span zero, which must not become the divisor below.
    if (max_ == min_)
        return 1.0;
    const double position = (std::log10(variable_.Get()) - logMin_) / (logMax_ - logMin_);
    // A bound of 0 Hz or less (or an infinite one) has no logarithmic position.
    return std::isnan(position) ? 0.0 : position;
}

bool YValueFrequency::SetNormalized(double x)
{
    return Assign(FrequencyAt(x), Yield::BeforeValidation);
}

YString YValueFrequencyLog::FormatText() const
{
    return FormatFrequencyFromLog(variable_.Get());
}

YContent YValueFrequencyLog::GetContentAt(double x) const
{
    return YContent::FromText(FormatFrequencyFromLog(ValueAt(x)));
}

bool YValueFrequencyLog::ParseText(const YString& text)
{
    const double hertz = YString::ToDouble(text);
    // Written as a negated test so that NaN is refused along with zero and negative numbers,
    // before log10 sees it.
    if (!(hertz > 0.0))
        return false;
    return Assign(std::log10(hertz), Yield::AfterValidation);
}

std::optional<YHertzRange> YValueFrequencyLog::GetHertzRange() const
{
    // The bounds are exponents, so a range of 2..4 is reported as 100..10000 Hz.
    return YHertzRange{std::pow(10.0, min_), std::pow(10.0, max_)};
}

YString YValueFrequencyLinear::FormatText() const
{
    return FormatFrequency(variable_.Get());
}

std::optional<YHertzRange> YValueFrequencyLinear::GetHertzRange() const
{
    return YHertzRange{min_, max_};
}
