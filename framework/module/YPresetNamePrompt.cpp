/*
 * Settles a new preset's name and info, through the installed prompt if there is one, and writes
 * both to the element only after the user has accepted.
 */
#include "framework/module/YPresetNamePrompt.h"

#include <atomic>

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"

namespace
{
// Not owned: whoever installs a prompt must take it out before destroying it.
std::atomic<YPresetNamePrompt*> g_prompt{nullptr};
} // namespace

YPresetNamePrompt* SetPresetNamePrompt(YPresetNamePrompt* prompt) noexcept
{
    return g_prompt.exchange(prompt);
}

bool PromptNewPresetName(YXMLItem& preset, int32_t presetCount, bool quiet)
{
    if (quiet)
        return true;
    YString name = YTranslate("Preset ");
    // Widened before adding, so the largest count cannot overflow. Four presets propose 5.
    name.Append(YString::FromInteger(int64_t(presetCount) + 1));
    YString info = preset.GetAttributeWithDefault("info", YString());
    if (YPresetNamePrompt* prompt = g_prompt.load())
    {
        const YString caption = YTranslate("Information");
        const YString question = YTranslate("Enter name of the new preset");
        do
        {
            if (!prompt->Prompt(caption, question, name, info))
                return false;
        } while (name.IsEmpty());
    }
    preset.SetAttribute("name", name);
    preset.SetAttribute("info", info);
    return true;
}
