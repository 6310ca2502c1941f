#pragma once

#include <cstdint>

#include "plugin/adapter/ParameterMainBase.h"

class YAudioPlugin;
class YParameterPanel;
class YPlugin;
struct YPluginParameterInfo;

// A plain parameter object over one of the effect's records. A change that is
// not quiet is announced to the effect; every change, quiet ones (ramps,
// modulation, restores) included, is queued for the editor's refresh, the
// one path by which the panel learns what to show.
// Neither the effect nor the record is owned.
//
// Threads: SetValue runs on the caller's thread (the audio thread for
// automation, the main thread for the editor) without a lock of its own; the
// effect reads the record while processing. UpdateEditor runs on the main
// thread.
class ParameterBase : public ParameterMainBase
{
public:
    // Binds the object to the record at index of the effect's parameter
    // array. panelSlot is where the adapter keeps its parameter panel.
    void Init(YAudioPlugin& plugin, YPlugin& effect, YPluginParameterInfo& record, int32_t index,
              YParameterPanel* const* panelSlot, const YString& groupPath);

    YPluginParameterInfo& Record() const noexcept { return *NamedRecord(); }
    YPlugin& Effect() const noexcept { return *effect_; }
    int32_t GetParameterIndex() const noexcept { return parameterIndex_; }
    const YString& GetGroupPath() const noexcept override { return groupPath_; }

    // Refreshes the panel's control of this parameter.
    void UpdateEditor() override;
    bool IsRandomizable() override;
    // Moves the record by a random amount, announcing nothing.
    void Randomize(double amount) override;

protected:
    ParameterBase() = default;

    // The end of every value change: unless quiet, tells the effect which
    // record changed and asks for its Update when the record needs one; and
    // marks the value for display.
    void NotifyEffect(bool quiet);
    void Notify(bool quiet) { NotifyEffect(quiet); }
    // Queues the object for an editor refresh while a panel may show it.
    // Any thread; never waits or allocates.
    void MarkForDisplay() noexcept;
    // The panel, when the adapter shows one.
    YParameterPanel* Panel() const noexcept { return panelSlot_ ? *panelSlot_ : nullptr; }

private:
    // MarkForDisplay's body, inline into NotifyEffect: every write ends there.
    inline void MarkForDisplayHere() noexcept;

    YPlugin* effect_ = nullptr;
    YParameterPanel* const* panelSlot_ = nullptr;
    int32_t parameterIndex_ = 0;
    YString groupPath_;
};
