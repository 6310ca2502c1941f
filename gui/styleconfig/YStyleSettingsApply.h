#pragma once

class YStyle;
class YStringList;
class YString;
class YXMLItem;

// Helpers of the windows that change the running style live: the first
// steps of applying a settings item (the windows of the current style are
// readied for a change of style, the style loads the item and is built
// again); the caller then lays the style's windows out again. GUI thread.
namespace YStyleSettingsApply
{
void LoadIntoStyle(YStyle& style, YXMLItem& settings);
// Lays out every window of the style (null: the window manager's current one).
void RelayoutWindowsOf(YStyle* style);
// The index of the name in the list, compared ignoring case and accents; -1.
int FindName(const YStringList& names, const YString& name);
} // namespace YStyleSettingsApply
