#pragma once

#include <cstdint>
#include <memory>

#include "framework/values/YValue.h"

// What a value control needs of a parameter that a host automates: its
// normalised position, which other threads (the host, the audio thread's
// automation) may change at any time; the user's change, which the owner
// passes on to the plug-in and its host inside the host's edit gesture,
// which the user's drag opens and closes; and its texts. The plug-in's editor implements it over a plug-in parameter.
// Called on the GUI thread only.
class YParameterAccess
{
public:
    virtual ~YParameterAccess() = default;
    // The position now, 0 ... 1 (anything else is brought into range).
    virtual double Read() = 0;
    // The user set the position.
    virtual void Write(double position) = 0;
    // The user's drag starts: the host's edit gesture begins now.
    virtual void BeginChange() {}
    // The user's drag is over: the host's edit gesture ends now.
    virtual void EndChange() {}
    // The display text of a position.
    virtual YString Describe(double position) = 0;
    // The position a display text means; not a number when it means none.
    virtual double Parse(const YString& text) = 0;
    // The number of steps between the ends (0: continuous).
    virtual int32_t GetStepCount() = 0;
    virtual double GetDefault() = 0;
};

// A value whose position is a parameter's: it shows the position it last
// read (Refresh), and a change by the user writes through to the parameter
// and then shows what the parameter took, so the parameter's later report
// of that change finds nothing new to show.
// A continuous parameter moves by 1/1000 of its range per step, a stepped
// one by one step. Positions that are not numbers never reach the display
// or the parameter. GUI thread only.
class YValueParameter final : public YValue
{
public:
    static constexpr double kContinuousStep = 0.001;

    explicit YValueParameter(std::unique_ptr<YParameterAccess> access);

    YParameterAccess& GetAccess() const noexcept { return *access_; }
    // Takes the parameter's position; true when the shown one changed.
    bool Refresh();

    YString ToText() override;
    void FromText(const YString& text) override;
    bool SetDefault() override;
    const YCharFilter::Interface& GetCharFilter() const override;
    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
    bool ParseText(const YString& text) override;
    void Validate() override;
    bool StepAccelerated(int n, int p) override;
    bool Step(int n) override;
    double GetNormalized() const override { return position_; }
    bool SetNormalized(double x) override;
    int GetItemCount() const override;

private:
    double StepSize() const;

    std::unique_ptr<YParameterAccess> access_;
    double position_;
};
