#pragma once

#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindow.h"
#include "presets/instances/YBaseStylePresetManager.h"

class YBaseStyle;

// The "Style configuration" window of a style: every change is applied to
// the running style at once, so every window shows it while this one is
// open; "cancel" brings back the settings the style had when the window
// was built. The changed flag says whether anything was applied (also when
// cancelled). The base has no controls of its own; a derived window holds the
// controls it binds to the preset manager in handles of its own, which die
// before the base's members. The style is borrowed. GUI thread only.
class YBaseStyleConfiguration : public YWindow
{
public:
    YBaseStyleConfiguration(YControl* owner, YBaseStyle& style);
    ~YBaseStyleConfiguration() override;

    YBaseStyle& GetConfiguredStyle() const noexcept { return style_; }
    bool IsChanged() const noexcept { return changed_; }
    YBaseStylePresetManager& GetPresets() noexcept { return presets_; }

    // The style's colour settings into its description; the style is built
    // again and its windows laid out again. Throws "Style resources have
    // not been loaded." (nothing changed) when the style has no package.
    void ApplyColorSettings();
    // Restores the saved settings and closes the window with "cancel".
    void Cancel();

protected:
    void MarkChanged() noexcept { changed_ = true; }

private:
    void OnPresetLoaded(const YOnItemParams<YBaseStylePresetManagerBase*>& params);

    YBaseStyle& style_;
    bool changed_ = false;
    YBaseStylePresetManager presets_;
    YXMLItem savedSettings_;
};
