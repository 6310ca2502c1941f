// Active presets: a fixed list of named settings documents that the product
// installs beside it, shown by the editor as a preset selector.
#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/module/YAlertResponder.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YSystemFolders.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YSettingsDocument.h"
#include "plugin/adapter/YSettingsText.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

YString Adapter::GetActivePresetsPath() const
{
    YString fileName(GetNames().product);
    fileName.AppendText("presets.active");
    const YString folder = activePresetsFolder_.IsEmpty() ? YFile::GetGlobalDataFolder() : activePresetsFolder_;
    return YFile::AppendRelativePath(folder, fileName);
}

void Adapter::LoadActivePresets(bool noDefaultSettings)
{
    bool useDefaults = noDefaultSettings;
    shownEditMode_ = 255;
    if (!activePresetsOn_)
        return;
    if (useDefaults && !activePresetAutoLoad_)
    {
        editMode_ = true;
        currentActivePreset_ = -1;
        useDefaults = false;
    }
    editorSizeEasy_ = YPluginEditorSize{};
    if (useDefaults)
        editMode_ = false;
    const YString path = GetActivePresetsPath();
    if (!YGuarded("LoadActivePresets", false, [&] { return YFile::Exists(path); }))
    {
        activePresetsOn_ = false;
        return;
    }
    activePresets_.clear();
    try
    {
        YXMLItem root;
        if (!root.LoadFromFile(path))
            YThrowTranslated("Invalid XML file.");
        const YString prefix = root.GetAttributeWithDefault("NamePrefix", YString());
        for (const YXMLItem* child : root.SubItems())
        {
            if (!child->GetName().Equals("preset"))
                continue;
            ActivePreset preset;
            preset.name = prefix;
            preset.name.Append(child->GetAttributeWithDefault("Name", YString()));
            preset.data = child->GetText();
            activePresets_.push_back(std::move(preset));
        }
    }
    catch (const YOutOfMemory&)
    {
        throw;
    }
    catch (const YException& failure)
    {
        ShowErrorBox(failure.GetMessage());
    }
    catch (...)
    {
        // A foreign failure (memory) ends the reading like a broken file.
    }
    if (useDefaults)
    {
        currentActivePreset_ = 0;
        LoadActivePreset();
    }
}

void Adapter::LoadActivePreset()
{
    YGuardedVoid("LoadActivePreset",
                 [&]
                 {
                     if (activePresets_.empty() || currentActivePreset_ < 0 ||
                         currentActivePreset_ >= int32_t(activePresets_.size()))
                         return;
                     const int32_t index = currentActivePreset_;
                     YXMLItem document;
                     if (!ReadHexSettingsDocument(activePresets_[size_t(index)].data, document))
                         return;
                     // No main preset stays marked current.
                     document.RemoveAttribute("CurrentPresetIndex");
                     document.RemoveAttribute("CurrentPresetID");
                     document.SetAttribute("CurrentPresetName", YString());
                     StoreSettings(YStoreContext{false, &document});
                     AssignDefaultControllers();
                     currentActivePreset_ = index;
                     currentActivePresetName_ = activePresets_[size_t(index)].name;
                     editMode_ = false;
                 });
    ActualiseEditMode();
}

void Adapter::StoreActivePresets(const YStoreContext& context)
{
    YGuardedVoid("YAudioEffectPluginToAudioPluginAdapter::StoreActivePresets",
                 [&]
                 {
                     if (!activePresetsOn_)
                         return;
                     YXMLItem& root = *context.item;
                     if (context.IsStoring())
                     {
                         YXMLItem* element = root.GetOrCreateSubItem("ActivePreset");
                         if (editMode_ && !activePresetAutoLoad_)
                             element->RemoveAttribute("Edit");
                         else
                             SetAttributeInteger(*element, "Edit", editMode_ ? 1 : 0);
                         element->SetAttribute("CurrentActivePresetName", currentActivePresetName_);
                         return;
                     }
                     YXMLItem* element = root.FindSubItem("ActivePreset");
                     if (!element)
                     {
                         editMode_ = true;
                         return;
                     }
                     bool edit = !activePresetAutoLoad_;
                     ExchangeFlag(YStoreContext{false, element}, "Edit", edit, !activePresetAutoLoad_,
                                  YWriteRule::Always, YMissingRule::GivesDefault);
                     editMode_ = edit;
                     currentActivePreset_ = -1;
                     if (element->HasAttribute("CurrentActivePresetName"))
                     {
                         currentActivePresetName_ =
                             element->GetAttributeWithDefault("CurrentActivePresetName", YString());
                         for (size_t i = 0; i < activePresets_.size(); ++i)
                             if (activePresets_[i].name.Equals(currentActivePresetName_))
                             {
                                 currentActivePreset_ = int32_t(i);
                                 break;
                             }
                     }
                 });
}

void Adapter::ActualiseActivePresetsAfterLoading()
{
    // A load may have brought another mode; the easy screen is built afresh
    // from the loaded multiparameters.
    ActualiseEditMode();
}
