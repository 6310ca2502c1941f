// The signal generator's settings element: only the current mode's settings
// are written and read.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YDspMath.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSettingsPresetManager.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/dsp/YSignalGeneratorBuffers.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{

// Only a load is limited; a save writes the live setting as it stands and does not change it. A
// value of 1.4 with the range 0..1 becomes 1.
void ClampOnLoad(const YStoreContext& context, double& value, double minimum, double maximum)
{
    if (context.IsLoading())
        value = std::clamp(value, minimum, maximum);
}

// The child to exchange with: created when storing; when loading the child,
// or null when there is none.
YXMLItem* Child(const YStoreContext& context, const char* name)
{
    return context.IsStoring() ? context.item->GetOrCreateSubItem(name) : context.item->FindSubItem(name);
}

// A child whose settings are replaced as a whole: emptied before storing.
YXMLItem* FreshChild(const YStoreContext& context, const char* name)
{
    YXMLItem* child = Child(context, name);
    // Without the clearing, attributes from an earlier save that are not written again would be
    // read back by the next load. A load must not clear, since the child holds the data about to
    // be read.
    if (child && context.IsStoring())
        child->Clear();
    return child;
}

// An envelope child: a missing one leaves the envelope as it was.
void ExchangeFreshEnvelope(const YStoreContext& context, const char* name, YEnvelope& envelope)
{
    if (YXMLItem* child = FreshChild(context, name))
        envelope.Store(YStoreContext{context.store, child});
}

// Packed floats in a child of that name (storing only).
void StorePacked(const YStoreContext& context, const char* name, const float* values, int32_t count)
{
    if (YXMLItem* child = Child(context, name))
        SetPackedFloats(*child, values, count);
}

// Packed floats in a child of that name; on load an unreadable or missing
// block leaves the values as they were. False when the child is missing.
bool ExchangePacked(const YStoreContext& context, const char* name, float* values, int32_t count)
{
    YXMLItem* child = Child(context, name);
    // Only a missing child gives false. An unreadable block still gives true, so a caller that
    // tries another form on false does so only when the block is absent.
    if (!child)
        return false;
    if (context.IsStoring())
        SetPackedFloats(*child, values, count);
    else
        GetPackedFloats(*child, values, count);
    return true;
}

// Loaded numbers that are not finite become 0; then into minimum..maximum.
void SanitizeLoaded(float* values, int32_t count, float minimum, float maximum)
{
    // The finite test comes first because clamp would hand back NaN unchanged. With 0..1, a loaded
    // 1.7 becomes 1, -0.2 becomes 0, and infinity becomes 0, not 1.
    for (int32_t i = 0; i < count; ++i)
        values[i] = std::isfinite(values[i]) ? std::clamp(values[i], minimum, maximum) : 0.0f;
}

// The analysed harmonics, taken only when both blocks hold exactly count
// values; otherwise they stay and false says they are unknown.
bool LoadSampleHarmonics(const YXMLItem& item, YSampleHarmonics& harmonics, int32_t count)
{
    // Both blocks are read into local arrays first, so that a failure in the second cannot leave
    // new magnitudes beside old phases. count must not exceed kMaxHarmonics; the caller passes
    // Count, which StoreHarmonics has already limited.
    float readMagnitudes[YSignalGenerator::kMaxHarmonics];
    float readPhases[YSignalGenerator::kMaxHarmonics];
    const YXMLItem* magnitudeBlock = item.FindSubItem("SampleMagnitudes");
    const YXMLItem* phaseBlock = item.FindSubItem("SamplePhases");
    if (!magnitudeBlock || !phaseBlock || !GetExactPackedFloats(*magnitudeBlock, readMagnitudes, count) ||
        !GetExactPackedFloats(*phaseBlock, readPhases, count))
        return false;
    float* magnitudes = harmonics.WritableMagnitudes();
    float* phases = harmonics.WritablePhases();
    std::copy_n(readMagnitudes, count, magnitudes);
    std::copy_n(readPhases, count, phases);
    SanitizeLoaded(magnitudes, YSignalGenerator::kMaxHarmonics, 0.0f, 1.0f);
    SanitizeLoaded(phases, YSignalGenerator::kMaxHarmonics, -1e6f, 1e6f);
    return true;
}

