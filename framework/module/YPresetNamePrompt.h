#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YXMLItem;

// The modal prompt that asks for a new preset's name and description. The
// editor installs the dialog; tests install a recorder. Without one the
// proposed name is taken as it is. Main thread.
class YPresetNamePrompt
{
public:
    virtual ~YPresetNamePrompt() = default;
    // Shows the prompt with the name and info; false when the user cancels.
    virtual bool Prompt(const YString& caption, const YString& prompt, YString& name, YString& info) = 0;
};

// Installs a prompt (null: none); returns the previous one.
YPresetNamePrompt* SetPresetNamePrompt(YPresetNamePrompt* prompt) noexcept;

// Names a new preset before it is saved: proposes "Preset " and the count
// plus one and the element's "info", asks until the name is not empty, and
// writes "name" and "info". Quiet: true at once, the element untouched.
// False when the user cancels.
bool PromptNewPresetName(YXMLItem& preset, int32_t presetCount, bool quiet);
