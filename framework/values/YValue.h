#pragma once

#include <optional>

#include "framework/core/YCharFilter.h"
#include "framework/values/YContent.h"
#include "framework/values/YHertzRange.h"
#include "framework/values/YStorable.h"

class YValue;

// Two-way display text of a value: an empty text asks for the display text in
// result; any other text is to be parsed into the value (result is ignored).
using YValueTextCallback = YString& (*)(YString& result, YValue& value, const YString& text);

// A typed, range-checked storable that every value control works through: a
// storage text, a display text in both directions, a normalised position 0..1,
// optional discrete items and plain and accelerated steps. GUI thread (or
// whichever thread the owner serialises on).
class YValue : public YStorable
{
public:
    // Takes a GUI definition's "id" as the key name; concrete types read
    // their own attributes after this.
    virtual void LoadDefinition(YXMLItem& element);
    // The filter a text entry uses for typed characters.
    virtual const YCharFilter::Interface& GetCharFilter() const = 0;
    // The display text: the callback's when one is set, else FormatText.
    virtual YString GetText();
    virtual YString FormatText() const = 0;
    virtual YContent GetContent();
    // The content of the value at a normalised position.
    virtual YContent GetContentAt(double x) const = 0;
    // Parses a display text (through the callback when one is set, which
    // always counts as success), then validates.
    virtual bool SetText(const YString& text);
    // True when the value changed.
    virtual bool ParseText(const YString& text) = 0;
    // The range in hertz of a frequency value; none for other values.
    virtual std::optional<YHertzRange> GetHertzRange() const;
    // Clamps into the range, marking the value changed when it clamps.
    virtual void Validate() = 0;
    // n steps whose size grows with the exponent p.
    virtual bool StepAccelerated(int n, int p) = 0;
    virtual bool Step(int n) = 0;
    virtual double GetNormalized() const = 0;
    virtual bool SetNormalized(double x) = 0;
    // 0 for real numbers, else the number of discrete items.
    virtual int GetItemCount() const = 0;
    virtual YContent GetItemContent(int index) const;
    virtual bool SetItemIndex(int index);

    // Sets callback and context together; an owned previous context is
    // deleted (unless it is the context given again). The first form borrows
    // the context (null: none), the second takes it.
    void SetTextCallback(YValueTextCallback callback, YObject* context = nullptr) noexcept;
    void SetTextCallback(YValueTextCallback callback, std::unique_ptr<YObject> context) noexcept;
    YValueTextCallback GetTextCallback() const noexcept { return callback_; }

private:
    // The normalised position of item i of n.
    static double ItemPosition(int index, int count) noexcept;

    YValueTextCallback callback_ = nullptr;
};
