#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/values/YValueCreator.h"

// The value creators of the GUI description loader by type name: 8 buckets
// chosen by the name's hash, each kept sorted by name (case and accents
// ignored) and searched by halving. Filled once by its first user, then only
// read (any thread).
class YValueCreatorRegistry
{
public:
    static constexpr int kBucketCount = 8;

    YValueCreatorRegistry() = default;
    YValueCreatorRegistry(const YValueCreatorRegistry&) = delete;
    YValueCreatorRegistry& operator=(const YValueCreatorRegistry&) = delete;

    static int BucketOf(const YString& typeName) noexcept { return int(typeName.Hash() & 7u); }

    void Register(std::unique_ptr<YValueCreator> creator);
    // The creator of a type name (letter case ignored), or null.
    const YValueCreator* Find(const YString& typeName) const noexcept;
    // The value declared by an element's required "type" attribute; null for
    // a type without a creator.
    std::unique_ptr<YValue> CreateValueFromXML(YXMLItem& element) const;

    int GetCount() const noexcept { return count_; }
    const YList<YValueCreator>& GetBucket(int index) const noexcept { return buckets_[index]; }

private:
    YList<YValueCreator> buckets_[kBucketCount];
    int count_ = 0;
};

// Inserts a creator before the first one whose name compares greater or equal.
void InsertValueCreator(YList<YValueCreator>& bucket, std::unique_ptr<YValueCreator> creator);

// Registers the number creators ("int" ... "timems") and then the enumeration
// creators ("stdicon" ... "checkboxstate").
void RegisterValueCreators(YValueCreatorRegistry& registry);
