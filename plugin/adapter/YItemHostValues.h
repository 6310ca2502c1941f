#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ParameterBaseCustom;
class ParameterSpecialMainBase;
class YAutomationAdapter;
class YStoredValueSource;
struct YPluginParameterInfo;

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
    // Keep the object's values as they are now as its fresh ones, with
    // what each value is a function of where the object's kind says.
    void Add(ParameterBaseCustom& object);
    void Add(ParameterSpecialMainBase& object);
    // Room for this many objects of one value each, so that adding them
    // allocates once for the values (an object of more values grows the
    // room; objects of other kinds than records grow their own room).
    void Reserve(size_t count)
    {
        objects_.reserve(count);
        fresh_.reserve(count);
        heldRecords_.reserve(count);
    }
    // Gives back the room no value took.
    void Fit();
    // Whether any value is away from its fresh one.
    bool AnyMoved() const;
    // Quietly sets every moved value back to its fresh one.
    void RestoreFresh() const;

private:
    // Whether every object still holds, bit for bit, what it read from when
    // it was new: then no value moved, and nothing needs reading or writing.
    // Cheaper than reading the values: a record's fields are compared where
    // they lie, a stored setting without its conversion.
    bool AllHeld() const { return RecordsHeld() && (!others_ || OthersHeld()); }
    bool RecordsHeld() const noexcept;
    bool OthersHeld() const;
    bool AnyValueMoved() const;
    void RestoreMovedValues() const;
    // Appends the object's values to the fresh ones; gives their count.
    int32_t AddFresh(YAutomationAdapter& object);
    // An object compared by its values, fresh from offset.
    void HoldValues(YAutomationAdapter& object, int32_t count, int32_t offset);

    // Packed to four bytes: 12 bytes an object instead of 16.
#pragma pack(push, 4)
    struct Object
    {
        YAutomationAdapter* object; // the plug-in's; not owned
        int32_t count;              // its values, whose fresh copies follow the previous object's in fresh_
    };
#pragma pack(pop)
    // A float or on/off object over a record: its value is a function of
    // these fields of its record alone (of the flag alone when on/off).
    // Packed to four bytes: 36 bytes a record instead of 40.
#pragma pack(push, 4)
    struct HeldRecord
    {
        const YPluginParameterInfo* record; // the object's; not owned
        double value;
        double minimum;
        double maximum;
        uint8_t curveOrFlag; // a float record's curve, an on/off record's flag
    };
#pragma pack(pop)
    // An object whose values are each a function of one stored setting.
    struct HeldSettings
    {
        YStoredValueSource* source;
        int32_t count;
    };
    // Any other object: its values themselves, from fresh_ at offset.
    struct HeldValues
    {
        YAutomationAdapter* object;
        int32_t count;
        int32_t offset;
    };

    // An object's values side by side: a shape's hundreds of values cost
    // one number each, not a record each.
    std::vector<Object> objects_;
    std::vector<double> fresh_;
    // The float records first, then the on/off ones: each kind's check runs
    // in a loop of its own, with no test of the kind per record.
    std::vector<HeldRecord> heldRecords_;
    int32_t heldFloats_ = 0;
    // Objects of other kinds, apart: most items have none, and an item's
    // size counts hundreds of times over (a controller each).
    struct HeldOthers
    {
        std::vector<HeldSettings> settings;
        std::vector<double> freshStored; // each setting's fresh copies follow the previous one's
        std::vector<HeldValues> values;
    };
    HeldOthers& Others();
    std::unique_ptr<HeldOthers> others_;
};
