#pragma once

#include "plugin/core/YPluginParameterInfo.h"

// A copy of a whole parameter record, for showing or parsing a value other
// than the record's own through the record's text callback without touching
// the record: flag bytes, type, texts, a new list of the enumeration's names,
// the callback, every value and panel field and the text value. The group
// preset manager, the control and the parameter object are not taken over.
// The destination's texts are released when it goes.
void CopyParameterInfo(YPluginParameterInfo& destination, const YPluginParameterInfo& source);
