#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class YAutomationAdapter;

// The values a host sees of one item of the adapter's lists (a modulator, a
// multiparameter, a MIDI controller or note controller mapping), with the
// values each had when the item was new. The settings document keeps an
// item whose values moved even when it drives no target, and a load that
// finds no element for an item gives them their new values back, so that
// whatever a host set survives its state round trip.
//
// Threads: Add on the main thread while the adapter builds its lists; the
// rest where the settings exchange runs (under the plug-in's locks).
class YItemHostValues
{
public:
    // Keeps the object's values as they are now as its fresh ones.
    void Add(YAutomationAdapter& object);
    // Room for this many values, so that adding them allocates once.
    void Reserve(size_t count) { values_.reserve(count); }
    // Gives back the room no value took.
    void Fit() { values_.shrink_to_fit(); }
    // Whether any value is away from its fresh one.
    bool AnyMoved() const;
    // Quietly sets every moved value back to its fresh one.
    void RestoreFresh() const;

private:
    struct Value
    {
        YAutomationAdapter* object; // the plug-in's; not owned
        int32_t v;
        double fresh;
    };
    std::vector<Value> values_;
};
