/*
 * Keeps the plug-in's list of automation adapters, numbers their values as one flat range of
 * global parameter indices and passes edits to the host. Adapters are appended first;
 * BuildAutomationMap then orders and numbers them, and lookups rely on the first indices it wrote.
 * Rebuilding or destroying adapters steps mapGeneration_, which marks refreshes queued under older
 * indices as stale. New edits and gestures are dropped while the suspension count is above zero,
 * and host calls do nothing while pluginAdapter_ is null.
 */
#include <algorithm>

#include "framework/core/YException.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBlockScope.h"

namespace
{
// Whether the adapter a belongs after its neighbour b: published adapters come
// before temporary ones, then lower order keys first.
bool BelongsAfter(const YAutomationAdapter& a, const YAutomationAdapter& b) noexcept
{
    if (a.IsTemporary() != b.IsTemporary())
        return a.IsTemporary();
    return a.GetOrderKey() > b.GetOrderKey();
}
} // namespace

// The adapter has no usable index until BuildAutomationMap runs. Null is ignored.
void YAudioPlugin::AddAutomationAdapter(std::unique_ptr<AutomationAdapter> adapter)
{
    if (adapter)
        adapters_.emplace_back(std::move(adapter));
}

void YAudioPlugin::AddLentAutomationAdapter(AutomationAdapter& adapter)
{
    adapters_.emplace_back(adapter);
}

YAudioPlugin::AutomationAdapter* YAudioPlugin::FindAutomationAdapter(int32_t index, int32_t& valueIndex) const noexcept
{
    // The total dates from the last build and can be above zero when the list is already empty, so
    // the empty test keeps adapters_[0] from being read out of bounds.
    if (index < 0 || index >= totalValueCount_ || adapters_.empty())
        return nullptr;
    // The last adapter whose first index is not above the index.
    size_t low = 0;
    size_t high = adapters_.size();
    // With first indices 0, 3, 4 and index 3, low moves to 1, then high to 2, and the second
    // adapter is found with value index 0. An adapter without values shares its first index with
    // the next one; the later one wins.
    while (high - low > 1)
    {
        const size_t middle = low + (high - low) / 2;
        if (adapters_[middle]->GetFirstIndex() <= index)
            low = middle;
        else
            high = middle;
    }
    AutomationAdapter* adapter = adapters_[low].get();
    const int32_t v = index - adapter->GetFirstIndex();
    // A stale numbering (adapters added or removed since it was built) may
    // leave an index between adapters.
    if (!adapter->IsValueIndex(v))
        return nullptr;
    // Written on success only; the caller's variable is untouched when nullptr is returned.
    valueIndex = v;
    return adapter;
}

bool YAudioPlugin::IsNumberingCurrent() const noexcept
{
    int32_t total = 0;
    for (const YAutomationAdapterEntry& adapter : adapters_)
    {
        if (adapter->GetFirstIndex() != total)
            return false;
        total += adapter->GetValueCount();
    }
    // Catches adapters missing at the end: first indices 0 and 2 with counts 2 and 3 total 5, but
    // without the second the sum is 2.
    return total == totalValueCount_;
}

YAudioPlugin::AutomationAdapter& YAudioPlugin::GetAutomationAdapter(int32_t index)
{
    int32_t valueIndex = 0;
    AutomationAdapter* adapter = FindAutomationAdapter(index, valueIndex);
    if (!adapter)
        YThrowTranslated("Undefined automation adapter.");
    return *adapter;
}

// The arguments are swapped because the sort asks whether a comes before b, which is the same as b
// belonging after a.
void YAudioPlugin::SortAutomationAdapters()
{
    // Stable: adapters of equal rank keep the order they were created in.
    std::stable_sort(adapters_.begin(), adapters_.end(),
                     [](const YAutomationAdapterEntry& a, const YAutomationAdapterEntry& b)
                     { return BelongsAfter(*b, *a); });
}

