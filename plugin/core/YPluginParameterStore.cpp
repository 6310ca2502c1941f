// Moving an effect's parameter records and special parameters in and out of
// XML, whole or one group at a time.
#include <cmath>

#include "framework/platform/YXMLItem.h"
#include "plugin/core/AcquirePluginLock.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YPluginSpecialParameter.h"

namespace
{
// "parameter" + id; group presets drop the key's outer digits and blanks when
// the record asks, so that a preset of one numbered group fits another.
YString ParameterKey(const YPluginParameterInfo& record, bool groupMode)
{
    if (!groupMode || !(record.flagsD & YParameterFlagsD::TrimKeyInGroup))
        return XMLNameText("parameter", record.id);
    YString key("parameter");
    key.Append(record.id);
    key.TrimLeftSpacesAndDigits();
    key.TrimRightSpacesAndDigits();
    return key;
}

YString KeyWithSuffix(const YString& key, const char* suffix)
{
    YString result(key);
    result.AppendText(suffix);
    return result;
}

// A number text that does not read as a finite number reads as 0.
double ReadDouble(const YString& text)
{
    const double value = YString::ToDouble(text);
    return std::isnan(value) ? 0.0 : value;
}

uint8_t ReadFlagByte(const YString& text)
{
    return YString::ToInteger(text) != 0 ? 1 : 0;
}

// The attribute's text when the item has it.
bool FindAttribute(YXMLItem& item, const YString& key, YString& text)
{
    if (!item.HasAttribute(key))
        return false;
    text = item.GetAttribute();
    return true;
}

int32_t LastEnumIndex(const YPluginParameterInfo& record) noexcept
{
    return record.asEnum.count > 0 ? record.asEnum.count - 1 : 0;
}

// The first value whose name equals the text (case and accents ignored).
int32_t FindEnumIndex(const YPluginParameterInfo& record, const YString& name)
{
    for (int32_t i = 0; i < record.asEnum.count; ++i)
        if (record.GetEnumName(i).Equals(name))
            return i;
    return -1;
}

void SaveGroupHeader(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    if (record.asGroup.enable)
        SetAttributeInteger(item, key, record.GetGroupEnable());
    if (record.flagsB & YParameterFlagsB::StoresCollapsed)
        SetAttributeInteger(item, KeyWithSuffix(key, "Collapsed"),
                            (record.flagsC & YParameterFlagsC::Collapsed) ? 1 : 0);
    if (YPluginPresetManager* manager = record.GetExtras().groupPresetManager.get())
        manager->StoreCurrentPresetID(
            YStoreContext{true, item.GetOrCreateSubItem(KeyWithSuffix(key, "PresetManager"))});
}

void LoadGroupHeader(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    YString text;
    if (record.asGroup.enable)
        record.SetGroupEnable(FindAttribute(item, key, text) ? ReadFlagByte(text) : record.asGroup.enableDefault);
    if ((record.flagsB & YParameterFlagsB::StoresCollapsed) &&
        FindAttribute(item, KeyWithSuffix(key, "Collapsed"), text))
    {
        if (YString::ToInteger(text) & 1)
            record.flagsC |= YParameterFlagsC::Collapsed;
        else
            record.flagsC &= uint8_t(~YParameterFlagsC::Collapsed);
    }
    if (YPluginPresetManager* manager = record.GetExtras().groupPresetManager.get())
        manager->StoreCurrentPresetID(
            YStoreContext{false, item.GetOrCreateSubItem(KeyWithSuffix(key, "PresetManager"))});
}

void LoadEnumeration(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    const YPluginParameterInfo::EnumArea& area = record.asEnum;
    YString text;
    int64_t index = area.defaultIndex;
    if (area.storedByName && FindAttribute(item, KeyWithSuffix(key, "Enum"), text))
    {
        const int32_t found = FindEnumIndex(record, text);
        if (found >= 0)
            index = found;
    }
    else if (FindAttribute(item, key, text))
        index = YString::ToInteger(text);
    record.SetEnumIndex(int32_t(ClampToRange<int64_t>(index, 0, LastEnumIndex(record))));
}
} // namespace

