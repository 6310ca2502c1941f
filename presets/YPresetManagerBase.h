#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/YDateTime.h"
#include "framework/core/YEvent.h"
#include "framework/core/YEventTarget.h"
#include "framework/core/YPublishedOnce.h"
#include "framework/core/YString.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetRecordGuard.h"
#include "presets/YPresetStoreFile.h"

class YPresetManagerBase;
class YPresetManagerCaptionButton;

using YPresetManagerEvent = YEvent<YOnItemParams<YPresetManagerBase*>>;

// What every preset manager has, whatever its owner: its name, the store (one
// XML file "<name>presets.xml" in the user data folder, re-read when it was
// replaced or changed, written through a new file renamed over the old under
// a lock that all writers of the store take, merged with what another writer
// saved since it was read),
// the current preset, and the Presets button of its caption bar. The
// template YPresetManagerT adds the owner. GUI thread, one thread at a time.
class YPresetManagerBase : public YEventTarget
{
public:
    static constexpr int32_t kExchangeIntervalDays = 7;

    YPresetManagerBase();
    YPresetManagerBase(const YPresetManagerBase&) = delete;
    YPresetManagerBase& operator=(const YPresetManagerBase&) = delete;
    ~YPresetManagerBase() override;

    const YString& GetName() const noexcept { return name_; }
    // Appended to "Probability" to name the randomizer's weight attribute.
    const YString& GetWeightSuffix() const noexcept { return weightSuffix_; }

    // The current preset: its path key (empty when there is none) and name,
    // read and written under the record's guard.
    YString GetCurrentPresetKey() const;
    YString GetCurrentPresetName() const;
    void SetCurrentPreset(const YString& key, const YString& name);
    void ClearCurrentPreset() noexcept;
    // Keeps the current preset in a record of the owner's (which must
    // outlive the manager, as must the guard), so that it is stored with the
    // owner's settings and survives the manager; the record's texts are kept
    // as they are. A record that other threads also write comes with the
    // guard they keep; null when only the GUI thread touches it.
    void UseCurrentPresetRecord(YString& key, YString& name, YPresetRecordGuard* guard = nullptr) noexcept
    {
        currentKey_ = &key;
        currentName_ = &name;
        recordGuard_ = guard;
        currentIndex_ = -1;
    }

    // The store in memory; LoadPresetStore first brings it up to date.
    YXMLItem& GetStoreRoot() noexcept { return storeRoot_; }
    const YString& GetStorePath() const noexcept { return storePath_; }
    // "<name>presets.xml"; throws when the name is not a single file-name
    // component.
    YString GetPresetsXmlPath() const;
    YString GetPresetsXmlUserPath() const;
    // Reads the store file unless the store in memory matches its stamp. The
    // first load removes the temporaries of saves that were killed in the
    // store's folder. A file that does not parse changes nothing in memory and is kept
    // aside as "<file>.bad" (or ".bad2", ".bad3"… when an earlier, different
    // copy holds that name), so that the next save cannot lose it. Plain
    // presets are compressed and the file rewritten once. Never throws.
    void LoadPresetStore() noexcept;
    // Compresses the presets and writes the store; the old file stays until
    // the new one is complete. Under the writers' lock, a file that another
    // writer changed since this manager read it is merged first
    // (YPresetStoreMerge), so that no save loses another's presets. Throws
    // on a file error, on a store the loader would refuse (too many elements
    // and attributes), and when an unreadable file there cannot be kept
    // aside first; the file is then unchanged.
    void SavePresetStore();
    // Remembers the store file's stamp (length, time, identity).
    void ReadPresetCacheStamp() noexcept;
    int64_t GetStoreLength() const noexcept { return stamp_.length; }

    // The store's presets: the root's own in stored order, then the folders'
    // sorted by name; the randomizer folders left out when asked.
    void CollectPresets(YPresetElementList& list, bool skipRandomizer);

    // Makes the preset current: its key among the presets without the
    // randomizer folders, and its name.
    void MakeCurrent(YXMLItem& preset);
    // The current preset's index in a list collected without the randomizer
    // folders, or -1. Presets may share a name and so a key: while the key
    // still names the preset MakeCurrent took, that one is meant, not the
    // first of its name.
    int32_t FindCurrentIndex(const YPresetElementList& list);
    // The store's element of the current preset, or null. The key is read
    // over the list MakeCurrent built it from, so a "~N" key never names
    // another preset; a named key also finds a preset of a randomizer folder.
    YXMLItem* FindCurrentPreset();

