#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/values/YValueCreatorRegistry.h"
#include "gui/control/YControl.h"

class YXMLItem;

// The registry behind GUI descriptions: element names map to creators of
// controls and layouts, value type names ("type" of a "value" element) to
// creators of values. Names match ignoring the case of A-Z and accents.
//
// The window manager owns the one descriptions load through
// (CurrentXmlLoader), filled on its first look-up: the layouts' rows, then
// the row sets of the widget libraries it was given (each library brings
// its own, so the registry needs no change when a widget arrives), then the
// value types. 32 element buckets by the name's hash, each sorted by name
// and searched by halving. The registry owns its creators.
//
// Threads: GUI thread only (the fill is a plain flag, not a once-only guard).
class YControl::YXmlLoader
{
public:
    static constexpr int32_t kElementBucketCount = 32;

    // Builds the object an element describes under a parent control.
    class Creator
    {
    public:
        explicit Creator(const YString& name) : name_(name) {}
        Creator(const Creator&) = delete;
        Creator& operator=(const Creator&) = delete;
        virtual ~Creator() = default;

        const YString& GetName() const noexcept { return name_; }
        // Builds the object; with addToLayout a control goes into the
        // parent's last layout (unless it became the parent's client control).
        virtual void Create(YControl& parent, YXMLItem& element, bool addToLayout) const = 0;

    private:
        YString name_;
    };
    using ValueCreator = YValueCreator;
    template <class T>
    class Control;
    template <class T>
    class Layout;

    // Registers a library's rows into the loader.
    using RowSet = void (*)(YXmlLoader& loader);

    YXmlLoader() = default;
    YXmlLoader(const YXmlLoader&) = delete;
    YXmlLoader& operator=(const YXmlLoader&) = delete;

    // Rows that the fill registers after the layouts and the sets added
    // before; after the fill they register at once. A set added again is
    // ignored.
    void AddRowSet(RowSet rows);
    // One element row.
    void Register(std::unique_ptr<Creator> creator);
    // Fills both registries, once.
    void RegisterXmlCreators();

    // The creator of the element's name, or null (fills first).
    const Creator* FindXmlCreator(YXMLItem& element);
    const Creator* FindXmlCreator(const YString& name);
    // The value that the element's required "type" names (fills first); null
    // for a type nobody registered. Throws "Could not find required
    // attribute ({0})." without "type".
    std::unique_ptr<YValue> CreateValueFromXML(YXMLItem& element);

    bool IsFilled() const noexcept { return filled_; }
    int32_t GetElementCount() const noexcept { return elementCount_; }
    int32_t GetValueCount() const noexcept { return values_.GetCount(); }
    const YList<Creator>& GetElementBucket(int32_t index) const noexcept { return elementBuckets_[index]; }
    static int32_t BucketOf(const YString& name) noexcept { return int32_t(name.Hash() & 31u); }

private:
    YList<Creator> elementBuckets_[kElementBucketCount];
    YValueCreatorRegistry values_;
    std::vector<RowSet> rowSets_;
    int32_t elementCount_ = 0;
    bool filled_ = false;
};

// Inserts a creator before the first one whose name compares greater or equal.
void InsertXmlCreator(YList<YControl::YXmlLoader::Creator>& bucket,
                      std::unique_ptr<YControl::YXmlLoader::Creator> creator);