void YPlugin::SaveParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode)
{
    SaveParameterRecordUnder(item, record, ParameterKey(record, groupMode));
}

void YPlugin::SaveParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
        SetAttributeDouble(item, key, record.GetFloatValue());
        break;
    case YPluginParameterType::Int:
        SetAttributeInteger(item, key, record.GetIntValue());
        break;
    case YPluginParameterType::Enumeration:
        if (record.asEnum.storedByName)
            item.SetAttribute(KeyWithSuffix(key, "Enum"), record.GetEnumName(record.GetEnumIndex()));
        else
            SetAttributeInteger(item, key, record.GetEnumIndex());
        break;
    case YPluginParameterType::Bool:
        SetAttributeInteger(item, key, record.GetBoolValue() ? 1 : 0);
        break;
    case YPluginParameterType::Text:
        item.SetAttribute(key, record.GetExtras().textValue);
        break;
    case YPluginParameterType::GroupHeader:
        SaveGroupHeader(item, record, key);
        break;
    default:
        break;
    }
}

void YPlugin::LoadParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode)
{
    LoadParameterRecordUnder(item, record, ParameterKey(record, groupMode));
}

void YPlugin::LoadParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    YString text;
    switch (record.type)
    {
    case YPluginParameterType::Float:
    {
        const YPluginParameterInfo::FloatArea& area = record.asFloat;
        const double value = FindAttribute(item, key, text) ? ReadDouble(text) : area.defaultValue;
        record.SetFloatValue(ClampToRange(value, area.minimum, area.maximum));
        break;
    }
    case YPluginParameterType::Int:
    {
        const YPluginParameterInfo::IntArea& area = record.asInt;
        const int64_t value = FindAttribute(item, key, text) ? YString::ToInteger(text) : area.defaultValue;
        record.SetIntValue(int32_t(ClampToRange<int64_t>(value, area.minimum, area.maximum)));
        break;
    }
    case YPluginParameterType::Enumeration:
        LoadEnumeration(item, record, key);
        break;
    case YPluginParameterType::Bool:
        record.SetBoolValue(FindAttribute(item, key, text) ? ReadFlagByte(text) : record.asBool.defaultValue);
        break;
    case YPluginParameterType::Text:
        if (FindAttribute(item, key, text))
            record.EditExtras().textValue = text;
        else
            record.ClearTextValue();
        break;
    case YPluginParameterType::GroupHeader:
        LoadGroupHeader(item, record, key);
        break;
    default:
        break;
    }
}

namespace
{
// Keeps the editor window from refreshing on each record while a state loads,
// and gives it back its previous setting afterwards (also on failure).
class EditorRefreshSuspension
{
public:
    explicit EditorRefreshSuspension(YPluginEditorWindow* window) noexcept : window_(window)
    {
        if (!window_)
            return;
        const uint8_t state = window_->GetStateByte();
        saved_ = state & YPluginEditorWindow::kStateRefreshOnChange;
        window_->SetStateByte(state & uint8_t(~YPluginEditorWindow::kStateRefreshOnChange));
    }
    ~EditorRefreshSuspension()
    {
        if (!window_)
            return;
        const uint8_t state = window_->GetStateByte() & uint8_t(~YPluginEditorWindow::kStateRefreshOnChange);
        window_->SetStateByte(state | saved_);
    }
    EditorRefreshSuspension(const EditorRefreshSuspension&) = delete;
    EditorRefreshSuspension& operator=(const EditorRefreshSuspension&) = delete;

private:
    YPluginEditorWindow* window_;
    uint8_t saved_ = 0;
};
} // namespace

bool YPlugin::SaveState(YXMLItem& item)
{
    for (int32_t i = 0; i < RecordCount(); ++i)
        SaveParameterRecordUnder(item, Records()[i], stateKeys_.KeyOf(i, Records()[i]));
    StoreSpecialParameters(YStoreContext{true, &item});
    return false;
}

