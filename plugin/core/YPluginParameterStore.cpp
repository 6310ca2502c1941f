// Moving an effect's parameter records and special parameters in and out of
// XML, whole or one group at a time.
#include <algorithm>
#include <cmath>
#include <vector>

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
    // The trims cut blanks and digits off the finished key, so with TrimKeyInGroup set an id of
    // "Gain 2" gives "parameterGain" in a group preset, and so does "Gain 3" from the next group.
    // Two such records inside one group must therefore differ in more than their trailing number,
    // or they share one attribute.
    YString key("parameter");
    key.Append(record.id);
    key.TrimLeftSpacesAndDigits();
    key.TrimRightSpacesAndDigits();
    return key;
}

// Works on a copy, so callers can derive several suffixed keys from the same base key.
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
    // NaN fails every comparison, so it is replaced here instead of being left to the range clamp.
    // Only NaN is caught: an infinite value passes on to the clamp in LoadParameterRecordUnder.
    return std::isnan(value) ? 0.0 : value;
}

uint8_t ReadFlagByte(const YString& text)
{
    // Every nonzero number counts as on, so "7" loads as 1.
    return YString::ToInteger(text) != 0 ? 1 : 0;
}

// The attribute's text when the item has it.
bool FindAttribute(YXMLItem& item, const YString& key, YString& text)
{
    // Without the attribute, text keeps what it held before, so callers must look at the result
    // and not at the text.
    const YString* found = item.FindAttributeValue(key);
    if (!found)
        return false;
    text = *found;
    return true;
}

// The kinds that one attribute under the record's key holds on load.
bool HeldInOneAttribute(const YPluginParameterInfo& record) noexcept
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
    case YPluginParameterType::Int:
    case YPluginParameterType::Bool:
    case YPluginParameterType::Text:
        return true;
    // Enumerations are left out even when saved by index, because LoadEnumeration may have to try
    // two keys. Group headers are left out because their parts lie under several names. Both do
    // their own searching, so this set is narrower than the OneAttribute cases of HowSaved.
    default:
        return false;
    }
}

// An empty enumeration gives 0 rather than -1, which keeps the clamp range 0..last in
// LoadEnumeration valid. A count of 5 gives 4.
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

// Writes up to three independent parts: the enable byte under the key itself, the collapsed state
// under key + "Collapsed", and the preset manager's current preset in a sub item of its own.
// LoadGroupHeader must look for the same names.
void SaveGroupHeader(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    if (record.asGroup.enable)
        SetAttributeInteger(item, key, record.GetGroupEnable());
    if (record.flagsB & YParameterFlagsB::StoresCollapsed)
        SetAttributeInteger(item, KeyWithSuffix(key, "Collapsed"),
                            (record.flagsC & YParameterFlagsC::Collapsed) ? 1 : 0);
    // GetExtras only reads, so a header without extras gets none allocated by being saved. The
    // true in the context selects writing; LoadGroupHeader makes the same call with false to read.
    if (YPluginPresetManager* manager = record.GetExtras().groupPresetManager.get())
        manager->StoreCurrentPresetID(
            YStoreContext{true, item.GetOrCreateSubItem(KeyWithSuffix(key, "PresetManager"))});
}

void LoadGroupHeader(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    YString text;
    // A missing attribute resets the enable byte to its default, whereas a missing "Collapsed"
    // attribute below leaves the flag as it is.
    if (record.asGroup.enable)
        record.SetGroupEnable(FindAttribute(item, key, text) ? ReadFlagByte(text) : record.asGroup.enableDefault);
    if ((record.flagsB & YParameterFlagsB::StoresCollapsed) &&
        FindAttribute(item, KeyWithSuffix(key, "Collapsed"), text))
    {
        // Only the lowest bit counts here, unlike in ReadFlagByte: "1" and "3" collapse the group,
        // "2" opens it.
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
    // Kept in 64 bits until after the clamp, so that an oversized number in the text is limited
    // instead of wrapping when narrowed to int32_t.
    int64_t index = area.defaultIndex;
    if (area.storedByName && FindAttribute(item, KeyWithSuffix(key, "Enum"), text))
    {
        // An unknown name leaves the default index in place. The plain numeric attribute is then
        // not consulted; it is only tried when the record is not stored by name or has no "Enum"
        // attribute.
        const int32_t found = FindEnumIndex(record, text);
        if (found >= 0)
            index = found;
    }
    else if (FindAttribute(item, key, text))
        index = YString::ToInteger(text);
    // With four names, a stored 9 becomes 3 and a stored -2 becomes 0.
    record.SetEnumIndex(int32_t(ClampToRange<int64_t>(index, 0, LastEnumIndex(record))));
}
} // namespace

