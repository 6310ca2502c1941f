/*
 * Holds settings for the time when a panel is absent (kept_) or has not yet taken a load
 * (loaded_). One mutex guards both copies and their flags, so saves and loads may come from a
 * different thread than the panel's updates.
 */
#include "gui/meters/YMetersSettingsKeeper.h"

#include "framework/platform/YStoreContext.h"

void YMetersSettingsKeeper::ExchangeKept(const YStoreContext& context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (context.IsStoring())
        context.item->Assign(kept_);
    else
    {
        kept_.Assign(*context.item);
        keptPending_ = true;
    }
}

bool YMetersSettingsKeeper::ExchangeLoaded(const YStoreContext& context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (context.IsLoading())
    {
        loaded_.Assign(*context.item);
        loadedPending_ = true;
        ++loadedGeneration_;
        return true;
    }
    // A load the panel has not taken yet is what a save must give back.
    if (loadedPending_)
    {
        context.item->Assign(loaded_);
        return true;
    }
    return false;
}

bool YMetersSettingsKeeper::TakeKept(YXMLItem& into)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool pending = keptPending_;
    // Only the flag is cleared; kept_ stays, so a later save without a panel can still return it.
    keptPending_ = false;
    if (pending)
        into.Assign(kept_);
    return pending;
}

void YMetersSettingsKeeper::KeepAtPanelEnd(const YXMLItem& panel)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A load the panel never took outlives it.
    kept_.Assign(loadedPending_ ? loaded_ : panel);
    loadedPending_ = false;
    keptPending_ = true;
}

// The load stays pending until LoadTaken confirms it.
std::optional<uint64_t> YMetersSettingsKeeper::TakeLoaded(YXMLItem& into)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loadedPending_)
        return std::nullopt;
    into.Assign(loaded_);
    return loadedGeneration_;
}

void YMetersSettingsKeeper::LoadTaken(uint64_t generation)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // If load 2 arrives while load 1 is being applied, LoadTaken(1) finds generation 2 and leaves
    // the newer load pending.
    if (loadedGeneration_ == generation)
        loadedPending_ = false;
}
