#pragma once

#include <cstdint>

#include "framework/dsp/YMIDIProcessorBase.h"

struct YStoreContext;

// A MIDI processor that watches notes and calls OnMIDIReset for every note
// that passes its filter (note-on or note-off, first or last note of a
// channel, note, channel and velocity ranges). Modulators derive from it to
// restart their phase. Notes arrive on the audio thread; the settings are
// edited and stored on the main thread under the plug-in's processing lock.
class YMIDIResetProcessor : public YMIDIProcessorBase
{
public:
    struct Settings
    {
        bool enabled = false;
        bool noteOn = true;
        bool noteOnOnlyFirst = false; // only when no other note is held on the channel
        bool noteOff = false;
        bool noteOffOnlyLast = false; // only when the channel's last held note ends
        double minVelocity = 0.0;     // 0..1
        double maxVelocity = 1.0;     // 0..1
        int32_t channel = 0;          // 0 any; 1..16 only that MIDI channel
        int32_t minNote = 0;
        int32_t maxNote = 127;
        double phase = 0.0; // 0..1 of a cycle, where the owner restarts
    };

    YMIDIResetProcessor();

    void ProcessNote(YMIDINoteEvent& event) override;
    // Called for a note that passed the filter.
    virtual void OnMIDIReset(YMIDINoteEvent& event) = 0;

    // Exchanges the settings with the context's item: storing writes a key
    // only when it differs from its default (and removes it otherwise);
    // loading takes a missing key as its default and holds every value to its
    // range.
    void Store(const YStoreContext& context);

    Settings& GetSettings() noexcept { return settings_; }
    const Settings& GetSettings() const noexcept { return settings_; }

private:
    bool Passes(const YMIDINoteEvent& event) const noexcept;

    Settings settings_;
};