void YPlugin::SaveParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode)
{
    SaveParameterRecordUnder(item, record, ParameterKey(record, groupMode));
}

namespace
{
// How a record's value is saved.
enum class SavedAs
{
    Nothing,
    OneAttribute, // the text, under the record's key
    Otherwise,    // an enumeration's name, a group header's parts
};

// Decides the form of saving for both the single-record path and SaveRecordsInRuns, so the two
// write the same attributes. The text is filled in only when the result is OneAttribute.
SavedAs HowSaved(const YPluginParameterInfo& record, YString& text)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
        // Takes the value and not the effective value, so a running override does not end up in
        // the saved state.
        text = SettingsDoubleText(record.GetFloatValue());
        return SavedAs::OneAttribute;
    case YPluginParameterType::Int:
        text = IntegerAttributeText(record.GetIntValue());
        return SavedAs::OneAttribute;
    case YPluginParameterType::Enumeration:
        if (record.asEnum.storedByName)
            return SavedAs::Otherwise;
        text = IntegerAttributeText(record.GetEnumIndex());
        return SavedAs::OneAttribute;
    case YPluginParameterType::Bool:
        text = IntegerAttributeText(record.GetBoolValue() ? 1 : 0);
        return SavedAs::OneAttribute;
    case YPluginParameterType::Text:
        text = record.GetExtras().textValue;
        return SavedAs::OneAttribute;
    case YPluginParameterType::GroupHeader:
        // A header with a collapsed state or a preset manager has more than one part and needs
        // SaveGroupHeader. One with just an enable byte fits a single attribute and can join a
        // run.
        if ((record.flagsB & YParameterFlagsB::StoresCollapsed) || record.GetExtras().groupPresetManager)
            return SavedAs::Otherwise;
        if (!record.asGroup.enable)
            return SavedAs::Nothing;
        text = IntegerAttributeText(record.GetGroupEnable());
        return SavedAs::OneAttribute;
    default:
        return SavedAs::Nothing;
    }
}
} // namespace

void YPlugin::SaveParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key)
{
    YString text;
    switch (HowSaved(record, text))
    {
    case SavedAs::OneAttribute:
        item.SetAttribute(key, text);
        break;
    case SavedAs::Otherwise:
        // HowSaved answers Otherwise for just two kinds, enumerations stored by name and group
        // headers, so the else branch can rely on having a header. A further kind saved this way
        // needs its own branch here.
        if (record.type == YPluginParameterType::Enumeration)
            item.SetAttribute(KeyWithSuffix(key, "Enum"), record.GetEnumName(record.GetEnumIndex()));
        else
            SaveGroupHeader(item, record, key);
        break;
    case SavedAs::Nothing:
        break;
    }
}

void YPlugin::LoadParameterRecord(YXMLItem& item, YPluginParameterInfo& record, bool groupMode)
{
    const YString key = ParameterKey(record, groupMode);
    // The search is made only for kinds that use its result; enumerations and group headers get
    // null and search by key themselves.
    LoadParameterRecordUnder(item, record, key, HeldInOneAttribute(record) ? item.FindAttributeValue(key) : nullptr);
}

