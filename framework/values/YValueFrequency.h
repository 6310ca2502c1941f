#pragma once

#include "framework/values/YValueNumber.h"

// Frequencies in hertz. The three kinds tell their range in hertz, so that
// the text-entry dialog offers the frequency editor with a piano when it
// reaches into 20..20000 Hz.

// Hertz on a logarithmic normalised scale; plain steps move 0.001 of it,
// accelerated steps stay linear in hertz.
class YValueFrequency final : public YValueNumber<double, double, 0, 1>
{
public:
    using Base = YValueNumber<double, double, 0, 1>;

    YValueFrequency(const YValueLink<double>& link, double minHertz, double maxHertz);

    // The base definition, then the logarithmic bounds of the new range.
    void LoadDefinition(YXMLItem& element) override;
    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
    bool ParseText(const YString& text) override;
    std::optional<YHertzRange> GetHertzRange() const override;
    // Not clamped; 1 for an empty range.
    double GetNormalized() const override;
    bool SetNormalized(double x) override;

private:
    double FrequencyAt(double x) const noexcept;
    void CacheLogBounds() noexcept;

    double logMin_;
    double logMax_;
};

// log10 of hertz: the range and the variable are exponents.
class YValueFrequencyLog final : public YValueDouble
{
public:
    using YValueDouble::YValueDouble;

    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
    // Typed hertz; zero and negative numbers are refused.
    bool ParseText(const YString& text) override;
    std::optional<YHertzRange> GetHertzRange() const override;
};

// Hertz on a linear scale; typed text and positions use the format.
class YValueFrequencyLinear final : public YValueDouble
{
public:
    using YValueDouble::YValueDouble;

    YString FormatText() const override;
    std::optional<YHertzRange> GetHertzRange() const override;
};
