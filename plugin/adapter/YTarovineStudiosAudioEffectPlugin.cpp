#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"

#include "framework/core/YException.h"
#include "framework/platform/YStoreContext.h"

YTarovineStudiosAudioEffectPlugin::YTarovineStudiosAudioEffectPlugin(YAdapterFactory& factory)
    : YAudioEffectPluginToAudioPluginAdapter(factory)
{
    SetAttributeInteger(defaultSettings_, "ColorScheme", 5);
    SetAttributeInteger(defaultSettings_, "SetDefaultColors", 1);

    SetSampleAccurateEvents(false);
    SetMaxChannelsPerBus(2);
    SetMinimumChannelCount(2);
    MeterSelection& meters = GetMeterSelection();
    meters.stereoWidth = true;
    meters.stereoWidthOption = true;
    SetMeterChannelLimit(8);
    SetMinimumAutomationOrder(0);

    CreateMultiParameters(kMultiParameterCount);
    CreateModulators(kModulatorCount);
    CreateControllerItems(kControllerItemCount);
    CreateNoteControllerItems(kNoteControllerItemCount);
}

void YTarovineStudiosAudioEffectPlugin::Initialize(const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                                                   const YPluginEditorSize& editorMinimumSize) noexcept
{
    YAudioEffectPluginToAudioPluginAdapter::Initialize(identity, interfaceFunction, editorMinimumSize);
    YGuardedVoid("YTarovineStudiosAudioEffectPlugin::Initialize",
                 [&]
                 {
                     currentSlot_ = 0;
                     requestedSlot_ = 0;
                     previousSlot_ = -1;
                     // Without an effect there are no settings to keep.
                     if (!IsInitialized())
                         return;
                     YXMLItem& slotA = slots_[0];
                     StoreSettings(YStoreContext{true, &slotA});
                     furtherSettings_.Assign(slotA);
                 });
}
