/*
 * Keeps a style and its settings window in step: a loaded preset leads to ApplyColorSettings,
 * which writes the colours into the description, rebuilds the style and lays its windows out
 * again. Cancel takes the same route with the settings saved at construction.
 */
#include "gui/styleconfig/YBaseStyleConfiguration.h"

#include "framework/core/YTranslation.h"
#include "gui/styleconfig/YStyleSettingsApply.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using YStyleAttributes::NumberedName;

YBaseStyleConfiguration::YBaseStyleConfiguration(YControl* owner, YBaseStyle& style)
    : YWindow(owner, "YBaseStyleConfiguration", YTranslate("Style configuration"), 1), style_(style)
{
    EditFlags().autoSaveState = true;
    EditFlags().saveSubControlState = false;
    // Saved before the preset manager is connected, so no preset can alter what Cancel restores.
    style_.SaveSettings(savedSettings_);
    presets_.SetStyle(&style_);
    presets_.GetSettingsLoadedEvent().AddHandler(this, &YBaseStyleConfiguration::OnPresetLoaded);
}

YBaseStyleConfiguration::~YBaseStyleConfiguration() = default;

void YBaseStyleConfiguration::ApplyColorSettings()
{
    YXMLItem& description = style_.GetDescriptionItem();
    for (int i = 0; i < 4; ++i)
        description.SetAttribute(NumberedName("MainColor", i), ColorToHexText(style_.MainColorSetting(i)));
    SetAttributeInteger(description, "InvertColors", style_.InvertColorsSetting());
    SetAttributeInteger(description, "EnableUpperCase", style_.EnableUpperCaseSetting());
    // The attributes must be written before this rebuild for it to see them. A style without an
    // owner only has its description changed.
    if (YWindowsCore* owner = style_.GetOwner())
        style_.Initialize(*owner);
    changed_ = true;
    YStyleSettingsApply::RelayoutWindowsOf(&style_);
    Invalidate();
}

void YBaseStyleConfiguration::Cancel()
{
    YStyleSettingsApply::LoadIntoStyle(style_, savedSettings_);
    changed_ = true;
    YStyleSettingsApply::RelayoutWindowsOf(&style_);
    CloseWindow(YModalValue::Cancel);
}

void YBaseStyleConfiguration::OnPresetLoaded(const YOnItemParams<YBaseStylePresetManagerBase*>&)
{
    ApplyColorSettings();
}
