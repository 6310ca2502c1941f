#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/YString.h"
#include "framework/values/YContent.h"
#include "presets/YPresetManagerT.h"

class YBaseStyle;
class YControl;
class YXMLItem;

// The owner of the style presets (colour schemes): the style whose four
// main colours and two switches ("InvertColors", "EnableUpperCase") a preset
// carries, and the cell size of a preset's swatch before the style's
// scaling. The style is borrowed; its user sets it. GUI thread.
class YBaseStylePresetManagerBase
{
public:
    static constexpr int32_t kCellSize = 24;

    YBaseStyle* GetStyle() const noexcept { return style_; }
    void SetStyle(YBaseStyle* style) noexcept { style_ = style; }

    // The owner hooks of the preset manager. A preset's caption is its
    // swatch; storing writes the style's colour settings (never asks, never
    // declines); loading reads them into the style's settings and colours
    // in effect, and leaves the description to the caller.
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
    bool LoadPreset(YXMLItem& settings, YControl* parent);

    // Paints the four main colours of a plain preset element side by side
    // into an owned bitmap, the content's picture. True.
    bool MakePresetSwatch(YXMLItem& preset, YContent& content);

private:
    YBaseStyle* style_ = nullptr;
    int32_t cellWidth_ = kCellSize;
    int32_t cellHeight_ = kCellSize;
};

// The preset manager of a style's colour schemes, its own owner. Each style
// has its own store, "StyleSettings_<style>presets.xml"; until a style is
// selected the manager is named "StyleSettings". GUI thread.
class YBaseStylePresetManager final : public YPresetManagerT<YBaseStylePresetManagerBase>,
                                      public YBaseStylePresetManagerBase
{
public:
    static constexpr const char* kName = "StyleSettings";
    static constexpr const char* kStylePrefix = "StyleSettings_";

    YBaseStylePresetManager();

    // Names the manager after the style (a name differing only in case or
    // accents keeps the current preset); the store is loaded by the next
    // operation that needs it. Throws when the name is more than a single
    // file-name component (a separator or ".."); the empty name is allowed.
    void SelectStyle(const YString& styleName);
    // The index-th direct preset of the store's root as loaded; throws
    // "Preset hasn't been found." when there are not that many.
    YXMLItem& GetPreset(int32_t index);
    // The swatches of the first direct presets of the store's root as
    // loaded, at most the count. A damaged compressed preset throws; the
    // swatches made before it stay.
    void CollectPresetSwatches(std::vector<YContent>& swatches, int32_t maximum);
};