std::vector<YString> YPlugin::GetContinuousStateKeys() const
{
    std::vector<YString> keys;
    for (int32_t i = 0; i < RecordCount(); ++i)
        if (Records()[i].type == YPluginParameterType::Float)
            keys.push_back(ParameterKey(Records()[i], false));
    return keys;
}

bool YPlugin::LoadState(YXMLItem& item)
{
    EditorRefreshSuspension suspension(editorWindow_);
    for (int32_t i = 0; i < RecordCount(); ++i)
        LoadParameterRecordUnder(item, Records()[i], stateKeys_.KeyOf(i, Records()[i]));
    {
        // The audio thread reads the special objects while processing.
        AcquirePluginLock guard(*this);
        StoreSpecialParameters(YStoreContext{false, &item});
    }
    SettingsLoaded();
    Update();
    SyncParameterValues();
    return false;
}

void YPlugin::StoreSpecialParameters(const YStoreContext& context)
{
    if (!context.item || !info_.specialParameters)
        return;
    for (int32_t i = 0; i < info_.specialParameterCount; ++i)
    {
        YPluginSpecialParameter& entry = info_.specialParameters[i];
        if (entry.name.IsEmpty() || !YPluginSpecialParameter::IsStored(entry.kind) || !entry.object)
            continue;
        entry.object->Store(YStoreContext{context.store, context.item->GetOrCreateSubItem(entry.name)});
    }
}

int32_t YPlugin::GroupEnd(int32_t firstIndex) const noexcept
{
    for (int32_t i = firstIndex + 1; i < RecordCount(); ++i)
    {
        const YPluginParameterInfo& record = Records()[i];
        const bool bound =
            record.type == YPluginParameterType::GroupHeader || record.type == YPluginParameterType::GroupMarker;
        if (bound && (record.flagsD & YParameterFlagsD::StartsGroup))
            return i;
    }
    return RecordCount();
}

void YPlugin::SaveParameterGroup(int32_t firstIndex, YXMLItem& item)
{
    if (!IsRecordIndex(firstIndex))
        return;
    const int32_t end = GroupEnd(firstIndex);
    for (int32_t i = firstIndex; i < end; ++i)
        SaveParameterRecord(item, Records()[i], true);
    StoreParameterGroupExtra(firstIndex, YStoreContext{true, &item});
}

void YPlugin::LoadParameterGroup(int32_t firstIndex, YXMLItem& item)
{
    if (!IsRecordIndex(firstIndex))
        return;
    const int32_t end = GroupEnd(firstIndex);
    for (int32_t i = firstIndex; i < end; ++i)
        LoadParameterRecord(item, Records()[i], true);
    StoreParameterGroupExtra(firstIndex, YStoreContext{false, &item});
    SettingsLoaded();
    Update();
    SyncParameterValues();
    NotifyHostSettingsChanged();
}

bool YPlugin::HoldsParameterGroup(int32_t firstIndex, YXMLItem& item) const
{
    if (!IsRecordIndex(firstIndex))
        return false;
    const int32_t end = GroupEnd(firstIndex);
    for (int32_t i = firstIndex; i < end; ++i)
    {
        const YPluginParameterInfo& record = Records()[i];
        const YString key = ParameterKey(record, true);
        if (item.HasAttribute(key) || item.HasAttribute(KeyWithSuffix(key, "Enum")) ||
            item.HasAttribute(KeyWithSuffix(key, "Collapsed")) || item.FindSubItem(KeyWithSuffix(key, "PresetManager")))
            return true;
    }
    return false;
}

void YPlugin::UpdateGroupPresetCaptions()
{
    for (int32_t i = 0; i < RecordCount(); ++i)
        if (YPluginPresetManager* manager = Records()[i].GetExtras().groupPresetManager.get())
            manager->UpdatePresetsButtonCaption();
}
