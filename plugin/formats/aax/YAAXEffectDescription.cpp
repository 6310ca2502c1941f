/*
 * Tells an AAX host what the plug-in offers. GetEffectDescriptions makes a temporary plug-in, and
 * DescribeAAXEffect fills one effect with names, creation routines and the component that
 * DescribeComponent builds from the plug-in's buses and MIDI abilities. The field constants come
 * from YAudioPluginAAXAdapter, whose EffectInit and ResetFieldData use the bypass port and the
 * private field again, so both sides must change together.
 */
#include <cstdio>
#include <memory>

#include "framework/core/YException.h"
#include "plugin/formats/aax/YAAXGUI.h"
#include "plugin/formats/aax/YAudioPluginAAXAdapter.h"
#include "plugin/formats/shared/YPluginCreation.h"

namespace
{
constexpr AAX_CTypeID kMaker = AAX_FourCC("Tarv");
constexpr AAX_CTypeID kProduct = AAX_FourCC("Vbra");
constexpr AAX_CTypeID kSecondTypeBase = AAX_FourCC("Torv");
// The only layouts offered: up to two channels in and out.
constexpr int32_t kMaxConfigurationChannels = 2;

// Maps a channel count to a stem format whose low 16 bits hold that count, such as 6 to
// 0x00060006. Zero, negative counts and counts above 8 give the first entry. The adapter's
// StemChannels turns each of these values back into its count.
int32_t StemOf(int32_t channels) noexcept
{
    static constexpr int32_t kStems[] = {int32_t(0xFF9C0000), 0x00000001, 0x00010002, 0x00020003, 0x00040004,
                                         0x00050005,          0x00060006, 0x000B0007, 0x000C0008};
    return channels >= 0 && channels <= 8 ? kStems[channels] : int32_t(0xFF9C0000);
}

void DescribeComponent(AAX_IEffectDescriptor& effect, YAudioPlugin& plugin, int32_t inputs, int32_t outputs,
                       int32_t configuration)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (!component)
        return;
    const int32_t inputBuses = plugin.GetInputBusCount();
    const int32_t outputBuses = plugin.GetOutputBusCount();
    using Adapter = YAudioPluginAAXAdapter;
    component->AddAudioIn(Adapter::kInputField);
    if (inputBuses >= 2)
        component->AddSideChainIn(Adapter::kSideChainField);
    component->AddAudioOut(Adapter::kOutputField);
    // Bus 1 is the main output added above, so numbering starts at 2: three output buses give
    // two-channel stems named Output 02 and Output 03.
    for (int32_t bus = 2; bus <= outputBuses; ++bus)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Output %02d", int(bus));
        component->AddAuxOutputStem(0, 0x00010002, name);
    }
    component->AddAudioBufferLength(Adapter::kFramesField);
    component->AddDataInPort(Adapter::kBypassPortField, 4, AAX_eDataInPortType_Buffered);
    // Eight bytes, room for the 64-bit adapter pointer that ResetFieldData writes.
    component->AddPrivateData(Adapter::kPrivateField, 8, 0);
    if (plugin.AcceptsMIDIInput())
        component->AddMIDINode(Adapter::kMIDIInputField, AAX_eMIDINodeType_LocalInput, "Solvimbra", 0xFFFF);
    if (plugin.SendsMIDI())
        component->AddMIDINode(Adapter::kMIDIOutputField, AAX_eMIDINodeType_LocalOutput, "Solvimbra Out", 0xFFFF);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties)
    {
        properties->AddProperty(AAX_eProperty_ManufacturerID, AAX_CPropertyValue(kMaker));
        properties->AddProperty(AAX_eProperty_ProductID, AAX_CPropertyValue(kProduct));
        properties->AddProperty(AAX_eProperty_CanBypass, 1);
        properties->AddProperty(AAX_eProperty_InputStemFormat, StemOf(inputs));
        properties->AddProperty(AAX_eProperty_OutputStemFormat, StemOf(outputs));
        properties->AddProperty(AAX_eProperty_PlugInID_Native, AAX_CPropertyValue(kMaker + configuration));
        properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite, AAX_CPropertyValue(kSecondTypeBase + configuration));
        properties->AddProperty(AAX_eProperty_Constraint_MultiMonoSupport, 1);
    }
    // The cast silences the compiler's signature check, so ProcessCallback must keep the
    // parameters AAX_CProcessProc expects.
    component->AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(&YAudioPluginAAXAdapter::ProcessCallback),
                                     properties);
    effect.AddComponent(component);
}

} // namespace

void DescribeAAXEffect(AAX_IEffectDescriptor& effect, YAudioPlugin& plugin)
{
    effect.AddName("Solvimbra AAX (UI)");
    effect.AddName("Solvimbra (UI)");
    effect.AddName("Solvimbra");
    effect.AddCategory(AAX_ePlugInCategory_SoundField);
    // Both routines pass as untyped pointers; the ID beside each alone tells the host how to call
    // it.
    effect.AddProcPtr(reinterpret_cast<void*>(&YAudioPluginAAXAdapter::Create), kAAX_ProcPtrID_Create_EffectParameters);
    effect.AddProcPtr(reinterpret_cast<void*>(&YAAXGUI::Create), kAAX_ProcPtrID_Create_EffectGUI);
    // Counts each pair the loops visit, also those the test rejects: 1 in and 1 out is 0, 1 in and
    // 2 out is 1, 2 in and 2 out is 2. Only the last passes, so its type IDs are the bases plus 2.
    // Other loop limits or another order can shift these IDs, by which saved sessions find the
    // plug-in.
    int32_t configuration = 0;
    for (int32_t outputs = 1; outputs <= kMaxConfigurationChannels; ++outputs)
        for (int32_t inputs = 1; inputs <= outputs; ++inputs, ++configuration)
            if (inputs >= 2 && outputs >= 2)
                DescribeComponent(effect, plugin, inputs, outputs, configuration);
}

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    return YGuarded("AAX::GetEffectDescriptions", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [collection]
                    {
                        if (!collection || !YAdapterInstances::Add())
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        // Counted while describing, so the module lives as long as the description needs it.
                        struct Uncount
                        {
                            // Declared before the plug-in below and so destroyed after it: the
                            // count drops only once the temporary plug-in is gone, on the early
                            // return too.
                            ~Uncount() { YAdapterInstances::Remove(); }
                        } uncount;
                        AAX_IEffectDescriptor* effect = collection->NewDescriptor();
                        if (!effect)
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        // A whole plug-in, made for the description only: its layout decides the component.
                        const std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin = CreatePluginInstance();
                        DescribeAAXEffect(*effect, *plugin);
                        collection->AddEffect("Solvimbra", effect);
                        collection->SetManufacturerName("TarovineStudios");
                        collection->AddPackageName("Solvimbra");
                        collection->SetPackageVersion(uint32_t(GetPluginProduct().version));
                        return AAX_Result(AAX_SUCCESS);
                    });
}