    // The preset window's identifier, "Presets_" and the name.
    YString GetPresetWindowIdentifier() const;

    // The Presets button while one exists (owned by its caption bar).
    YPresetManagerCaptionButton* GetPresetsButton() const noexcept { return presetsButton_; }
    void SetPresetsButton(YPresetManagerCaptionButton* button);
    // Shows the current preset's name on the Presets button, or "Presets"
    // with its icon when there is none.
    void UpdatePresetsButtonCaption();

    // Made on first use (main thread): few managers ever get a handler.
    YPresetManagerEvent& GetRandomizedEvent() { return EventOf(randomizedEvent_); }
    YPresetManagerEvent& GetRandomPresetLoadedEvent() { return EventOf(randomPresetLoadedEvent_); }

    // Index choices of the random and the adjacent preset among count > 0.
    static int32_t ChooseRandomIndex(int32_t count) noexcept;
    static int32_t ChooseAdjacentIndex(int32_t current, int32_t step, int32_t count) noexcept;

    // The address of the online exchange; nothing here reads it.
    const YString& GetExchangeEndpoint() const noexcept { return exchangeEndpoint_; }
    void SetExchangeEndpoint(const YString& endpoint) { exchangeEndpoint_ = endpoint; }
    int32_t GetExchangeIntervalDays() const noexcept { return exchangeInterval_; }

protected:
    // Takes a name that differs (ignoring case and accents) and forgets the
    // current preset; an equal name changes nothing.
    void TakeName(const YString& name);

    void FireRandomized();
    void FireRandomPresetLoaded();

private:
    struct CurrentPreset
    {
        YString name;
        YString key;
    };
    using FileStamp = YPresetStoreFile::Stamp;

    static YPresetManagerEvent& EventOf(YPublishedOnce<YPresetManagerEvent>& slot);
    // Runs a section over the current-preset record under its guard.
    void ReadRecord(const std::function<void()>& section) const;
    void ChangeRecord(const std::function<void()>& section) const;
    bool IsStoreCurrent() const;
    void OnPresetsButtonDestroyed(const YOnItemParams<YPresetManagerCaptionButton*>& params);
    // Under the writers' lock: merges what changed on disk, then writes.
    void WriteMergedStore();
    // Merges into the store in memory what another writer saved since
    // knownBytes_; a file that cannot be read or parsed merges nothing. The
    // current preset's key follows it when it is renamed for a twin.
    void MergeChangesOnDisk();
    void WriteStoreFile();
    // Copies the unreadable store file (failedStamp_) under a ".bad" name.
    void KeepUnreadableStoreAside();

    YString name_;
    YString weightSuffix_;
    YString exchangeEndpoint_;
    // The small fields side by side: an instance holds a manager for each
    // of its modulators, shapes and envelopes.
    int32_t exchangeInterval_ = kExchangeIntervalDays;
    bool updatingCaption_ = false; // UpdatePresetsButtonCaption is running
    YPresetManagerCaptionButton* presetsButton_ = nullptr;
    YPublishedOnce<YPresetManagerEvent> randomizedEvent_;
    YPublishedOnce<YPresetManagerEvent> randomPresetLoadedEvent_;
    CurrentPreset ownCurrent_;
    YString* currentKey_ = &ownCurrent_.key;
    YString* currentName_ = &ownCurrent_.name;
    YPresetRecordGuard* recordGuard_ = nullptr; // not owned
    // Where MakeCurrent found the current preset in its list; only a hint,
    // checked against the key, since the store can change under it.
    int32_t currentIndex_ = -1;
    bool temporariesRemoved_ = false; // the first load cleaned the folder
    bool keptAside_ = true;           // the unreadable file of failedStamp_ has a copy
    YXMLItem storeRoot_;
    YString storePath_;
    FileStamp stamp_;
    // The file as this manager last read or wrote it: what a merge starts
    // from, and what tells another writer's save apart.
    std::string knownBytes_;
    // The stamp of a file that failed to parse, which is not read again
    // until it changes.
    FileStamp failedStamp_;
};
