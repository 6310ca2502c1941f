#pragma once

#include <iterator>

#include "framework/core/YEnumNameTable.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueIndexed.h"

// The value of a closed enumeration given by its item names (kNames, an
// `inline constexpr const char* k...Names[]` list; name i is item i). Shows
// and stores the item's name, reads names without regard to case through the
// enumeration's name table, and selects item kUnknown (0 by default) for an
// empty or unknown name.
// Stored through the text callback when one is set. One thread at a time.
template <const auto& kNames, int kUnknown = 0>
class YValueEnum : public YValueIndexed
{
public:
    static constexpr int kCount = int(std::size(kNames));
    static_assert(kCount >= 2, "an enumeration has at least two items");

    // The item the variable holds (clamped) becomes the default.
    explicit YValueEnum(const YValueLink<int>& link) : YValueIndexed(link) { Bind(); }

    // The item index of a name; kUnknown for an empty or unknown name.
    static int Lookup(const YString& name) { return GetEnumNameTable<kNames>().Parse(name, kUnknown); }

    YString ToText() override { return GetText(); }
    void FromText(const YString& text) override { SetText(text); }
    // "default" and "value" name the default and the current item.
    void LoadDefinition(YXMLItem& element) override
    {
        YValue::LoadDefinition(element);
        const bool hasDefault = element.HasAttribute("default");
        if (hasDefault)
        {
            defaultIndex_ = Lookup(element.GetAttribute());
            variable_.Put(defaultIndex_);
            variable_.MarkChanged();
        }
        if (element.HasAttribute("value"))
        {
            variable_.Put(Lookup(element.GetAttribute()));
            variable_.MarkChanged();
            if (!hasDefault)
                defaultIndex_ = variable_.Get();
        }
        Validate();
    }
    bool ParseText(const YString& text) override { return AssignIndex(Lookup(text)); }
    int GetItemCount() const override { return kCount; }

protected:
    YString ItemText(int index) const override { return YString(kNames[index]); }
};
