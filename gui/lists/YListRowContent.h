#pragma once

#include "framework/core/YString.h"
#include "framework/values/YContent.h"

// The contents rows are painted with.

// A new single-line content aligned left and vertically centred: what list
// rows read from GUI descriptions and new tree items start with.
YContent MakeRowContent();

// A new single-line plain text with the content defaults otherwise (the
// control's font, placed at the top left, no borders): how a row that keeps
// only a text is painted and measured.
YContent MakePlainRowContent(const YString& text);
