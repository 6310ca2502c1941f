/*
 * Runs the presets directly under a parsed root through one style and its preset manager. Each is
 * decoded, loaded, stored and loaded again, and the colours and switches must survive that trip; a
 * swatch is then painted from the decoded settings. The style is shared, so each preset loads over
 * what the one before it left.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "gui/control/content/YContentData.h"
#include "gui/styles/YTexturedStyle.h"
#include "presets/instances/YBaseStylePresetManager.h"

inline constexpr size_t kStylePresetFuzzMaxBytes = size_t(1) << 20;
inline constexpr int32_t kStylePresetFuzzMaxPresets = 64;

// A style store: each direct preset (decoded when compressed) loads into a
// style, gives back what it loaded when stored again, and paints a swatch
// of four cells; damaged compressed data may only fail with an exception.
inline void FuzzStylePresets(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kStylePresetFuzzMaxBytes, root))
        return;
    YTexturedStyle style;
    YBaseStylePresetManagerBase owner;
    owner.SetStyle(&style);
    int32_t seen = 0;
    for (YXMLItem* item : root.SubItems())
    {
        // The count rises only for presets, since other items stop at the first test. The 65th
        // preset finds seen at 64 and is skipped.
        if (!YPresetStore::IsPreset(*item) || seen++ >= kStylePresetFuzzMaxPresets)
            continue;
        YXMLItem settings;
        try
        {
            YPresetStore::ReadPresetData(*item, settings);
        }
        catch (const YException&)
        {
            continue; // damaged preset data fails its load only
        }
        FuzzCheck(owner.LoadPreset(settings, nullptr), "a style preset was refused");
        YXMLItem stored("preset");
        owner.SavePreset(stored, 0, nullptr, true);
        // Copied before the second load, which writes to the same style and would otherwise be
        // compared with itself.
        const YColor colors[] = {style.GetMainColor(0), style.GetMainColor(1), style.GetMainColor(2),
                                 style.GetMainColor(3)};
        const uint8_t invert = style.InvertColorsSetting();
        const uint8_t upperCase = style.EnableUpperCaseSetting();
        owner.LoadPreset(stored, nullptr);
        for (int i = 0; i < 4; ++i)
            FuzzCheck(style.GetMainColor(i) == colors[i] && style.GetEffectiveMainColor(i) == colors[i],
                      "a stored colour did not load back");
        FuzzCheck(style.InvertColorsSetting() == invert && style.EnableUpperCaseSetting() == upperCase,
                  "a stored switch did not load back");
        YContent swatch;
        owner.MakePresetSwatch(settings, swatch);
        const auto& bitmap = YContentData::Of(swatch).GetOwnedBitmap();
        // For example, a swatch 16 pixels high must be 64 wide.
        FuzzCheck(bitmap && bitmap->GetWidth() == 4 * bitmap->GetHeight(), "a swatch is not four square cells");
    }
}