void ExchangeSeed(const YStoreContext& context, uint64_t& seed)
{
    if (context.IsStoring())
    {
        context.item->SetAttribute("Seed", YString::FromUnsigned(seed));
        return;
    }
    YString text;
    if (FindAttributeText(*context.item, "Seed", text))
        seed = uint64_t(YString::ToInteger(text)); // read modulo 2^64, as written
}
} // namespace

// A save writes one attribute per value on the item itself. A load also accepts a sub-item of the
// same name with the number in its "value" attribute, and prefers it when both exist. values must
// hold at least count entries.
void StoreFloatArray(const YStoreContext& context, float* values, int32_t count, const char* key, int32_t firstIndex)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString name = IndexedKey(key, firstIndex + i);
        if (context.IsLoading())
            if (YXMLItem* child = context.item->FindSubItem(name))
            {
                ExchangeFloat(YStoreContext{false, child}, "value", values[i], 0.0f, kAlways, kDefault);
                continue;
            }
        ExchangeFloat(context, name, values[i], 0.0f, kAlways, kDefault);
    }
}

// Works like StoreFloatArray, but passes each byte through an int32_t for ExchangeInteger and
// narrows it back after a load. A value equal to defaultValue is not written, so saving and
// loading must use the same default.
void StoreByteArray(const YStoreContext& context, uint8_t* values, int32_t count, const char* key, int32_t firstIndex,
                    uint8_t defaultValue)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString name = IndexedKey(key, firstIndex + i);
        int32_t value = values[i];
        if (context.IsLoading())
            if (YXMLItem* child = context.item->FindSubItem(name))
            {
                ExchangeInteger(YStoreContext{false, child}, "value", value, defaultValue, kUnlessDefault, kDefault);
                values[i] = uint8_t(value);
                continue;
            }
        ExchangeInteger(context, name, value, defaultValue, kUnlessDefault, kDefault);
        if (context.IsLoading())
            values[i] = uint8_t(value); // a save leaves the settings untouched (blocks may read them)
    }
}

bool YSignalGenerator::SaveSettings(YXMLItem& element)
{
    Store(YStoreContext{true, &element});
    return true;
}

void YSignalGenerator::LoadSettings(YXMLItem& element)
{
    // Held across the whole load so that no other holder of the lock sees new settings with the
    // old table. Store and StoreNormalSettings take the same lock again on this thread, so it has
    // to be recursive.
    LockGuard guard(*lockInUse_);
    // A load in a mode other than Harmonics does not read the path, so without this the old one
    // would survive it.
    SampleFilePath.Clear();
    Store(YStoreContext{false, &element});
    // The sample and period held so far belong to the settings before the load, so they are
    // dropped before UpdateTable runs on the new ones.
    SourceSample.Clear();
    AnalyzedPeriod.Clear();
    UpdateTable();
}

// One sequence of exchanges serves saving and loading, with context.store choosing the direction,
// so both use the same keys and defaults.
void YSignalGenerator::Store(const YStoreContext& context)
{
    LockGuard guard(*lockInUse_);
    // Mode goes first because it picks the branch below: on a load, the mode just read decides
    // which group of settings follows, and the other group is not read.
    int32_t mode = int32_t(Mode);
    ExchangeName(context, "Mode", mode, GetEnumNameTable<kSignalGeneratorModeNames>(), 0, kAlways, 0, kDefault);
    Mode = YSignalGeneratorMode(mode);
    ExchangeFlag(context, "Normalize", Normalize, true, kAlways, kDefault);

    if (Mode == YSignalGeneratorMode::Harmonics)
    {
        // When loading without a Harmonics child, the exchanges read from this empty item, so each
        // setting counts as missing and no null pointer is followed.
        YXMLItem empty("Harmonics");
        YXMLItem* child = Child(context, "Harmonics");
        const YStoreContext harmonics{context.store, child ? child : &empty};
        StoreHarmonics(harmonics);
        StoreHarmonicsGenerator(harmonics);
    }
    else
        StoreNormalSettings(context);

    if (presetManager_)
        presetManager_->StoreCurrentPresetID(context);
}

