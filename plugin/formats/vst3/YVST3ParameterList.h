#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "plugin/core/YParameterDescriptions.h"
#include "sdk/vst3/IEditController.h"

// The plug-in's own parameters as the VST 3 controller lists them (ids 0 ..
// count - 1, before the bypass and the MIDI controllers): what the host's
// parameter information needs and nothing more, the title read from the
// plug-in's shared identifier list where it can be, so that a thousand
// parameters take a few numbers each instead of an object. Main thread.
class YVST3ParameterList
{
public:
    // The descriptions as the host sees them from now on; titles that the
    // shared list holds are read from it, the others kept.
    void Build(const std::vector<YParameterDescription>& descriptions, std::shared_ptr<const YStringList> sharedTitles);
    void Clear() noexcept;

    int32_t Count() const noexcept { return int32_t(entries_.size()); }
    bool Contains(Steinberg::Vst::ParamID id) const noexcept { return id < Steinberg::Vst::ParamID(Count()); }
    // An automatable parameter with its title (cut at 127 units), steps and
    // default; false for an index outside the list.
    bool Describe(int32_t index, Steinberg::Vst::ParameterInfo& info) const noexcept;

private:
    struct Entry
    {
        double defaultValue;
        int32_t stepCount;
        int32_t ownTitle; // in ownTitles_, or -1: the shared list's text at the entry's index
    };

    const YString& Title(int32_t index) const noexcept;

    std::vector<Entry> entries_;
    std::shared_ptr<const YStringList> sharedTitles_; // shared with other instances of the same list
    std::vector<YString> ownTitles_;
};
