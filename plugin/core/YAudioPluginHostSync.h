#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "plugin/core/YPluginParameterInfo.h"

class YHostSyncPanel;
class YMIDIState;
struct YStoreContext;

// A periodic process locked to the host's tempo: the length factor in cycles
// per whole note, and the phase offset of the cycle.
class YAudioPluginHostSyncBase : public YEventTarget
{
public:
    ~YAudioPluginHostSyncBase() override = default;

    virtual void UpdateSyncLength() = 0;
    virtual double GetPhaseOffset() const noexcept = 0;
};

// Locks a modulator's cycle to the host's tempo and song position through
// four parameter records (the Synchronization group: Length, Type, Phase),
// stores its settings and builds its settings panel.
//
// Threads: the records, the enabled byte and the length factor are written
// where the owner's settings change (the host's, the editor's thread or a
// state load) and read by ComputeSyncPosition on the audio thread; each is an
// atomic of its own.
class YAudioPluginHostSync : public YAudioPluginHostSyncBase
{
public:
    static constexpr int32_t kLengthCount = 15;
    static constexpr int32_t kDefaultLength = 9; // "1 / 4"
    static constexpr int32_t kTypeCount = 4;
    // The Length names ("128" ... "1 / 128"); the variant list is one step shorter.
    static const char* const kLengthNames[kLengthCount];
    static const char* const kLengthNamesVariant[kLengthCount];
    // "Straight", "Triplets", "Dotted", "Tuplets".
    static const char* const kTypeNames[kTypeCount];

    YAudioPluginHostSync();
    YAudioPluginHostSync(const YAudioPluginHostSync&) = delete;
    YAudioPluginHostSync& operator=(const YAudioPluginHostSync&) = delete;

    // Takes the four records (the group header, Length, Type and Phase) and
    // declares them; ids end in the suffix. Phase may be null.
    void DeclareParameters(YPluginParameterInfo* enable, YPluginParameterInfo* length, YPluginParameterInfo* type,
                           YPluginParameterInfo* phase, const YString& idSuffix, bool variant);

    // Length factor := 2^(Length − 7) × the Type's multiplier.
    void UpdateSyncLength() override;
    // The Phase record's value, or 0 without one.
    double GetPhaseOffset() const noexcept override;

    // The cycle position at the block start (cycles, not wrapped) and the
    // increment per sample from the host tempo and song position. Disabled:
    // the fallback, nothing written. A tempo that is negative or not a number
    // gives 0 and writes nothing; a song position that is negative or not a
    // number gives 0 and writes only the increment.
    double ComputeSyncPosition(const YMIDIState& transport, double& position, double& increment, double sampleRate,
                               double fallback) const noexcept;

    // Exchanges "Enabled", "Length", "Type" and "Phase" with the context's
    // item; a load then updates the length factor.
    void Store(const YStoreContext& context);

    // Builds the settings panel: caption, help, the enable button when asked,
    // the "synclength" and "synctype" switchers and the "syncphase" tracker.
    void CreatePanel(YHostSyncPanel& panel, bool withEnable);
    // The panel's change handler: updates the length factor, then passes the
    // notification on through OnChange.
    void OnPanelChange(const YOnNotifyParams& parameters);

    bool IsEnabled() const noexcept { return enabled_.load(std::memory_order_relaxed) != 0; }
    void SetEnabled(bool on) noexcept { enabled_.store(on ? 1 : 0, std::memory_order_relaxed); }
    // Cycles per whole note.
    double GetLengthFactor() const noexcept { return lengthFactor_.load(std::memory_order_relaxed); }
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> OnChange;

    YPluginParameterInfo* enableRecord;
    YPluginParameterInfo* lengthRecord;
    YPluginParameterInfo* typeRecord;
    YPluginParameterInfo* phaseRecord;
    // The records the pointers designate unless an owner passes its own.
    YPluginParameterInfo ownEnable;
    YPluginParameterInfo ownLength;
    YPluginParameterInfo ownType;
    YPluginParameterInfo ownPhase;

private:
    std::atomic<uint8_t> enabled_{0}; // the group header's enable byte
    std::atomic<double> lengthFactor_{0.0};
};
