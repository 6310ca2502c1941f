#pragma once

// The range in hertz of a frequency value, for the text prompt's frequency
// editor (a piano), which fits a range that reaches into the audible
// 20..20000 Hz.
struct YHertzRange
{
    double min = 0.0;
    double max = 0.0;

    constexpr bool ReachesAudibleBand() const noexcept { return max > 20.0 && min < 20000.0; }
    constexpr bool operator==(const YHertzRange&) const noexcept = default;
};
