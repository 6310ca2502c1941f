// The parameter objects of a modulator's signal generator and envelope ADSR.
#include "plugin/adapter/ParameterADSR.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// The shape's first object and the envelope object share key 5, while the other three shape
// objects sort under 78.
constexpr int32_t kShapeOrderKey = 5;
constexpr int32_t kFurtherShapeOrderKey = 78;
constexpr int32_t kEnvelopeOrderKey = 5;

// The index is zero-based and the shown number one-based, so modulator 0 gives "LFO 1", the same
// numbering CreateModulatorParameters uses for the records' group.
YString ModulatorPrefix(int32_t modulator)
{
    YString prefix("LFO ");
    prefix.Append(YString::FromInteger(modulator + 1));
    return prefix;
}
} // namespace

// Makes four parameter objects over the one generator and gives each to AddAutomationAdapter. The
// returned pointers own nothing; the caller uses them to connect the change event, the modulator
// and the host values.
std::array<ParameterSpecialBaseCustomSignalGenerator*, 4>
Adapter::CreateModulatorShapeParameters(int32_t modulator, YSignalGenerator& generator,
                                        YSignalGeneratorEditor* const* editorSlot)
{
    using Base = ParameterSpecialBaseCustomSignalGenerator;
    const YString name("Shape");
    std::array<std::unique_ptr<Base>, 4> made = {
        std::make_unique<ParameterSignalGeneratorT<Base>>(*this, generator, editorSlot, name, 4),
        std::make_unique<ParameterSignalGeneratorStepSequencerT<Base>>(*this, generator, editorSlot, name, 32),
        std::make_unique<ParameterSignalGeneratorStepSequencerTypesT<Base>>(*this, generator, editorSlot, name, 32),
        std::make_unique<ParameterSignalGeneratorTransformationsT<Base>>(*this, generator, editorSlot, name, 4),
    };
    std::array<Base*, 4> objects{};
    for (size_t k = 0; k < made.size(); ++k)
    {
        // The plain pointer has to be taken here, because the move at the end of this pass leaves
        // made[k] empty.
        objects[k] = made[k].get();
        made[k]->SetPrefix(ModulatorPrefix(modulator));
        made[k]->SetOrderKey(k == 0 ? kShapeOrderKey : kFurtherShapeOrderKey);
        made[k]->Signals().SetTagIndex(modulator);
        AddAutomationAdapter(std::move(made[k]));
    }
    return objects;
}

// Makes one object for the whole ADSR. The reference is taken before the pointer is moved into
// AddAutomationAdapter, and the caller finishes the wiring through it.
ParameterSpecialBaseCustomADSR& Adapter::CreateModulatorEnvelopeParameter(int32_t modulator, YADSR& adsr,
                                                                          YADSREditor* const* editorSlot)
{
    auto made = std::make_unique<ParameterADSRT<ParameterSpecialBaseCustomADSR>>(*this, adsr, editorSlot,
                                                                                 YString("Envelope"), 11);
    ParameterSpecialBaseCustomADSR& object = *made;
    made->SetPrefix(ModulatorPrefix(modulator));
    made->SetOrderKey(kEnvelopeOrderKey);
    made->Signals().SetTagIndex(modulator);
    AddAutomationAdapter(std::move(made));
    return object;
}