void YSignalGenerator::StoreNormalSettings(const YStoreContext& context)
{
    LockGuard guard(*lockInUse_);
    ExchangeDouble(context, "value", Shape, 5.0, kAlways, kKeep);
    ExchangeDouble(context, "Smoothness", Smoothness, 0.0, kAlways, kKeep);
    ClampOnLoad(context, Smoothness, 0.0, 1.0);
    ExchangeDouble(context, "EnvelopeDepth", EnvelopeDepth, 0.0, kAlways, kDefault);
    ClampOnLoad(context, EnvelopeDepth, 0.0, 1.0);
    ExchangeFreshEnvelope(context, "Envelope", CustomEnvelope);
    YXMLItem emptySteps("Step");
    // Emptied before a save because StoreSteps leaves out later steps that have their initial
    // value; an old attribute for such a step would otherwise come back on the next load.
    YXMLItem* steps = FreshChild(context, "Step");
    StoreSteps(YStoreContext{context.store, steps ? steps : &emptySteps});
    YXMLItem emptyOperations("Operations");
    YXMLItem* operations = Child(context, "Operations");
    StoreTransformations(YStoreContext{context.store, operations ? operations : &emptyOperations});
    StoreCustomSample(context);
}

void YSignalGenerator::StoreSteps(const YStoreContext& context)
{
    ExchangeInteger(context, "StepItemCount", StepItemCount, 8, kAlways, kKeep);
    // Limited on a save as well, because the count bounds the loops over StepValues below: a
    // loaded 0 becomes 1, and a count above kMaxSteps becomes kMaxSteps.
    StepItemCount = std::clamp(StepItemCount, 1, kMaxSteps);
    ExchangeDouble(context, "StepDepth", StepDepth, 0.0, kAlways, kKeep);
    ClampOnLoad(context, StepDepth, 0.0, 1.0);
    ExchangeFlag(context, "StepBaseLowest", StepBaseLowest, true, kUnlessDefault, kDefault);
    ExchangeInteger(context, "StepQuantization", StepQuantization, 1, kUnlessDefault, kDefault);
    StepQuantization = std::max(StepQuantization, 1);
    StoreFloatArray(context, StepValues, StepItemCount, "Item", 0);
    // The steps beyond the count keep what a host or the editor gave them:
    // each is written when away from its value in a new generator.
    for (int32_t i = StepItemCount; i < kMaxSteps; ++i)
        ExchangeFloat(context, IndexedKey("Item", i), StepValues[i], InitialStepValue(i), kUnlessDefault, kDefault);
    if (context.IsLoading())
        SanitizeLoaded(StepValues, kMaxSteps, -1.0f, 1.0f);
    // Types are exchanged for all kMaxSteps steps, whatever the count; type 0 is the default and
    // leaves no attribute.
    StoreByteArray(context, StepTypes, kMaxSteps, "Types", 0, 0);
}

