// The preset manager's name, store file, current preset and Presets button.
#include "presets/YPresetManagerBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YRandomState.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContentData.h"
#include "presets/YPresetDataPaths.h"
#include "presets/YPresetManagerCaptionButton.h"

namespace
{
// With the name "Lfo", these suffixes give the file "Lfopresets.xml", the root element
// "Lfopresets" and the first copy of a damaged file "Lfopresets.xml.bad".
constexpr const char* kStoreFileSuffix = "presets.xml";
constexpr const char* kStoreRootSuffix = "presets";
constexpr const char* kBadFileSuffix = ".bad";
constexpr const char* kStampLabel = "LoadXML test cache";

// Compares the sizes first, so files of different length are told apart without reading them.
// Equal sizes are then compared in blocks of 65536 bytes, and a shorter read from the second file
// counts as a difference.
bool SameFileBytes(const YString& first, const YString& second)
{
    YFileStream a(first, YFileStream::kRead);
    YFileStream b(second, YFileStream::kRead);
    if (a.GetSize() != b.GetSize())
        return false;
    std::vector<char> left(1 << 16), right(1 << 16);
    for (;;)
    {
        const int32_t got = a.Read(left.data(), int32_t(left.size()));
        if (got <= 0)
            return true;
        if (b.Read(right.data(), got) != got || std::memcmp(left.data(), right.data(), size_t(got)) != 0)
            return false;
    }
}
} // namespace

YPresetManagerBase::YPresetManagerBase() = default;

YPresetManagerBase::~YPresetManagerBase()
{
    // The button outlives no manager's memory of it: it forgets this one.
    if (presetsButton_)
        presetsButton_->GetDestroyedEvent().RemoveHandlersOf(this);
}

void YPresetManagerBase::ReadRecord(const std::function<void()>& section) const
{
    // The guard is optional: without one the section runs directly, which suits a record that only
    // the GUI thread touches.
    if (recordGuard_)
        recordGuard_->Read(section);
    else
        section();
}

void YPresetManagerBase::ChangeRecord(const std::function<void()>& section) const
{
    if (recordGuard_)
        recordGuard_->Change(section);
    else
        section();
}

YString YPresetManagerBase::GetCurrentPresetKey() const
{
    YString key;
    // The text is taken inside the section and returned by value, so no caller holds a reference
    // into a record that another thread may write.
    ReadRecord([&] { key = *currentKey_; });
    return key;
}

YString YPresetManagerBase::GetCurrentPresetName() const
{
    YString name;
    ReadRecord([&] { name = *currentName_; });
    return name;
}

void YPresetManagerBase::SetCurrentPreset(const YString& key, const YString& name)
{
    // Key and name change in one section, so no other holder of the guard finds the new key beside
    // the old name.
    ChangeRecord(
        [&]
        {
            *currentKey_ = key;
            *currentName_ = name;
        });
    // The remembered index belonged to the former preset. At -1, FindCurrentIndex searches by key
    // until MakeCurrent sets a new index.
    currentIndex_ = -1;
}

void YPresetManagerBase::ClearCurrentPreset() noexcept
{
    ChangeRecord(
        [this]
        {
            currentKey_->Clear();
            currentName_->Clear();
        });
    currentIndex_ = -1;
}

void YPresetManagerBase::TakeName(const YString& name)
{
    // SetOwner passes through here each time, so an equal name must return before the clear, or
    // setting the same owner again would lose the current preset.
    if (YString::Compare(name, name_) == 0)
        return;
    name_ = name;
    ClearCurrentPreset();
}

YString YPresetManagerBase::GetPresetsXmlPath() const
{
    YString file = name_;
    file.AppendText(kStoreFileSuffix);
    // The check covers the name with its suffix, before the path is joined to the user data
    // folder.
    if (!IsSingleFileNameComponent(file))
        YThrowMessage(YExceptionCode::General, "The name \"{0}\" is not a file name.", file);
    return file;
}

YString YPresetManagerBase::GetPresetsXmlUserPath() const
{
    return PresetUserDataFile(GetPresetsXmlPath());
}

bool YPresetManagerBase::IsStoreCurrent() const
{
    return FileStamp::Of(storePath_) == stamp_;
}

