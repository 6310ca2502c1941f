#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueCreatorRegistry.h"
#include "framework/values/YValueIntWithSpecialValue0.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueMIDINote.h"
#include "framework/values/YValueScaleSqr.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// Value definitions and stored values from an XML document, as a GUI
// description and a settings file give them: every element with a "type"
// becomes a value through the creator registry (its range, default, steps and
// format pattern from the attributes), loads its stored value from the same
// element, and then takes every attribute's text and the element's text as a
// typed entry. Whatever the texts, a value may only fail as its readers
// document, a validated value lies in its range, and a stored value loads back
// as it was saved.

// A number or format text that cannot be read.
inline void RethrowUnlessValueFailure(const YException& e)
{
    RethrowUnlessExpected(
        e, {"Invalid character to be converted to a number.", "Formatting string ends in an argument specification."});
}

// A failure is allowed; anything else must hold.
template <class Action>
inline void FuzzValueStep(Action&& action)
{
    try
    {
        action();
    }
    catch (const YException& e)
    {
        RethrowUnlessValueFailure(e);
    }
}

inline void FuzzCheckValidated(YValue& value)
{
    const double position = value.GetNormalized();
    FuzzCheck(position >= 0.0 && position <= 1.0, "a validated value lies outside its range");
}

// The value types a settings file stores that no GUI description creates.
inline std::unique_ptr<YValue> FuzzCreateOtherValue(const YString& type)
{
    static const char* const kItems[] = {"Off", "Low", "High", "Ünïcödé"};
    if (type.Equals("midinote"))
        return std::make_unique<YValueMIDINote>(YValueLink<int>::Initial(60), 0, 127);
    if (type.Equals("specialzero"))
        return std::make_unique<YValueIntWithSpecialValue0>(YValueLink<int>::Initial(0), 0, 10, 0, "Off");
    if (type.Equals("textlist"))
        return std::make_unique<YValueTextList>(YValueLink<int>::Initial(1), kItems, 4);
    if (type.Equals("scalesqr"))
        return std::make_unique<YValueScaleSqr>(std::make_unique<YValueDouble>(YValueLink<double>::Initial(1), 0, 10));
    if (type.Equals("scalepower"))
        return std::make_unique<YValueScalePower<4>>(
            std::make_unique<YValueFloat>(YValueLink<float>::Initial(1), -1, 1));
    return nullptr;
}

inline const YValueCreatorRegistry& FuzzValueRegistry()
{
    static const YValueCreatorRegistry* registry = []
    {
        auto* filled = new YValueCreatorRegistry;
        RegisterValueCreators(*filled);
        return filled;
    }();
    return *registry;
}

// Saving, loading what was saved and saving again gives the same attribute.
inline void FuzzCheckStoredRoundTrip(YValue& value)
{
    YXMLItem first("stored");
    value.SaveToXML(first);
    FuzzValueStep([&] { value.LoadFromXML(first); });
    YXMLItem second("stored");
    value.SaveToXML(second);
    FuzzCheck(first.GetAttributeWithDefault(value.GetKeyName(), "") ==
                  second.GetAttributeWithDefault(value.GetKeyName(), ""),
              "a stored value loads back differently");
}

inline void FuzzExerciseValue(YValue& value, YXMLItem& element)
{
    // The stored value, unvalidated as a settings file gives it.
    FuzzValueStep([&] { value.LoadFromXML(element); });
    FuzzValueStep([&] { value.GetText(); });
    FuzzCheckStoredRoundTrip(value);
    FuzzValueStep([&] { value.FromText(value.ToText()); });
    value.Validate();
    FuzzCheckValidated(value);

    // Every text of the element typed into the value.
    std::vector<YString> texts;
    for (const YAttribute* attribute : element.Attributes())
        texts.push_back(attribute->value);
    texts.push_back(element.GetText());
    for (size_t i = 0; i < texts.size() && i < 16; ++i)
    {
        FuzzValueStep([&] { value.SetText(texts[i]); });
        FuzzCheckValidated(value);
        FuzzValueStep([&] { value.GetContent(); });
    }

    // Moving it every way the controls do.
    static const int kSteps[] = {1, -1, 7, -40, 1 << 20, -(1 << 30)};
    for (const int n : kSteps)
    {
        FuzzValueStep([&] { value.Step(n); });
        FuzzCheckValidated(value);
        FuzzValueStep([&] { value.StepAccelerated(n, n & 63); });
        FuzzCheckValidated(value);
    }
    for (const double x : {0.0, 0.25, 0.5, 1.0, -3.0, 7.0, std::nan("")})
    {
        FuzzValueStep([&] { value.SetNormalized(x); });
        FuzzCheckValidated(value);
        FuzzValueStep([&] { value.GetContentAt(x); });
    }
    // A reversed or huge integer range counts its items modulo 2^32, so the
    // count may even be negative; callers treat a count below 2 as one item.
    const int count = value.GetItemCount();
    const int64_t wide = count;
    for (const int64_t index : {int64_t(0), int64_t(1), wide / 2, wide - 1, wide, int64_t(-1)})
        if (index >= INT32_MIN && index <= INT32_MAX)
            FuzzValueStep([&] { value.GetItemContent(int(index)); });
    if (count > 0)
    {
        FuzzValueStep([&] { value.SetItemIndex(count - 1); });
        value.Validate();
        FuzzCheckValidated(value);
    }
    FuzzValueStep([&] { value.SetDefault(); });
    value.Validate();
    FuzzCheckStoredRoundTrip(value);
    FuzzValueStep([&] { value.GetText(); });
}

inline void FuzzValueDefinitions(const uint8_t* data, size_t size)
{
    if (size > (size_t(64) << 10))
        return;
    YXMLItem document;
    if (!LoadFuzzedXML(data, size, document))
        return;

    // Depth first over at most 64 elements.
    YXMLItem* pending[64];
    int pendingCount = 0;
    pending[pendingCount++] = &document;
    for (int visited = 0; pendingCount > 0 && visited < 64; ++visited)
    {
        YXMLItem& element = *pending[--pendingCount];
        for (int i = element.SubItems().Count() - 1; i >= 0 && pendingCount < 64; --i)
            pending[pendingCount++] = element.SubItems()[i];
        if (!element.HasAttribute("type"))
            continue;
        const YString type = element.GetAttribute();
        std::unique_ptr<YValue> value;
        try
        {
            value = FuzzValueRegistry().CreateValueFromXML(element);
            if (!value)
            {
                value = FuzzCreateOtherValue(type);
                if (value)
                    value->LoadDefinition(element);
            }
        }
        catch (const YException& e)
        {
            RethrowUnlessValueFailure(e);
            continue;
        }
        if (value)
            FuzzExerciseValue(*value, element);
    }
}
