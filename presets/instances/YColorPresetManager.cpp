/*
 * Connects a colour editor with a preset manager, so that the editor's own XML methods do the
 * saving, loading and captions. Loading takes two steps: LoadPreset puts the value into the
 * editor, then OnSettingsLoaded makes the editor notify its listeners. The editor is held by
 * reference and must outlive the manager's use of it.
 */
#include "presets/instances/YColorPresetManager.h"

#include <memory>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/widgets/YColorEditor.h"

YColorPresetManager::YColorPresetManager(YColorEditor& editor) : editor_(editor)
{
    SetOwner(this, kName, nullptr);
    CreateRandomButton(editor_, true);
    BuildPresetsButtonBar(editor_, 1, false);
    CreateClipboardButtons(editor_);
    GetSettingsLoadedEvent().AddHandler(this, &YColorPresetManager::OnSettingsLoaded);
}

bool YColorPresetManager::GetPresetName(YXMLItem& preset, YContent& caption, YControl*)
{
    // Emptied first, so that nothing the caller left in the caption remains.
    caption = YContent();
    if (!preset.HasAttribute(YPresetStore::kCompressed))
    {
        editor_.ApplyValueFromXml(preset, caption);
        return true;
    }
    // A compressed preset is unpacked into a local element; the preset itself is only read from.
    YXMLItem settings;
    YPresetStore::ReadPresetData(preset, settings);
    editor_.ApplyValueFromXml(settings, caption);
    return true;
}

bool YColorPresetManager::SavePreset(YXMLItem& preset, int32_t, YControl*, bool)
{
    editor_.StoreValueToXml(preset);
    return true;
}

bool YColorPresetManager::LoadPreset(YXMLItem& settings, YControl*)
{
    editor_.ReadValueFromXml(settings);
    return true;
}

void YColorPresetManager::OnSettingsLoaded(const YOnItemParams<YColorPresetManager*>&)
{
    editor_.FireNotify();
}

std::unique_ptr<YObject> MakeColorPresets(YColorEditor& editor)
{
    return std::make_unique<YColorPresetManager>(editor);
}