void YPresetManagerBase::LoadPresetStore() noexcept
{
    try
    {
        storePath_ = GetPresetsXmlUserPath();
    }
    catch (...)
    {
        return; // a name that names no file keeps no store
    }
    if (!temporariesRemoved_)
    {
        temporariesRemoved_ = true;
        YPresetStoreFile::RemoveAbandonedTemporaries(storePath_);
    }
    // The stamp counts only while the store in memory holds something; an empty store goes on to
    // the file even when the stamps match.
    if (!storeRoot_.Attributes().IsEmpty() || !storeRoot_.SubItems().IsEmpty())
    {
        // A check that fails yields false, which leads to another read rather than to trusting the
        // store in memory.
        const bool current = YGuarded(kStampLabel, false, [this] { return IsStoreCurrent(); });
        if (current)
            return;
    }
    // Stamped before reading: a file replaced meanwhile is read again next
    // time. A rewrite below stamps what it wrote.
    const FileStamp found = FileStamp::Of(storePath_);
    stamp_ = found;
    YGuardedVoid("YPresetManagerT::LoadPresetStore",
                 [this, &found]
                 {
                     // With no file there is nothing to take over, so presets in memory that were
                     // never saved stay.
                     if (!YFile::Exists(storePath_))
                         return;
                     if (found == failedStamp_)
                         return; // still the damaged file already kept aside
                     YString rootName = name_;
                     rootName.AppendText(kStoreRootSuffix);
                     storeRoot_.SetName(rootName);
                     std::string bytes;
                     bool parsed = false;
                     try
                     {
                         bytes = YPresetStoreFile::ReadBytes(storePath_);
                         parsed = YPresetStoreFile::Parse(bytes, storeRoot_);
                     }
                     catch (const YOutOfMemory&)
                     {
                         // Lack of memory says nothing about the file's content, so it leaves here
                         // before the file can be marked as damaged.
                         throw;
                     }
                     catch (const YException& failure)
                     {
                         // A file that cannot be opened is not treated as damaged: it gets neither
                         // a failed stamp nor a copy. Other failures go on with parsed still false
                         // and do.
                         if (failure.GetCode() == YExceptionCode::FileOpen)
                             return;
                     }
                     if (!parsed)
                     {
                         // What is in memory stays; the file is kept before a save
                         // replaces it (the save tries again when this copy fails).
                         failedStamp_ = found;
                         // Cleared before the copy is tried, because the copy may throw;
                         // KeepUnreadableStoreAside sets it again only at its end.
                         keptAside_ = false;
                         KeepUnreadableStoreAside();
                         return;
                     }
                     failedStamp_ = FileStamp();
                     // These are the bytes as read, before presets are compressed.
                     // WriteMergedStore compares the disk with them, so they must be in place
                     // before it runs.
                     knownBytes_ = std::move(bytes);
                     if (YPresetStore::CompressPresets(storeRoot_) > 0)
                         WriteMergedStore();
                 });
}

void YPresetManagerBase::SavePresetStore()
{
    storePath_ = GetPresetsXmlUserPath();
    YPresetStore::CompressPresets(storeRoot_);
    // The root has no name yet when no file was there to load, since LoadPresetStore names it only
    // just before parsing.
    if (storeRoot_.GetName().IsEmpty())
    {
        YString rootName = name_;
        rootName.AppendText(kStoreRootSuffix);
        storeRoot_.SetName(rootName);
    }
    // The lock is held from here through the write. If it were released between merge and write,
    // another writer's save in that gap would be overwritten.
    const YPresetStoreFile::WriteLock lock(storePath_);
    // Only the very file that failed to parse needs a copy. This comes before the write, so a copy
    // that throws leaves the damaged file in place.
    if (!keptAside_ && YFile::Exists(storePath_) && FileStamp::Of(storePath_) == failedStamp_)
        KeepUnreadableStoreAside();
    MergeChangesOnDisk();
    WriteStoreFile();
    // Reached only after a successful write, when the damaged file has been replaced; after a
    // failed write the stamp stays and the next save checks again.
    failedStamp_ = FileStamp();
}

void YPresetManagerBase::WriteMergedStore()
{
    const YPresetStoreFile::WriteLock lock(storePath_);
    MergeChangesOnDisk();
    WriteStoreFile();
}