// A null value means the attribute is absent, and the record then falls back to its default, or to
// an empty text. For enumerations and group headers the argument is ignored. The lock set by
// SetLocked is not consulted, so loading also overwrites locked records.
void YPlugin::LoadParameterRecordUnder(YXMLItem& item, YPluginParameterInfo& record, const YString& key,
                                       const YString* value)
{
    switch (record.type)
    {
    case YPluginParameterType::Float:
    {
        const YPluginParameterInfo::FloatArea& area = record.asFloat;
        const double number = value ? ReadDouble(*value) : area.defaultValue;
        record.SetFloatValue(ClampToRange(number, area.minimum, area.maximum));
        break;
    }
    case YPluginParameterType::Int:
    {
        const YPluginParameterInfo::IntArea& area = record.asInt;
        // Clamped in 64 bits before narrowing: with a range of 0 to 127, a stored 5000000000
        // becomes 127 instead of a wrapped number.
        const int64_t number = value ? YString::ToInteger(*value) : area.defaultValue;
        record.SetIntValue(int32_t(ClampToRange<int64_t>(number, area.minimum, area.maximum)));
        break;
    }
    case YPluginParameterType::Enumeration:
        LoadEnumeration(item, record, key);
        break;
    case YPluginParameterType::Bool:
        record.SetBoolValue(value ? ReadFlagByte(*value) : record.asBool.defaultValue);
        break;
    case YPluginParameterType::Text:
        // EditExtras may allocate, so it is called only when there is a text to keep;
        // ClearTextValue makes no extras.
        if (value)
            record.EditExtras().textValue = *value;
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
        // Remembers just the refresh bit. If it was already off, saved_ is 0 and the destructor
        // leaves it off.
        saved_ = state & YPluginEditorWindow::kStateRefreshOnChange;
        window_->SetStateByte(state & uint8_t(~YPluginEditorWindow::kStateRefreshOnChange));
    }
    ~EditorRefreshSuspension()
    {
        if (!window_)
            return;
        // Reads the state byte afresh, so changes made to the other bits during the load survive;
        // only the refresh bit is put back.
        const uint8_t state = window_->GetStateByte() & uint8_t(~YPluginEditorWindow::kStateRefreshOnChange);
        window_->SetStateByte(state | saved_);
    }
    // A copy would restore the bit a second time, possibly after someone else had changed it.
    EditorRefreshSuspension(const EditorRefreshSuspension&) = delete;
    EditorRefreshSuspension& operator=(const EditorRefreshSuspension&) = delete;

private:
    // Not owned; the window must outlive this object, as the destructor writes to it.
    YPluginEditorWindow* window_;
    uint8_t saved_ = 0;
};
} // namespace

