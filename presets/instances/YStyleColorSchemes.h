#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YBaseStyle;
class YXMLItem;

// The colour schemes of the style loader: scheme number n is the n-th
// direct preset of the named style's store. GUI thread.
namespace YStyleColorSchemes
{
// Merges the scheme's settings into the description: each of its attributes
// replaces the description's attribute of that name, and copies of its
// elements are appended. Throws "Preset hasn't been found." when the store
// has no such scheme, and when the name is not a single file-name component.
void Apply(YBaseStyle& style, const YString& styleName, int32_t scheme, YXMLItem& description);
// Makes the styles' settings loader take its colour schemes from here.
void Install() noexcept;
} // namespace YStyleColorSchemes
