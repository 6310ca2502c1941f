#pragma once

#include "framework/core/YString.h"

class YButton;
class YContent;
class YControl;
class YLayout;

// The command buttons under the folder tree and the file list (Create,
// Rename, Delete, the shortcuts): a new button of the owner, added to the
// layout, sized by the style, out of the tab order, flat when compact.
// GUI thread.
YButton* AddCommandButton(YControl& owner, YLayout& layout, const YString& identifier, const YContent& content,
                          bool compact);
