/*
 * Keeps the last position read from a parameter and sends the user's changes back to it. Typed
 * text, steps and the default all go through SetNormalized, which limits, rounds and writes;
 * Refresh only reads.
 */
#include "gui/widgets/YParameterValue.h"

#include <algorithm>
#include <cmath>

namespace
{
// A position brought into 0 ... 1; not a number stays so (the caller drops it).
double Limited(double position) noexcept
{
    return std::isnan(position) ? position : std::clamp(position, 0.0, 1.0);
}
} // namespace

YValueParameter::YValueParameter(std::unique_ptr<YParameterAccess> access) : access_(std::move(access)), position_(0)
{
    Refresh();
}

bool YValueParameter::Refresh()
{
    // Not a number leaves the old position, which is 0 at first.
    const double position = Limited(access_->Read());
    if (std::isnan(position) || position == position_)
        return false;
    position_ = position;
    return true;
}

double YValueParameter::StepSize() const
{
    const int32_t steps = access_->GetStepCount();
    return steps > 0 ? 1.0 / steps : kContinuousStep;
}

YString YValueParameter::ToText()
{
    return YString::FromDouble(position_, 12);
}

void YValueParameter::FromText(const YString& text)
{
    SetNormalized(YString::ToDouble(text));
}

bool YValueParameter::SetDefault()
{
    return SetNormalized(access_->GetDefault());
}

const YCharFilter::Interface& YValueParameter::GetCharFilter() const
{
    return YCharFilter::All();
}

YString YValueParameter::FormatText() const
{
    return access_->Describe(position_);
}

YContent YValueParameter::GetContentAt(double x) const
{
    return YContent::FromText(access_->Describe(Limited(x)));
}

bool YValueParameter::ParseText(const YString& text)
{
    return SetNormalized(access_->Parse(text));
}

void YValueParameter::Validate()
{
    // Unlike Limited, this must end with a number, so not a number becomes 0.
    position_ = std::isnan(position_) ? 0.0 : std::clamp(position_, 0.0, 1.0);
}

bool YValueParameter::StepAccelerated(int n, int p)
{
    // The factor is 2 to the power p, at most 10: p = 3 gives 8, p = 4 gives 10 instead of 16.
    const double factor = std::min(10.0, std::ldexp(1.0, p));
    return SetNormalized(position_ + n * factor * StepSize());
}

bool YValueParameter::Step(int n)
{
    return SetNormalized(position_ + n * StepSize());
}

bool YValueParameter::SetNormalized(double x)
{
    x = Limited(x);
    if (std::isnan(x))
        return false;
    const int32_t steps = access_->GetStepCount();
    // With 4 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (steps > 0)
        x = std::round(x * steps) / steps;
    if (x == position_)
        return false;
    // Stored before the write, so a Refresh that the write sets off compares with the new
    // position.
    position_ = x;
    access_->Write(x);
    // A parameter may keep the position rounded to what it stores.
    Refresh();
    return true;
}

int YValueParameter::GetItemCount() const
{
    const int32_t steps = access_->GetStepCount();
    // 4 steps have 5 positions; 0 stands for a continuous parameter.
    return steps > 0 ? steps + 1 : 0;
}
