#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/core/YSpecialParameterObject.h"

class YADSREditor;
class YAutomationAdapter;
class YEnvelopeGraphLink;
class YGraphView;
class YSignalGeneratorEditor;

// One entry of an effect's special parameter list: an object exchanged as a
// sub-item of the effect's state rather than as attributes. The effect owns
// the entries and their objects. Main thread.
struct YPluginSpecialParameter
{
    // Kinds 0 and 1 are signal generators, 2 and 3 ADSRs, 4 an envelope and 5
    // an object that refers to an envelope; envelopes take no random steps.
    // Kind 6 is an automation adapter the effect built itself; it is neither
    // stored nor randomised with the effect.
    static constexpr int32_t kSignalGenerator = 0;
    static constexpr int32_t kSignalGeneratorWithHarmonics = 1;
    static constexpr int32_t kADSR = 2;
    static constexpr int32_t kADSRWithTremolo = 3;
    static constexpr int32_t kEnvelope = 4;
    static constexpr int32_t kEnvelopeReference = 5;
    static constexpr int32_t kAutomationAdapter = 6;

    static constexpr bool IsStored(int32_t kind) noexcept { return kind >= 0 && kind <= kEnvelopeReference; }
    static constexpr bool IsRandomized(int32_t kind) noexcept { return kind >= 0 && kind < kEnvelope; }

    int32_t kind = kSignalGenerator;
    // The sub-item name; an empty name leaves the entry out of the state.
    YString name;
    // The object of kinds 0 to 5, of the class the kind names.
    YSpecialParameterObject* object = nullptr;
    // Kind 6: the effect's own automation adapter. The plug-in lists it among
    // its parameters without owning it: the effect keeps it alive as long as
    // the effect lives.
    YAutomationAdapter* automationAdapter = nullptr;
    // The object takes part in a random step with probability 1 in odds.
    int32_t randomOdds = 1;
    // Random steps draw from the whole preset store, not the randomiser folders.
    uint8_t randomFromWholeStore = 0;

    // Read by the plug-in layer only. The two texts of the host-visible path
    // (joined with " - ") and the key the parameter objects sort by.
    YString firstNamePart;
    YString secondNamePart;
    int32_t orderKey = 0;
    // Where the effect keeps the control that edits the object; the slot of
    // the entry's kind is read (generators, ADSRs, envelopes: the graph and
    // the graph editor showing it; an object referring to an envelope: the
    // graph editor). A slot, and the control in it, may be absent.
    YSignalGeneratorEditor* const* signalGeneratorEditorSlot = nullptr;
    YADSREditor* const* adsrEditorSlot = nullptr;
    YEnvelopeGraphLink* const* envelopeGraphSlot = nullptr;
    YGraphView* const* graphEditorSlot = nullptr;
};