namespace
{
// Saves the records as one at a time in their order would, with the records
// that one attribute each holds going in run by run (a run being those
// between two records saved otherwise), each run in the order of its keys:
// one walk along the item's attributes per run, every name still written
// in the order of the records.
template <class SaveOtherwise>
void SaveRecordsInRuns(YXMLItem& item, YPluginParameterInfo* records, int32_t count, YParameterStateKeys& keys,
                       SaveOtherwise saveOtherwise)
{
    // The keys are prepared for all records first, since the ordering and the KeptKey calls below
    // draw on them.
    for (int32_t i = 0; i < count; ++i)
        keys.KeyOf(i, records[i]);
    std::vector<YString> texts(static_cast<size_t>(count));
    std::vector<int32_t> runOf(static_cast<size_t>(count), -1);
    std::vector<int32_t> runEnds; // the record saved otherwise after each run, or the count
    for (int32_t i = 0; i < count; ++i)
    {
        // The number of run ends found so far is the number of the current run. Records saved as
        // one attribute, one attribute, otherwise, one attribute, nothing give runOf 0, 0, -1, 1,
        // -1 and, with the closing count, runEnds 2, 5.
        const SavedAs saved = HowSaved(records[i], texts[size_t(i)]);
        if (saved == SavedAs::OneAttribute)
            runOf[size_t(i)] = int32_t(runEnds.size());
        else if (saved == SavedAs::Otherwise)
            runEnds.push_back(i);
    }
    // Closes the last run. The count is no record index, which is how the writing loop knows that
    // nothing follows.
    runEnds.push_back(count);
    // Each run's names in key order, the runs one after the other.
    std::vector<int32_t> runStarts(runEnds.size() + 1, 0);
    // Each run is counted one slot further on, so that the running sum turns the counts into start
    // positions: runs of 2 and 1 names give 0, 2, 1 and then 0, 2, 3. The last entry is the total.
    for (int32_t i = 0; i < count; ++i)
        if (runOf[size_t(i)] >= 0)
            ++runStarts[size_t(runOf[size_t(i)]) + 1];
    for (size_t r = 1; r < runStarts.size(); ++r)
        runStarts[r] += runStarts[r - 1];
    // The next free place of each run. It is a copy because runStarts is still needed unchanged
    // for the writing loop.
    std::vector<int32_t> placed(runStarts.begin(), runStarts.end() - 1);
    std::vector<const YString*> names(static_cast<size_t>(runStarts.back()));
    std::vector<YString> values(static_cast<size_t>(runStarts.back()));
    // Visiting the records in key order and dropping each into its run leaves every run sorted by
    // key without a sort per run.
    for (const int32_t i : keys.OrderOfKeys(count))
        if (const int32_t run = runOf[size_t(i)]; run >= 0)
        {
            const int32_t at = placed[size_t(run)]++;
            // Points into the kept keys, which must therefore stay unchanged until the runs are
            // written.
            names[size_t(at)] = &keys.KeptKey(i);
            values[size_t(at)] = std::move(texts[size_t(i)]);
        }
    for (size_t r = 0; r < runEnds.size(); ++r)
    {
        // A run may be empty, as between two adjacent records saved otherwise; its length is then
        // 0 and only the record after it is saved.
        const int32_t first = runStarts[r];
        item.SetAttributesInOrder(names.data() + first, values.data() + first, runStarts[r + 1] - first);
        if (const int32_t after = runEnds[r]; after < count)
            saveOtherwise(records[after], keys.KeptKey(after));
    }
}
} // namespace

namespace
{
// Loads each record in the order of the records, with the values of the
// records that one attribute each holds found beforehand in the order of
// their keys: one walk along the item's attributes instead of a search for
// each record.
template <class Load>
void LoadRecordsInKeyOrder(YXMLItem& item, YPluginParameterInfo* records, int32_t count, YParameterStateKeys& keys,
                           Load load)
{
    for (int32_t i = 0; i < count; ++i)
        keys.KeyOf(i, records[i]);
    // The keys in their order, then what each finds, then (by record) the value.
    std::vector<const YString*> slots(size_t(std::max(count, 0)) * 3, nullptr);
    // One allocation serves three tables of count entries each. The first two are filled in key
    // order, the third is indexed by record.
    const YString** const names = slots.data();
    const YString** const found = names + count;
    const YString** const valueOf = found + count;
    const std::vector<int32_t>& order = keys.OrderOfKeys(count);
    int32_t named = 0;
    for (const int32_t i : order)
        if (HeldInOneAttribute(records[i]))
            names[named++] = &keys.KeptKey(i);
    item.FindAttributeValuesInOrder(names, named, found);
    named = 0;
    // Repeats the walk and the test that filled names, so the n-th result meets the n-th name
    // again. If records 2 and 0 come in that key order, found[0] goes to valueOf[2] and found[1]
    // to valueOf[0]. Both loops must keep the same condition.
    for (const int32_t i : order)
        if (HeldInOneAttribute(records[i]))
            valueOf[i] = found[named++];
    // The value pointers refer to texts held by the item, so load must not change its attributes
    // before the loop ends. Loading a group header may ask the item for a sub item, but sets no
    // attribute on it.
    for (int32_t i = 0; i < count; ++i)
        load(records[i], keys.KeptKey(i), valueOf[i]);
}
} // namespace

bool YPlugin::SaveState(YXMLItem& item)
{
    SaveRecordsInRuns(item, Records(), RecordCount(), stateKeys_,
                      [&item](YPluginParameterInfo& record, const YString& key)
                      { SaveParameterRecordUnder(item, record, key); });
    StoreSpecialParameters(YStoreContext{true, &item});
    return false;
}

