#pragma once

#include "framework/core/YString.h"

struct YStoreContext;

// Settings routines shared by the preset owners.

// Storing writes the text under the key unless it equals the default (case
// and accents ignored), and removes the key then; loading takes the
// attribute's text, or the default when it is missing.
void StoreTextAttribute(const YStoreContext& context, const char* key, YString& text, const YString& defaultText);

// "CurrentPresetID" of a preset manager's current preset. Loading takes
// "CurrentPresetName" when present, else the part of the ID after its last
// '~' (the whole ID without one); storing writes only the ID.
void StoreCurrentPresetID(YString& name, YString& id, const YStoreContext& context);