void YAudioPlugin::BuildAutomationMap()
{
    automationMapBuilt_ = true;
    // The list is complete here: it keeps no room its growth left.
    adapters_.shrink_to_fit();
    if (applyMinimumOrder_)
    {
        // Keys below the minimum are raised before sorting: with minimum 10, keys 3, 7, 12 become
        // 10, 10, 12, and the first two keep their list order.
        if (minimumAutomationOrder_ > 0)
            for (const auto& adapter : adapters_)
                if (adapter->GetOrderKey() < minimumAutomationOrder_)
                    adapter->SetOrderKey(minimumAutomationOrder_);
        SortAutomationAdapters();
    }

    // Counts 2, 1 and a temporary 4 give first indices 0, 2, 3, a total of 7 and 3 published.
    int32_t total = 0;
    int32_t published = 0;
    // Refreshes queued under the old numbering are dropped at delivery.
    mapGeneration_.fetch_add(1, std::memory_order_relaxed);
    for (size_t position = 0; position < adapters_.size(); ++position)
    {
        AutomationAdapter* adapter = adapters_[position].get();
        adapter->SetListPosition(int32_t(position));
        adapter->ClearRefreshQueued();
        adapter->SetFirstIndex(total);
        total += adapter->GetValueCount();
        if (!adapter->IsTemporary())
            published += adapter->GetValueCount();
    }
    totalValueCount_ = total;
    publishedValueCount_ = published;

    // Comes last because it takes the numbered list and the final total.
    ramps_.Build(adapters_, total);
}

void YAudioPlugin::ClearDerivedIdentifiers() noexcept
{
    identifiers_.reset();
    identifierIndex_.Clear(true);
    identifierIndexBuilt_ = false;
    normalizedIdentifierIndex_.Clear(true);
    normalizedIdentifierIndexBuilt_ = false;
}

void YAudioPlugin::DestroyTemporaryAutomationAdapters()
{
    YGuardedVoid("YAudioPlugin::DestroyTemporaryAutomationAdapters",
                 [&]
                 {
                     ramps_.Clear();
                     mapGeneration_.fetch_add(1, std::memory_order_relaxed);
                     ClearDerivedIdentifiers();
                     // Runs backwards so that an erase never shifts an entry still to be visited.
                     for (size_t i = adapters_.size(); i > 0; --i)
                         if (adapters_[i - 1]->IsTemporary())
                             adapters_.erase(adapters_.begin() + std::ptrdiff_t(i - 1));
                     adapters_.shrink_to_fit();
                 });
}

void YAudioPlugin::DestroyAutomationAdapters()
{
    ramps_.Clear();
    mapGeneration_.fetch_add(1, std::memory_order_relaxed);
    ClearDerivedIdentifiers();
    // Destroys the adapters one at a time, last to first.
    while (!adapters_.empty())
        adapters_.pop_back();
    totalValueCount_ = 0;
    publishedValueCount_ = 0;
}

void YAudioPlugin::SendAutomation(int32_t index, double value)
{
    if (IsAutomationSuspended() || index < 0 || index >= totalValueCount_)
        return;
    // Hosts take edits on their UI thread only: a block's change reaches the
    // host there, in order with the block's other changes.
    if (YBlockScope::IsInsideBlock())
    {
        PostNotification(YPluginNotification::HostEdit(index, value));
        return;
    }
    if (YAudioPluginAdapter* adapter = pluginAdapter_)
        adapter->SendAutomation(index, value);
}

void YAudioPlugin::BeginEditorAutomation(int32_t index)
{
    if (IsAutomationSuspended() || index < 0 || index >= publishedValueCount_)
        return;
    if (YAudioPluginAdapter* adapter = pluginAdapter_)
        adapter->BeginAutomationGesture(index);
}

void YAudioPlugin::EndEditorAutomation(int32_t index)
{
    // Unlike the begin call, this ignores suspension, so a gesture opened before it can still be
    // closed.
    if (index < 0 || index >= totalValueCount_)
        return;
    if (YAudioPluginAdapter* adapter = pluginAdapter_)
        adapter->EndAutomationGesture(index);
}

void YAudioPlugin::SendAllAutomation()
{
    if (YAudioPluginAdapter* adapter = pluginAdapter_)
        adapter->SendAllAutomation();
}

void YAudioPlugin::SuspendAutomation() noexcept
{
    // Suspensions nest: each needs its own ResumeAutomation.
    automationSuspension_.fetch_add(1, std::memory_order_relaxed);
}

void YAudioPlugin::ResumeAutomation() noexcept
{
    int32_t current = automationSuspension_.load(std::memory_order_relaxed);
    // Never drops below zero: if two threads resume at count 1, one stores 0 and the other's
    // failed exchange reloads 0 and stops.
    while (current > 0 && !automationSuspension_.compare_exchange_weak(current, current - 1, std::memory_order_relaxed))
    {
    }
}
