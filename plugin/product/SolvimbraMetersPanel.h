#pragma once

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;

// The editor's meters section: builds the meters panel of the adapter's
// meters block with the bar views its meter selection enables, in a host
// control that takes the panel down (the block deletes its parts) before
// its controls go. Null when the adapter has no meters or they are off.
// GUI thread.
YControl* BuildSolvimbraMetersPanel(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);
