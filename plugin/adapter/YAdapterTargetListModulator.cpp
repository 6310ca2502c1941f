/*
 * Moves a modulator's target list to and from the settings document, and resets or validates it.
 * Each of these steps holds ModulatorTargetListLock and returns without touching the list if the
 * lock is not held. The first target is reused rather than removed: a load with three Parameter
 * children fills it from the first child and adds two more.
 */
#include "plugin/adapter/YAdapterTargetListModulator.h"

#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YModulationLocks.h"
#include "plugin/core/YSettingsAccess.h"

void YAdapterTargetListModulator::StoreSettings(const YStoreContext& context, YAudioPlugin& plugin)
{
    YTargetListAccess lock(nullptr, ModulatorTargetListLock());
    if (!lock.IsHeld())
        return;
    YXMLItem& item = *context.item;
    if (context.IsStoring())
    {
        for (int32_t i = 0; i < targets_.GetCount(); ++i)
            StoreTargetAssignment(targets_[i], YStoreContext{true, item.AddSubItem("Parameter")}, plugin);
        return;
    }
    targets_.KeepFirst();
    bool first = true;
    for (const YXMLItem* child : item.SubItems())
        if (child->GetName().Equals("Parameter"))
        {
            YParameterTarget& target = first ? targets_.First() : targets_.Add();
            first = false;
            StoreTargetAssignment(target, YStoreContext{false, const_cast<YXMLItem*>(child)}, plugin);
        }
}

void YAdapterTargetListModulator::ResetSettings()
{
    YTargetListAccess lock(nullptr, ModulatorTargetListLock());
    if (!lock.IsHeld())
        return;
    targets_.KeepFirst();
    // The copy comes before the switch, since copying a new target afterwards could overwrite
    // enabled.
    targets_.First().CopyFrom(YParameterTarget());
    targets_.First().enabled = false;
}

void YAdapterTargetListModulator::ValidateTargets(YAudioPlugin& plugin)
{
    YTargetListAccess lock(nullptr, ModulatorTargetListLock());
    if (!lock.IsHeld())
        return;
    targets_.Validate(plugin);
}
