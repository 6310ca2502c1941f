#pragma once

#include <cstdint>

class YArpEditor;
class YAudioEffectPluginToAudioPluginAdapter;
class YControl;
class YControllerEditor;
class YLFOEditor;
class YModulationButtons;
struct YDocumentationContext;

// The openers of the plug-in's secondary editor windows: a modulator's
// editor, the arpeggiator's and the MIDI settings window. Each window is
// built on first opening and kept for the adapter (see
// YAudioEffectPluginToAudioPluginAdapter::GetEditorWindows) until the
// plug-in's editor goes; closing it only hides it and the next opening shows
// the same window, except the MIDI settings window, which is built anew
// whenever none is shown. An opened window belongs to the main editor's
// window and comes to the front. With toggle, a shown window is hidden
// instead. Each returns the window shown, or null when it only hid a window,
// ended a learn mode, was refused or failed. GUI thread only.

// A modulator that learns its targets ends learning instead, and its button
// shows it. After the window was shown, the parameters connect their editors
// again (the shape's and the envelope's find the window's).
YLFOEditor* OpenLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, bool toggle);
// Null at once for a plug-in without an arpeggiator.
YArpEditor* OpenArpEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, bool toggle);
// A newly built window selects the controller index (-1: none) and, with
// learn, learns it; a shown one is only brought to the front.
YControllerEditor* OpenMIDIEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, bool learn,
                                  bool toggle);

// The documentation pass: in documentation mode (the window manager's
// "Doc" setting) each kind of window the plug-in has, in the order a
// modulator's ("Plugin LFO editor"), the arpeggiator's ("Plugin arpeggiator
// editor"), the first multiparameter's ("Plugin MultiParameter editor") and
// the MIDI settings window ("Plugin MIDI editor"), is opened, documented
// into the context's page under that name and deleted again. A kind that
// does not open throws ("LFO editor not available." and so on), which ends
// the pass. Outside documentation mode nothing happens.
void GenerateEditorWindowsDoc(YAudioEffectPluginToAudioPluginAdapter& adapter, YDocumentationContext& context);

// The windows kept (shown or hidden), or null.
YLFOEditor* FindLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index);
YArpEditor* FindArpEditor(YAudioEffectPluginToAudioPluginAdapter& adapter);
YControllerEditor* FindMIDIEditor(YAudioEffectPluginToAudioPluginAdapter& adapter);
// Whether the window is the shown one of its kind; a window that hides
// itself tells the openers so.
bool IsEditorWindowShown(YAudioEffectPluginToAudioPluginAdapter& adapter, const YControl& window);
void SetEditorWindowShown(YAudioEffectPluginToAudioPluginAdapter& adapter, const YControl& window, bool shown);

// The main editor's modulation buttons (null: none), whose captions
// UpdateModulatorButtons renews: "Mod " and the number, "REC" while the
// modulator learns.
void SetModulationButtons(YAudioEffectPluginToAudioPluginAdapter& adapter, YModulationButtons* buttons);
YModulationButtons* GetModulationButtons(YAudioEffectPluginToAudioPluginAdapter& adapter);
void UpdateModulatorButtons(YAudioEffectPluginToAudioPluginAdapter& adapter);
