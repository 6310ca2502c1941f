#pragma once

#include <memory>
#include <type_traits>

#include "framework/core/YMemory.h"
#include "framework/core/YString.h"
#include "framework/values/YValue.h"
#include "framework/values/YValueLink.h"

class YXMLItem;
class YValueStepDouble;

// Builds the value that a GUI description declares by type name. Creators are
// made once, when the registry is filled, and hold no mutable state: any
// thread may use a filled registry's creators.
class YValueCreator
{
public:
    explicit YValueCreator(const YString& typeName) : typeName_(typeName) {}
    YValueCreator(const YValueCreator&) = delete;
    YValueCreator& operator=(const YValueCreator&) = delete;
    virtual ~YValueCreator() = default;

    const YString& GetTypeName() const noexcept { return typeName_; }
    // A new value shaped by the element's attributes; the caller owns it.
    virtual std::unique_ptr<YValue> Create(YXMLItem& element) const = 0;

private:
    YString typeName_;
};

// A number kind over an initial value and a starting range; the element's
// definition then shapes it (the steps stay those of the starting range).
template <class T>
class YNumberValueCreator final : public YValueCreator
{
public:
    using Stored = typename T::Stored;

    YNumberValueCreator(const YString& typeName, Stored initial, Stored min, Stored max)
        : YValueCreator(typeName), initial_(initial), min_(min), max_(max)
    {
    }

    std::unique_ptr<YValue> Create(YXMLItem& element) const override
    {
        const YValueLink<Stored> link = YValueLink<Stored>::Initial(initial_);
        std::unique_ptr<T> value;
        if constexpr (std::is_same_v<T, YValueStepDouble>)
            value = YMakeUnique<T>(link, kStartingStep, min_, max_);
        else
            value = YMakeUnique<T>(link, min_, max_);
        value->LoadDefinition(element);
        return value;
    }

private:
    static constexpr double kStartingStep = 0.01;

    Stored initial_;
    Stored min_;
    Stored max_;
};

// An enumeration at item 0, then "default" and "value" of the element.
template <class T>
class YEnumValueCreator final : public YValueCreator
{
public:
    using YValueCreator::YValueCreator;

    std::unique_ptr<YValue> Create(YXMLItem& element) const override
    {
        auto value = YMakeUnique<T>(YValueLink<int>::Initial(0));
        value->LoadDefinition(element);
        return value;
    }
};
