#pragma once

#include "framework/core/YString.h"

// The modes of the effect adapter, its modulators and multiparameters by
// name (the names are in framework/core/YAdapterEnumNames.h). Each gives the
// item index of a name, letter case ignored; an empty or unknown name gives
// item 0. Any thread.
int RangeModeFromName(const YString& name);
int LFOFollowerModeFromName(const YString& name);
int LFOEnvelopeModeFromName(const YString& name);
int LFOEnvelopeActionFromName(const YString& name);
int LFORandomModeFromName(const YString& name);
int MultiParameterModeFromName(const YString& name);
int MultiParameterValueModeFromName(const YString& name);
int LFOModeFromName(const YString& name);
int NoteControllerModeFromName(const YString& name);
