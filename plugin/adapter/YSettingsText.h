#pragma once

#include "framework/core/YString.h"
#include "framework/dsp/YSettingsAttributes.h"

struct YPluginParameterInfo;
struct YStoreContext;

// Attribute rules of the adapter's settings that the DSP blocks' rules do not
// cover. Both directions of a store context.

// Written when not empty (removed otherwise); missing reads as empty.
void ExchangeTextUnlessEmpty(const YStoreContext& context, const YString& key, YString& text);
// Always written; missing reads as empty.
void ExchangeTextAlways(const YStoreContext& context, const YString& key, YString& text);
// A float record's value as a double.
void ExchangeRecord(const YStoreContext& context, const YString& key, YPluginParameterInfo& record, double defaultValue,
                    YWriteRule write, YMissingRule missing);
// The name in a preset's path key: its last part, unescaped ("\~" and "\\"
// in a name stand for "~" and "\"); the whole key when it has no "~".
YString PresetNameFromKey(const YString& key);
// The current preset of an object with a preset manager: "CurrentPresetID"
// and "CurrentPresetName"; a state without the name takes it from the key.
void StoreCurrentPreset(const YStoreContext& context, YString& identifier, YString& name);