void YSignalGenerator::StoreCustomSample(const YStoreContext& context)
{
    constexpr const char* kName = "CustomSample";
    if (context.IsStoring())
    {
        // Old blocks go first, so a sample that is gone or has a depth of 1e-8 or less leaves none
        // behind for a later load to find.
        context.item->RemoveSubItems(kName);
        if (customSamplePresent_ && CustomSampleDepth > 1e-8)
        {
            YXMLItem* child = context.item->AddSubItem(kName);
            SetAttributeDouble(*child, "Depth", CustomSampleDepth);
            SetPackedFloats(*child, buffers_->customSample, kTableSize);
        }
        return;
    }
    // The load starts from no sample with depth 0, and presence is set only at the very end. A
    // missing child, or a block without exactly kTableSize values, therefore leaves the sample
    // off.
    customSamplePresent_ = false;
    CustomSampleDepth = 0.0;
    YXMLItem* child = context.item->FindSubItem(kName);
    if (!child)
        return;
    MakeBuffers();
    if (!GetExactPackedFloats(*child, buffers_->customSample, kTableSize))
        return;
    SanitizeLoaded(buffers_->customSample, kTableSize, -1.0f, 1.0f); // stored normalised
    ExchangeDouble(YStoreContext{false, child}, "Depth", CustomSampleDepth, 0.0, kAlways, kDefault);
    CustomSampleDepth = std::clamp(CustomSampleDepth, 0.0, 1.0);
    customSamplePresent_ = true;
}

void YSignalGenerator::StoreTransformations(const YStoreContext& context)
{
    for (auto [key, value] : {std::pair{"Phase", &Phase}, std::pair{"Skew", &Skew}, std::pair{"FullSkew", &FullSkew},
                              std::pair{"Halve", &Halve}})
    {
        ExchangeDouble(context, key, *value, 0.0, kUnlessDefault, kDefault);
        ClampOnLoad(context, *value, -1.0, 1.0);
    }
    ExchangeFlag(context, "TransformEnable", TransformEnable, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "AmplitudeTransformEnable", AmplitudeTransformEnable, false, kUnlessDefault, kDefault);
    for (int32_t h = 0; h < kAddedHarmonics; ++h)
    {
        // Index 0 is stored as harmonic 2, because the first harmonic has its own setting,
        // Fundamental. With h = 3 the keys carry the number 5.
        ExchangeDouble(context, IndexedKey("Harmonic", h + 2), AddedHarmonic[h], 0.0, kUnlessDefault, kDefault);
        ClampOnLoad(context, AddedHarmonic[h], -1.0, 1.0);
        ExchangeDouble(context, IndexedKey("HarmonicPhase", h + 2), AddedHarmonicPhase[h], 0.0, kUnlessDefault,
                       kDefault);
    }
    ExchangeDouble(context, "Fundamental", Fundamental, 1.0, kUnlessDefault, kDefault);
    ClampOnLoad(context, Fundamental, -1.0, 1.0);
    ExchangeFreshEnvelope(context, "Transform", Transform);
    ExchangeFreshEnvelope(context, "AmplitudeTransform", AmplitudeTransform);
}

void YSignalGenerator::StoreHarmonics(const YStoreContext& context)
{
    ExchangeInteger(context, "Count", Count, 32, kAlways, kKeep);
    // Limited in both directions before it serves as the block length and the loop bound. A count
    // of 0 is allowed.
    Count = std::clamp(Count, 0, kMaxHarmonics);
    // A save creates the child, so the fallback is reached only by a load whose element has no
    // Magnitudes child. If the block is there but unreadable, the old magnitudes stay and the
    // phases are still tried.
    if (!ExchangePacked(context, "Magnitudes", Magnitudes, Count))
    {
        // The older form: one attribute per value.
        for (int32_t i = 0; i < Count; ++i)
        {
            ExchangeFloat(context, IndexedKey("X", i), Magnitudes[i], 0.0f, kAlways, kKeep);
            ExchangeFloat(context, IndexedKey("Y", i), Phases[i], 0.0f, kAlways, kKeep);
        }
    }
    else
        ExchangePacked(context, "Phases", Phases, Count);
    if (context.IsLoading())
    {
        SanitizeLoaded(Magnitudes, kMaxHarmonics, 0.0f, 1.0f);
        SanitizeLoaded(Phases, kMaxHarmonics, -1e6f, 1e6f);
    }
}

