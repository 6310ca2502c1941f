#pragma once

#include "plugin/adapter/ParameterMainBase.h"
#include "plugin/adapter/YCustomParameterSignals.h"

class YAudioPlugin;
struct YPluginParameterInfo;

// A plain parameter object over one of the adapter's own records (modulators,
// multiparameters, MIDI controllers, the arpeggiator, the preset triggers).
// Changes are announced through the signals' two events. The record is not
// owned. SetValue runs on the caller's thread; UpdateEditor on the main
// thread.
class ParameterBaseCustom : public ParameterMainBase
{
public:
    void Bind(YAudioPlugin& plugin, YPluginParameterInfo& record);

    YPluginParameterInfo& Record() const noexcept { return *NamedRecord(); }
    YCustomParameterSignals& Signals() noexcept { return signals_; }

    void UpdateEditor() override { signals_.PostChanged(); }
    bool IsRandomizable() override;

protected:
    // The end of every value change (see YCustomParameterSignals::Announce).
    void NotifyChanged(bool quiet) { signals_.Announce(*this, quiet, true); }
    void Notify(bool quiet) { NotifyChanged(quiet); }
    // The adapter's own records are shown by the windows that edit them.
    void MarkForDisplay() noexcept {}

private:
    YCustomParameterSignals signals_;
};