void YPresetManagerBase::MergeChangesOnDisk()
{
    // The element is looked up before the merge, because afterwards the key may already belong to
    // the other writer's preset. Without a key there is nothing to follow.
    YXMLItem* const current = GetCurrentPresetKey().IsEmpty() ? nullptr : FindCurrentPreset();
    const std::vector<YXMLItem*> renamed = YPresetStoreFile::MergeChangesOnDisk(storePath_, storeRoot_, knownBytes_);
    // The current preset gave way to a twin from the file: its key follows
    // it, since its old key now names the other writer's preset.
    if (current && std::find(renamed.begin(), renamed.end(), current) != renamed.end())
    {
        MakeCurrent(*current);
        UpdatePresetsButtonCaption();
    }
}

void YPresetManagerBase::WriteStoreFile()
{
    // Bytes and stamp are renewed together, so the next LoadPresetStore takes this save as current
    // and the next merge starts from it. Both callers hold the write lock, which keeps other
    // writers out between the two lines.
    knownBytes_ = YPresetStoreFile::Write(storePath_, storeRoot_);
    stamp_ = FileStamp::Of(storePath_);
}

void YPresetManagerBase::KeepUnreadableStoreAside()
{
    // An empty file has nothing to preserve and counts as kept. Otherwise the names are tried in
    // turn: if ".bad" holds other bytes and ".bad2" is free, the copy goes to ".bad2"; if ".bad"
    // already holds the same bytes, no second copy is made.
    if (failedStamp_.length > 0)
        for (int32_t n = 1;; ++n)
        {
            YString bad = storePath_;
            bad.AppendText(kBadFileSuffix);
            if (n > 1)
                bad.Append(YString::FromInteger(n));
            if (!YFile::Exists(bad))
            {
                CopyFile(storePath_, bad);
                break;
            }
            if (SameFileBytes(storePath_, bad))
                break;
        }
    keptAside_ = true;
}

void YPresetManagerBase::ReadPresetCacheStamp() noexcept
{
    // Nothing is read here, yet a filled store then counts as current at the next load. Call it
    // only when the store in memory matches the file.
    stamp_ = FileStamp::Of(storePath_);
}

void YPresetManagerBase::CollectPresets(YPresetElementList& list, bool skipRandomizer)
{
    YPresetStore::CollectPresetElements(storeRoot_, list, skipRandomizer);
}

void YPresetManagerBase::MakeCurrent(YXMLItem& preset)
{
    YPresetElementList list;
    CollectPresets(list, true);
    SetCurrentPreset(YPresetStore::GetPresetPathKey(preset, list),
                     preset.GetAttributeWithDefault(YPresetStore::kPresetName, YString()));
    // Must follow SetCurrentPreset, which resets the index to -1.
    currentIndex_ = YPresetStore::IndexInList(list, &preset);
}

int32_t YPresetManagerBase::FindCurrentIndex(const YPresetElementList& list)
{
    const YString key = GetCurrentPresetKey();
    // Suppose two presets share the key "Bass" at indices 2 and 5, and MakeCurrent took the one at
    // 5. The key at 5 still matches, so 5 is returned without a search. If the list has shifted
    // and another key stands at 5, the search by key decides.
    if (!key.IsEmpty() && currentIndex_ >= 0 && currentIndex_ < list.Count() &&
        YPresetStore::GetPresetPathKey(*list[currentIndex_], list) == key)
        return currentIndex_;
    return YPresetStore::FindPresetByPathKey(storeRoot_, list, key);
}

YXMLItem* YPresetManagerBase::FindCurrentPreset()
{
    const YString key = GetCurrentPresetKey();
    YPresetElementList list;
    CollectPresets(list, true);
    int32_t index = FindCurrentIndex(list);
    if (index >= 0)
        return list[index];
    // An index key counts positions in the list without randomizer folders, so it must not be
    // looked up in the longer list below.
    if (key.IsEmpty() || YPresetStore::IsIndexKey(key))
        return nullptr;
    YPresetElementList all;
    CollectPresets(all, false);
    index = YPresetStore::FindPresetByPathKey(storeRoot_, all, key);
    return index >= 0 ? all[index] : nullptr;
}

