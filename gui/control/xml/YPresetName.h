#pragma once

#include "framework/values/YContent.h"

class YXMLItem;

// The title of a preset entry from its element's "name": false, and the
// content left as it was, without the attribute; otherwise the handle gets a
// new single-line content (text flags 24) holding the name, or "Unnamed
// preset" for an empty one. GUI thread.
bool ReadPresetName(YXMLItem& element, YContent& content);
