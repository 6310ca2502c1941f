/*
 * Carries the envelope settings between the object and an XML item, in either direction, with the
 * context telling which way. Loaded numbers are clamped to their ranges, and the envelope is
 * rebuilt by Update once all settings are in. CustomShape is exchanged early because it decides
 * which of the later settings take part. The random draw at the end changes nothing but the
 * tremolo.
 */
#include <algorithm>
#include <cmath>

#include "framework/core/YRandomState.h"
#include "framework/dsp/YADSR.h"
#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSettingsPresetManager.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr double kDefaultTremoloRate = 0.7781512503836436; // log10(6)

// The ranges the editors and parameters give; loaded values are kept inside.
constexpr double kLongestTime = 10.0;
// Both limits are log10 of a rate in Hz, so -2 to 2 spans 0.01 Hz to 100 Hz.
constexpr double kTremoloRateMinimum = -2.0;
constexpr double kTremoloRateMaximum = 2.0;

// The write rule comes before the default here, while ExchangeDouble takes the default first; swap
// them with care when moving a call from one to the other.
void ExchangeTime(const YStoreContext& context, const char* key, double& value, YWriteRule write, double defaultValue,
                  YMissingRule missing)
{
    ExchangeDouble(context, key, value, defaultValue, write, missing);
    if (context.IsLoading())
        value = std::clamp(value, 0.0, kLongestTime);
}

void ExchangeRange(const YStoreContext& context, const char* key, double& value, double minimum, double maximum)
{
    ExchangeDouble(context, key, value, 0.0, kAlways, kKeep);
    if (context.IsLoading())
        value = std::clamp(value, minimum, maximum);
}

// An envelope child, replaced as a whole when storing; a missing one leaves
// the envelope as it was.
void ExchangeEnvelope(const YStoreContext& context, const char* name, YEnvelope& envelope)
{
    // Loading only looks the child up, so reading a state adds no empty items to it.
    YXMLItem* child = context.IsStoring() ? context.item->GetOrCreateSubItem(name) : context.item->FindSubItem(name);
    if (!child)
        return;
    if (context.IsStoring())
        child->Clear();
    envelope.Store(YStoreContext{context.store, child});
}
} // namespace

void YADSR::Store(const YStoreContext& context)
{
    ExchangeTime(context, "Attack", Attack, kAlways, 0.0, kKeep);
    ExchangeTime(context, "Release", Release, kAlways, 0.0, kKeep);
    ExchangeFlag(context, "CustomShape", CustomShape, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "ImmediateRelease", ImmediateRelease, true, kUnlessDefault, kDefault);
    // When loading, this tests the value read just above, so the flag has to be exchanged first.
    // The settings of the branch not taken are neither written nor read and keep their present
    // values in the object.
    if (CustomShape)
    {
        ExchangeEnvelope(context, "EnvelopeAttack", EnvelopeAttack);
        ExchangeEnvelope(context, "EnvelopeRelease", EnvelopeRelease);
    }
    else
    {
        ExchangeTime(context, "Delay", Delay, kAlways, 0.0, kKeep);
        ExchangeTime(context, "Hold", Hold, kAlways, 0.0, kKeep);
        ExchangeTime(context, "Decay", Decay, kAlways, 0.0, kKeep);
        ExchangeRange(context, "AttackShape", AttackShape, -1.0, 1.0);
        ExchangeRange(context, "DecayShape", DecayShape, -1.0, 1.0);
        ExchangeRange(context, "ReleaseShape", ReleaseShape, -1.0, 1.0);
        ExchangeRange(context, "Sustain", Sustain, 0.0, 1.0);
        ExchangeRange(context, "Smoothing", Smoothing, 0.0, 1.0);
        // Exchanged without ExchangeRange because it is left out of the file at its default of
        // 1.0, whereas that helper writes unconditionally.
        ExchangeDouble(context, "HoldLevel", HoldLevel, 1.0, kUnlessDefault, kDefault);
        if (context.IsLoading())
            HoldLevel = std::clamp(HoldLevel, 0.0, 1.0);
    }
    ExchangeDouble(context, "Tremolo", Tremolo, 0.0, kUnlessDefault, kDefault);
    ExchangeDouble(context, "TremoloRate", TremoloRate, kDefaultTremoloRate, kUnlessDefault, kDefault);
    ExchangeTime(context, "TremoloFadeIn", TremoloFadeIn, kUnlessDefault, 0.0, kDefault);
    if (context.IsLoading())
    {
        Tremolo = std::clamp(Tremolo, 0.0, 1.0);
        TremoloRate = std::clamp(TremoloRate, kTremoloRateMinimum, kTremoloRateMaximum);
    }
    ExchangeFlag(context, "TremoloInDecayStage", TremoloInDecayStage, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "TremoloInReleaseStage", TremoloInReleaseStage, false, kUnlessDefault, kDefault);
    ExchangeFlag(context, "TremoloRandomPhase", TremoloRandomPhase, false, kUnlessDefault, kDefault);
    ExchangeName(context, "TempoSync", TempoSync, GetEnumNameTable<kSyncLengthNames>(), 0, kAlways, 0, kDefault);
    YXMLItem* shape = context.IsStoring() ? context.item->GetOrCreateSubItem("TremoloShape")
                                          : context.item->FindSubItem("TremoloShape");
    // Storing makes the tremolo shape if it did not exist yet; loading makes it only when the item
    // has such a child.
    if (shape)
        GetTremoloShape().Store(YStoreContext{context.store, shape});
    if (presetManager_)
        presetManager_->StoreCurrentPresetID(context);
    // Has to stay last: the envelope is built from the settings loaded above.
    if (context.IsLoading())
        Update();
}

int32_t YADSR::Randomize()
{
    // The shift leaves 16 bits, 0 to 65535, so the returned draw is never negative.
    const uint32_t draw = g_RandomState32.Next() >> 16;
    // A draw of 9 leaves the tremolo as it is; 10 or 11 switches it off.
    if (draw % 3 != 0)
    {
        Tremolo = 0.0;
        // AdvanceVoice tests this flag rather than the setting, so the tremolo stops without an
        // Update.
        tremoloActive_ = false;
    }
    return int32_t(draw);
}