YString YPresetManagerBase::GetPresetWindowIdentifier() const
{
    YString identifier("Presets_");
    identifier.Append(name_);
    return identifier;
}

void YPresetManagerBase::SetPresetsButton(YPresetManagerCaptionButton* button)
{
    // The old button's handler goes first, so setting the same button again leaves one handler,
    // not two.
    if (presetsButton_)
        presetsButton_->GetDestroyedEvent().RemoveHandlersOf(this);
    presetsButton_ = button;
    if (button)
        button->GetDestroyedEvent().AddHandler(this, &YPresetManagerBase::OnPresetsButtonDestroyed);
}

void YPresetManagerBase::OnPresetsButtonDestroyed(const YOnItemParams<YPresetManagerCaptionButton*>& params)
{
    if (params.item == presetsButton_)
        presetsButton_ = nullptr;
}

void YPresetManagerBase::UpdatePresetsButtonCaption()
{
    // Owners that refresh the caption while they are placed are placed again
    // by the update below; that inner call has nothing new to show.
    if (!presetsButton_ || updatingCaption_)
        return;
    updatingCaption_ = true;
    // Clears the flag on every way out, exceptions included; a flag left set would make all later
    // caption updates return at once.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updatingCaption_};
    YContent content;
    YStdIcon icon = -1;
    const YString name = GetCurrentPresetName();
    if (!name.IsEmpty())
        content = YContent::FromText(name, YContentRecord::kPlainTextFormat);
    else
    {
        icon = ParseStdIconName("presets");
        content = YContent::FromText(YTranslate("Presets"));
        YContentData::ForChange(content).SetStdIcon(icon);
    }
    presetsButton_->SetContent(content, icon);
    // Turned off on the button and, if it already has one, on its control, so a preset's name
    // appears in its own case.
    presetsButton_->upperCase = false;
    if (YControl* shown = presetsButton_->GetControl())
        shown->EditFlags().upperCase = false;
    // The caption bar takes the new caption now: a layout pass of the whole
    // window would also give a host's window its minimal size again.
    if (YControl* owner = presetsButton_->GetOwner())
    {
        owner->GetStyle().PrepareControl(*owner);
        owner->Update();
    }
}

int32_t YPresetManagerBase::ChooseRandomIndex(int32_t count) noexcept
{
    // The low 16 bits of the draw are dropped before the remainder: a draw of 0x00070000 becomes
    // 7, and among 5 presets 7 % 5 picks index 2. A count of 0 would divide by zero;
    // CollectStepPresets rules that out for LoadRandomPreset.
    return int32_t((g_RandomState32.Next() >> 16) % uint32_t(count));
}

int32_t YPresetManagerBase::ChooseAdjacentIndex(int32_t current, int32_t step, int32_t count) noexcept
{
    // The sum is 64-bit so that it cannot overflow. With 5 presets, index 4 and step +1 give 5 % 5
    // = 0; index 0 and step -1 give -1 + 500 = 499, and 499 % 5 = 4. With no current preset, -1
    // and step -1 give 498 % 5 = 3. A step back beyond a hundred rounds ends at 0: -600 + 500 is
    // still negative.
    int64_t chosen = int64_t(current) + step;
    if (chosen < 0)
        chosen += 100 * int64_t(count);
    if (chosen < 0)
        chosen = 0;
    return int32_t(chosen % count);
}

YPresetManagerEvent& YPresetManagerBase::EventOf(YPublishedOnce<YPresetManagerEvent>& slot)
{
    // Only the getters create an event. The two Fire methods read the slot directly, so firing
    // without a listener allocates nothing.
    if (!slot.IsPublished())
        slot.Publish(std::make_unique<YPresetManagerEvent>());
    return *slot.Get();
}

void YPresetManagerBase::FireRandomized()
{
    YOnItemParams<YPresetManagerBase*> params;
    params.item = this;
    if (YPresetManagerEvent* event = randomizedEvent_.Get()) // none: nobody listens
        event->CallHandlers(params);
}

void YPresetManagerBase::FireRandomPresetLoaded()
{
    YOnItemParams<YPresetManagerBase*> params;
    params.item = this;
    if (YPresetManagerEvent* event = randomPresetLoadedEvent_.Get()) // none: nobody listens
        event->CallHandlers(params);
}
