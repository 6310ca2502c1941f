#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/YPopupMenuPresenter.h"

class YCaptionButton;
class YControl;
class YPresetManagerBase;
class YPresetManagerCaptionButton;

// The caption-bar buttons of a preset manager, made and added to a
// control's caption bar with their contents, help texts and flags; the
// manager template attaches the click handlers. GUI thread only.
struct YPresetsBarButtons
{
    YPresetManagerCaptionButton* presets = nullptr;
    YCaptionButton* previous = nullptr;
    YCaptionButton* next = nullptr;
    YCaptionButton* random = nullptr;
    // Only while the word list exists.
    YCaptionButton* save = nullptr;
    YCaptionButton* create = nullptr;
};

// The Presets button (a fixed width of 160 pixels for width 1, of the width
// above 1, automatic for 0; the current preset's name unless the width is
// 0), Previous, Next, Random and, with the word list, Save and Create; the
// last of them starts a new group. The Presets button becomes the
// manager's.
YPresetsBarButtons AddPresetsBarButtons(YPresetManagerBase& manager, YControl& control, int32_t width);

// The randomizer's "Random" button, starting a new group.
YCaptionButton& AddRandomizerButton(YControl& control);

// With no preset to step to (count 0), tells so in a box over the parent
// that stays until it is closed; nothing otherwise.
void TellWhenNoPresetToChoose(int32_t count, YControl* parent);

struct YClipboardBarButtons
{
    YCaptionButton* copy = nullptr;
    YCaptionButton* paste = nullptr;
};

// "Copy" and "Paste"; Paste ends the group.
YClipboardBarButtons AddClipboardBarButtons(YControl& control);

// The quick menu's command rows and the presets it lists at most.
namespace YPresetQuickMenu
{
inline constexpr int32_t kMaxPresets = 100;
inline constexpr int32_t kAdd = 100000;
inline constexpr int32_t kPresets = 100001;
inline constexpr int32_t kEdit = 100002;
inline constexpr int32_t kClose = -1;

// What the caller of the menu does after a choice.
enum class Outcome : int32_t
{
    Nothing = 0,
    OpenPresetWindow = 1,
    OpenEditor = -1,
};

// Appends Add, Presets, Edit (when asked for) and Close.
void AppendCommandRows(std::vector<YPopupMenuRow>& rows, bool withEditRow);
} // namespace YPresetQuickMenu
