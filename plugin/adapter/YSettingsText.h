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
// The current preset of an object with a preset manager: "CurrentPresetID"
// and "CurrentPresetName".
void StoreCurrentPreset(const YStoreContext& context, YString& identifier, YString& name);
