#pragma once

#include <memory>
#include <vector>

// Records that libraries above the plug-in keep with one plug-in, each in
// its own type: at most one record of a type, made empty on first use and
// destroyed with the plug-in. A library that makes an object for a plug-in
// notes it, in its own type, in a record declared where that type is known,
// and the code above finds it there without turning a narrow type back.
// Records hold no references to one another; the plug-in destroys them
// after its own objects, so a record's pointers are read while those live.
// Main thread (a record is made while the plug-in is built, or on the main
// thread).
class YPluginCompanions
{
public:
    YPluginCompanions() = default;
    YPluginCompanions(const YPluginCompanions&) = delete;
    YPluginCompanions& operator=(const YPluginCompanions&) = delete;

    // The record of the type, made empty when there is none yet.
    template <class Record>
    Record& Get()
    {
        if (Record* found = Find<Record>())
            return *found;
        auto made = std::make_unique<Record>();
        Record& kept = *made;
        entries_.push_back(Entry{KeyOf<Record>(), Holder(made.release(), &Delete<Record>)});
        return kept;
    }
    // The record of the type, or null when none was made.
    template <class Record>
    Record* Find() const noexcept
    {
        for (const Entry& entry : entries_)
            if (entry.key == KeyOf<Record>())
                return static_cast<Record*>(entry.record.get()); // the key is the record's type
        return nullptr;
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry
    {
        const void* key;
        Holder record;
    };

    // One address per record type names it.
    template <class Record>
    static const void* KeyOf() noexcept
    {
        static const char key = 0;
        return &key;
    }
    template <class Record>
    static void Delete(void* record) noexcept
    {
        delete static_cast<Record*>(record);
    }

    std::vector<Entry> entries_;
};
