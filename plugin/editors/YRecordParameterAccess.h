#pragma once

#include <memory>

#include "gui/widgets/YParameterValue.h"

class YAudioPlugin;
struct YPluginParameterInfo;

// A value control's access to one of the adapter's own records (a
// modulator's, the arpeggiator's): through the plug-in parameter made over
// the record when there is one, so that the host hears the change; else the
// record itself, whose values are atomics the audio thread reads. GUI
// thread only; the record outlives the access.
std::unique_ptr<YParameterAccess> MakeRecordAccess(YAudioPlugin* plugin, YPluginParameterInfo& record);

// Tells the host of a record's value that a window wrote itself, when the
// record is one of the plug-in's parameters (the format holds the host's
// edit gesture open while the edits go on, and ends it). GUI thread.
void SendRecordAutomation(YAudioPlugin& plugin, YPluginParameterInfo& record);

// The record's position 0..1 by its type (float through its curve, int and
// enumeration over their range, switches 0 or 1), and back.
double ReadRecordPosition(const YPluginParameterInfo& record) noexcept;
void WriteRecordPosition(YPluginParameterInfo& record, double position) noexcept;