// Needs StoreHarmonics to have run first, because the analysed blocks below are written and read
// with its Count.
void YSignalGenerator::StoreHarmonicsGenerator(const YStoreContext& context)
{
    ExchangeDouble(context, "Harmonicity", Harmonicity, 0.5, kAlways, kKeep);
    ClampOnLoad(context, Harmonicity, -1.0, 1.0);
    ExchangeDouble(context, "Slope", Slope, -0.5, kAlways, kKeep);
    ClampOnLoad(context, Slope, -1.0, 1.0);
    ExchangeDouble(context, "Fullness", Fullness, 0.5, kAlways, kKeep);
    ClampOnLoad(context, Fullness, 0.0, 1.0);
    ExchangeDouble(context, "FundamentalMinimum", FundamentalMinimum, 0.75, kAlways, kKeep);
    ClampOnLoad(context, FundamentalMinimum, 0.0, 1.0);
    ExchangeSeed(context, Seed);
    ExchangeDouble(context, "SampleRatio", SampleRatio, 1.0, kAlways, kKeep);
    ClampOnLoad(context, SampleRatio, 0.0, 1.0);
    ExchangeDouble(context, "SamplePosition", SamplePosition, 0.2, kAlways, kKeep);
    ClampOnLoad(context, SamplePosition, 0.0, 1.0);
    ExchangeDouble(context, "SampleAveraging", SampleAveraging, 1.0, kUnlessDefault, kDefault);
    int32_t detection = int32_t(DetectionMode);
    ExchangeName(context, "DetectionMode", detection, GetEnumNameTable<kHarmonicDetectionModeNames>(), 2, kAlways, 2,
                 kKeep);
    DetectionMode = YHarmonicDetectionMode(detection);

    if (context.IsStoring())
        context.item->SetAttribute("SampleFilePath", SampleFilePath);
    else
        SampleFilePath = context.item->GetAttributeWithDefault("SampleFilePath", YString());
    ExchangeFlag(context, "SampleAvailable", SampleAvailable, false, kUnlessDefault, kDefault);
    // A save with a sample writes both blocks; a save without one removes those an earlier save
    // left, since the Harmonics child is reused without being emptied. A load looks for the blocks
    // only when the flag is set.
    if (SampleAvailable && context.IsStoring())
    {
        StorePacked(context, "SampleMagnitudes", SampleHarmonics.Magnitudes(), Count);
        StorePacked(context, "SamplePhases", SampleHarmonics.Phases(), Count);
    }
    else if (SampleAvailable)
        SampleAvailable = LoadSampleHarmonics(*context.item, SampleHarmonics, Count);
    else if (context.IsStoring())
    {
        context.item->RemoveSubItems("SampleMagnitudes");
        context.item->RemoveSubItems("SamplePhases");
    }

    // Sharpen is kept out of the loop below because its range reaches down to -1, while those four
    // settings start at 0.
    ExchangeDouble(context, "PostProcess.Sharpen", Sharpen, 0.0, kUnlessDefault, kDefault);
    ClampOnLoad(context, Sharpen, -1.0, 1.0);
    for (auto [key, value] :
         {std::pair{"PostProcess.Noise", &Noise}, std::pair{"PostProcess.Clean", &Clean},
          std::pair{"PostProcess.Compress", &Compress}, std::pair{"PostProcess.Harmonize", &Harmonize}})
    {
        ExchangeDouble(context, key, *value, 0.0, kUnlessDefault, kDefault);
        ClampOnLoad(context, *value, 0.0, 1.0);
    }
}

bool YSignalGenerator::StoreAsNewPreset(YXMLItem& element)
{
    // The name is asked for first, so without a preset manager, or when the prompt returns false,
    // nothing is stored.
    if (!presetManager_ || !presetManager_->PromptNewPresetName(element))
        return false;
    Store(YStoreContext{true, &element});
    return true;
}
