#pragma once

#include "framework/values/YValue.h"
#include "framework/values/YValueLink.h"

// The common part of values that choose one of a number of named items by
// index: clamping, stepping without wrap-around, the normalised position
// (item i at i / (count - 1), rounding half up back) and item contents. Item
// texts and name look-ups are the derived type's. Look-ups of item texts
// clamp the index, so a variable changed behind the value's back still shows
// an item. One thread at a time.
class YValueIndexed : public YValue
{
public:
    bool SetDefault() override;
    // As the storable, then validates.
    void LoadFromXML(YXMLItem& item) override;
    const YCharFilter::Interface& GetCharFilter() const override;
    YString FormatText() const override;
    YContent GetContentAt(double x) const override;
    void Validate() override;
    // Exactly one plain step per step; the exponent is ignored.
    bool StepAccelerated(int n, int p) override;
    bool Step(int n) override;
    double GetNormalized() const override;
    bool SetNormalized(double x) override;
    YContent GetItemContent(int index) const override;
    // Sets the index without validating.
    bool SetItemIndex(int index) override;

    int GetIndex() const noexcept { return variable_.Get(); }
    int* GetTarget() const noexcept { return variable_.Target(); }
    bool IsChanged() const noexcept { return variable_.IsChanged(); }
    int GetDefaultIndex() const noexcept { return defaultIndex_; }

protected:
    explicit YValueIndexed(const YValueLink<int>& link) noexcept : variable_(link) {}

    // Brings the variable into range, marks it changed and makes it the
    // default; run once by the derived constructor, when the count is known.
    void Bind();
    // The common set rule; yields whether the index differed.
    bool AssignIndex(int index);
    // The text of item i, 0 <= i < GetItemCount().
    virtual YString ItemText(int index) const = 0;
    // The index clamped to 0..count-1 (0 for an empty list).
    int ClampIndex(int index) const noexcept;
    // The item at a normalised position.
    int IndexAt(double x) const noexcept;

    YValueVariable<int> variable_;
    int defaultIndex_ = 0;
};