// Lists the keys of the float records in record order, built in the full form, without the
// trimming used for group presets.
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
    // Lives until the function returns, so the refresh stays off during the update calls at the
    // end as well.
    EditorRefreshSuspension suspension(editorWindow_);
    // Runs outside the plug-in lock: the values that processing reads are atomics, each meaningful
    // on its own.
    LoadRecordsInKeyOrder(item, Records(), RecordCount(), stateKeys_,
                          [&item](YPluginParameterInfo& record, const YString& key, const YString* value)
                          { LoadParameterRecordUnder(item, record, key, value); });
    {
        // The audio thread reads the special objects while processing.
        AcquirePluginLock guard(*this);
        StoreSpecialParameters(YStoreContext{false, &item});
    }
    // These calls come after both records and special parameters are loaded, so they work on the
    // complete new state, and after the guard's scope has ended.
    SettingsLoaded();
    Update();
    SyncParameterValues();
    return false;
}

// Serves both directions: context.store chooses between writing and reading, and each object
// handles either in its Store. When reading, LoadState calls this under the plug-in lock.
void YPlugin::StoreSpecialParameters(const YStoreContext& context)
{
    if (!context.item || !info_.specialParameters)
        return;
    for (int32_t i = 0; i < info_.specialParameterCount; ++i)
    {
        YPluginSpecialParameter& entry = info_.specialParameters[i];
        // Entries without a name, of a kind that is not stored, or without an object are passed
        // over and get no sub item.
        if (entry.name.IsEmpty() || !YPluginSpecialParameter::IsStored(entry.kind) || !entry.object)
            continue;
        entry.object->Store(YStoreContext{context.store, context.item->GetOrCreateSubItem(entry.name)});
    }
}

// Gives the index one past the group's last record. The search starts behind firstIndex, so the
// group's own header does not end it.
int32_t YPlugin::GroupEnd(int32_t firstIndex) const noexcept
{
    for (int32_t i = firstIndex + 1; i < RecordCount(); ++i)
    {
        const YPluginParameterInfo& record = Records()[i];
        const bool bound =
            record.type == YPluginParameterType::GroupHeader || record.type == YPluginParameterType::GroupMarker;
        // A header or marker without StartsGroup stays inside the group. From a header at 3, with
        // a plain header at 5 and a starting marker at 8, the result is 8.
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
    // Uses group mode, so keys may be trimmed, and saves record by record instead of through the
    // kept state keys that SaveState uses.
    for (int32_t i = firstIndex; i < end; ++i)
        SaveParameterRecord(item, Records()[i], true);
    StoreParameterGroupExtra(firstIndex, YStoreContext{true, &item});
}

void YPlugin::LoadParameterGroup(int32_t firstIndex, YXMLItem& item)
{
    if (!IsRecordIndex(firstIndex))
        return;
    const int32_t end = GroupEnd(firstIndex);
    // Records missing from the item go back to their defaults, so a partial preset still sets the
    // values of the whole group.
    for (int32_t i = firstIndex; i < end; ++i)
        LoadParameterRecord(item, Records()[i], true);
    StoreParameterGroupExtra(firstIndex, YStoreContext{false, &item});
    SettingsLoaded();
    Update();
    SyncParameterValues();
    // Called last, when the new values are in place and synchronised; LoadState makes no such
    // call.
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
        // One hit is enough, and every form of key is tried whatever the record's type.
        // FindSubItem is used rather than GetOrCreateSubItem, so the test adds nothing to the
        // item.
        if (item.HasAttribute(key) || item.HasAttribute(KeyWithSuffix(key, "Enum")) ||
            item.HasAttribute(KeyWithSuffix(key, "Collapsed")) || item.FindSubItem(KeyWithSuffix(key, "PresetManager")))
            return true;
    }
    return false;
}

void YPlugin::UpdateGroupPresetCaptions()
{
    // Reads through GetExtras, so records without extras are skipped without allocating any.
    for (int32_t i = 0; i < RecordCount(); ++i)
        if (YPluginPresetManager* manager = Records()[i].GetExtras().groupPresetManager.get())
            manager->UpdatePresetsButtonCaption();
}
