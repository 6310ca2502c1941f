#pragma once

#include "plugin/meters/YAdapterMetersBlock.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;

// The editor's meters section: builds the meters panel of the adapter's
// meters block with the bar views its meter selection enables, in a host
// control that takes the panel down (the block deletes its parts) before
// its controls go. Null when the adapter has no meters or they are off.
// GUI thread.
YControl* BuildSolvimbraMetersPanel(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);

// The views the adapter's meter selection chooses for its buses: without an
// input bus no input, gain-reduction or gain meter (the effect hears nothing
// and reports no gains); the side chain's only with a side-chain bus.
YAdapterMetersBlock::Selection SolvimbraMeterSelection(YAudioEffectPluginToAudioPluginAdapter& adapter);
