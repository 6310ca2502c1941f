/*
 * Carries a style's colour settings to and from the XML attributes of a preset and draws presets
 * as strips of colour. Saving and loading use the same attribute names, "MainColor" with an index
 * plus the two switches, so a change to one side must be made in the other. Captions go through
 * MakePresetSwatch, after unpacking when the preset is compressed. The manager class acts as its
 * own owner and changes stores by renaming itself through SetOwner.
 */
#include "presets/instances/YBaseStylePresetManager.h"

#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/drawing/YBitmap.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using YStyleAttributes::NumberedName;

namespace
{
constexpr int kMainColors = 4;

// The low byte of a decimal integer attribute, or the default when absent.
uint8_t ReadSwitch(YXMLItem& settings, const char* name, uint8_t absent)
{
    // GetAttribute() without a name returns the attribute HasAttribute has just found, so the two
    // calls must stay together. Only the low byte is kept: 257 reads as 1 and 256 as 0.
    return settings.HasAttribute(name) ? uint8_t(YStyleAttributes::TextToInteger(settings.GetAttribute())) : absent;
}
} // namespace

bool YBaseStylePresetManagerBase::GetPresetName(YXMLItem& preset, YContent& caption, YControl*)
{
    // A compressed preset has to be unpacked into a separate element first, because the swatch
    // reads plain attributes. Neither way needs a style, unlike saving and loading.
    if (!preset.HasAttribute(YPresetStore::kCompressed))
        return MakePresetSwatch(preset, caption);
    YXMLItem settings;
    YPresetStore::ReadPresetData(preset, settings);
    return MakePresetSwatch(settings, caption);
}

bool YBaseStylePresetManagerBase::SavePreset(YXMLItem& preset, int32_t, YControl*, bool)
{
    if (!style_)
        return false;
    for (int i = 0; i < kMainColors; ++i)
        preset.SetAttribute(NumberedName("MainColor", i), ColorToHexText(style_->MainColorSetting(i)));
    SetAttributeInteger(preset, "InvertColors", style_->InvertColorsSetting());
    SetAttributeInteger(preset, "EnableUpperCase", style_->EnableUpperCaseSetting());
    return true;
}

bool YBaseStylePresetManagerBase::LoadPreset(YXMLItem& settings, YControl*)
{
    if (!style_)
        return false;
    for (int i = 0; i < kMainColors; ++i)
    {
        const YString name = NumberedName("MainColor", i);
        // A colour missing from the preset keeps the style's present setting.
        const YString text =
            settings.HasAttribute(name) ? settings.GetAttribute() : ColorToHexText(style_->MainColorSetting(i));
        style_->SetMainColor(i, ColorFromHexText(text));
    }
    // Missing switches, unlike colours, take fixed values, 0 and 1, whatever the style had before.
    style_->InvertColorsSetting() = ReadSwitch(settings, "InvertColors", 0);
    style_->EnableUpperCaseSetting() = ReadSwitch(settings, "EnableUpperCase", 1);
    return true;
}

bool YBaseStylePresetManagerBase::MakePresetSwatch(YXMLItem& preset, YContent& content)
{
    const int32_t w = style_ ? style_->ScaleX(cellWidth_) : cellWidth_;
    const int32_t h = style_ ? style_->ScaleY(cellHeight_) : cellHeight_;
    auto bitmap = std::make_shared<YBitmap>(kMainColors * w, h);
    for (int i = 0; i < kMainColors; ++i)
    {
        const YColor color = ColorFromHexText(preset.GetAttributeWithDefault(NumberedName("MainColor", i), YString()));
        // The right and bottom edges are inclusive, hence the - 1: with w = 24, cell 1 covers x
        // from 24 to 47 and cell 2 starts at 48.
        bitmap->FillRect(YRect{w * i, 0, w * (i + 1) - 1, h - 1}, color);
    }
    YContentData& data = YContentData::ForChange(content);
    // The plain pointer is set before the move below empties bitmap.
    data.SetBitmap(bitmap.get());
    data.SetOwnedBitmap(std::move(bitmap));
    return true;
}

YBaseStylePresetManager::YBaseStylePresetManager()
{
    SetOwner(this, kName, nullptr);
}

void YBaseStylePresetManager::SelectStyle(const YString& styleName)
{
    // The style's name comes from a settings file: it may name one file
    // among the stores, never a path.
    if (!styleName.IsEmpty() && !YFile::IsSingleFileName(styleName))
        YThrowMessage(YExceptionCode::General, "The name \"{0}\" is not a file name.", styleName);
    YString name(kStylePrefix);
    name.Append(styleName);
    SetOwner(this, name, nullptr);
}

YXMLItem& YBaseStylePresetManager::GetPreset(int32_t index)
{
    return YPresetStore::FindPresetByIndex(GetStoreRoot(), index);
}

void YBaseStylePresetManager::CollectPresetSwatches(std::vector<YContent>& swatches, int32_t maximum)
{
    CollectPresetCaptions(nullptr, swatches, maximum);
}
