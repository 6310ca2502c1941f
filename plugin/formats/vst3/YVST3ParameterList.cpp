/*
 * Keeps a compact table of parameters and fills the host's ParameterInfo from it on request. Build
 * decides for each parameter whether its title can be read from the shared list or needs its own
 * copy, and Title follows that decision later.
 */
#include "plugin/formats/vst3/YVST3ParameterList.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

void YVST3ParameterList::Build(const std::vector<YParameterDescription>& descriptions,
                               std::shared_ptr<const YStringList> sharedTitles)
{
    Clear();
    // Must follow Clear, which drops the shared list held so far.
    sharedTitles_ = std::move(sharedTitles);
    entries_.reserve(descriptions.size());
    for (size_t i = 0; i < descriptions.size(); ++i)
    {
        const YParameterDescription& description = descriptions[i];
        // The shared list's text where it reads the same: no copy to keep.
        const bool shared = sharedTitles_ && int32_t(i) < sharedTitles_->Count() &&
                            (*sharedTitles_)[int32_t(i)] == description.identifier;
        // Stays -1 for a shared title; otherwise it is the position in ownTitles_, which has
        // entries for the unshared titles alone and so is not indexed by parameter.
        int32_t ownTitle = -1;
        if (!shared)
        {
            ownTitle = int32_t(ownTitles_.size());
            ownTitles_.push_back(description.identifier);
        }
        entries_.push_back({description.defaultValue, description.stepCount, ownTitle});
    }
    ownTitles_.shrink_to_fit();
}

void YVST3ParameterList::Clear() noexcept
{
    entries_.clear();
    ownTitles_.clear();
    sharedTitles_.reset();
}

const YString& YVST3ParameterList::Title(int32_t index) const noexcept
{
    // The index is not checked here; Describe does so before it calls.
    const Entry& entry = entries_[size_t(index)];
    return entry.ownTitle >= 0 ? ownTitles_[size_t(entry.ownTitle)] : (*sharedTitles_)[index];
}

bool YVST3ParameterList::Describe(int32_t index, ParameterInfo& info) const noexcept
{
    if (index < 0 || index >= Count())
        return false;
    const Entry& entry = entries_[size_t(index)];
    info = ParameterInfo{};
    info.id = ParamID(index);
    const YString& title = Title(index);
    // Leaves one unit of the 128 in the title field for the terminating zero.
    const int length = std::min(title.Length(), 127);
    for (int k = 0; k < length; ++k)
        info.title[k] = title[k];
    info.title[length] = 0;
    info.stepCount = entry.stepCount;
    info.defaultNormalizedValue = entry.defaultValue;
    info.unitId = kRootUnitId;
    info.flags = ParameterInfo::kCanAutomate;
    return true;
}
