#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/YDepthScope.h"
#include "framework/core/YException.h"
#include "framework/core/YString.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YSharedNames.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YSettingsAccess.h"

// The target list of a modulation source (a modulator or a multiparameter):
// the entries in list order, never empty, and Value, MaxValue and Range of
// targets 2 to 4 exposed as records of their own so that a host or another
// modulator can automate them. Entry is YLFOParameter or a type derived from it.
//
// The Value and MaxValue records of every target, and the exposed ones, read
// and take their text as the first target's parameter does (a frequency shows
// in Hz); the container is their text owner.
//
// Threads: the list changes on the main thread (learning, editors, settings)
// and is read on the audio thread; both sides hold the source's lock (the
// modulator lock or the multiparameter lock). Texts on the main thread.
template <class Entry>
class YParameterToEditContainer : public YParameterTextOwner
{
public:
    static constexpr int32_t kExposedTargets = 4;
    enum Kind
    {
        kValue = 0,
        kMaxValue = 1,
        kRange = 2
    };

    explicit YParameterToEditContainer(YSynchronizer& lock) : lock_(lock)
    {
        static const char* const kKinds[3] = {" Value", " MaxValue", " Range"};
        static const double kDefaults[3] = {0.5, 0.5, 1.0};
        for (int32_t kind = 0; kind < 3; ++kind)
            for (int32_t j = 1; j < kExposedTargets; ++j)
            {
                // "Parameter 2 Value": the same in every container of every instance.
                const YString name = YSharedNames::Joined(YSharedNames::Numbered("Parameter ", j + 1), kKinds[kind]);
                YPluginParameterInfo& record = exposed_[size_t(Slot(kind, j))];
                record.SetupFloat(name, name, "", "", &ParameterTextPercent<YPluginParameterInfo>, 0.0, 1.0,
                                  kDefaults[kind]);
                if (kind != kRange)
                    InstallTargetValueText(record);
                synced_[size_t(Slot(kind, j))] = kDefaults[kind];
            }
    }
    virtual ~YParameterToEditContainer() = default;
    YParameterToEditContainer(const YParameterToEditContainer&) = delete;
    YParameterToEditContainer& operator=(const YParameterToEditContainer&) = delete;

    YSynchronizer& GetTargetLock() noexcept { return lock_; }
    int32_t GetTargetCount() const noexcept { return int32_t(targets_.size()); }
    Entry& GetTarget(int32_t index) const { return *targets_.at(size_t(index)); }
    Entry& First() const { return *targets_.front(); }

    // The Value, MaxValue or Range record of target 1 to 4 (0-based j): the
    // first entry's own records for target 1, exposed records otherwise.
    YPluginParameterInfo& GetTargetRecord(int32_t j, Kind kind)
    {
        if (j == 0)
        {
            Entry& first = First();
            return kind == kValue ? first.value : kind == kMaxValue ? first.maxValue : first.range;
        }
        return exposed_.at(size_t(Slot(kind, j)));
    }

    void AppendTarget(std::unique_ptr<Entry> entry)
    {
        InstallTargetValueTexts(*entry);
        targets_.push_back(std::move(entry));
    }
    // Inserts an entry at a place after the first (the first entry's object
    // stays: the host's parameters hold its records); beyond the end appends.
    void InsertTarget(int32_t at, std::unique_ptr<Entry> entry)
    {
        InstallTargetValueTexts(*entry);
        at = std::clamp(at, 1, GetTargetCount());
        targets_.insert(targets_.begin() + at, std::move(entry));
    }
    // Removes the entry at the index while others remain; the first entry's
    // object stays and takes the second one's settings instead. Throws
    // "Index out of range." for an index outside the list.
    void RemoveTargetKeepingFirst(int32_t index)
    {
        if (index < 0 || index >= GetTargetCount())
            YThrowTranslated("Index out of range.");
        if (GetTargetCount() < 2)
            return;
        if (index == 0)
        {
            First().CopyFrom(*targets_[1]);
            InstallTargetValueTexts(First());
            index = 1;
        }
        targets_.erase(targets_.begin() + index);
    }
    // Throws "Index out of range." for an index outside the list.
    void RemoveTargetAt(int32_t index)
    {
        if (index < 0 || index >= GetTargetCount())
            YThrowTranslated("Index out of range.");
        targets_.erase(targets_.begin() + index);
    }
    // Removes every entry from position first on (nothing when shorter).
    void ClearTargetsFrom(int32_t first)
    {
        if (first < GetTargetCount())
            targets_.resize(size_t(first));
    }

    bool IsLearning() const noexcept { return learning_; }
    YAudioPlugin* GetPlugin() const noexcept { return plugin_; }

    // Copies the exposed records of targets 2 to 4 into their entries when
    // they moved since the last copy (audio thread; the caller holds the lock).
    void SyncTargetParameters() noexcept
    {
        const int32_t count = GetTargetCount();
        for (int32_t j = 1; j < kExposedTargets && j < count; ++j)
            for (int32_t kind = 0; kind < 3; ++kind)
            {
                const size_t slot = size_t(Slot(kind, j));
                const double value = exposed_[slot].GetEffectiveFloat();
                if (std::fabs(value - synced_[slot]) < 1e-20)
                    continue;
                synced_[slot] = value;
                Entry& entry = *targets_[size_t(j)];
                YPluginParameterInfo& record = kind == kValue      ? entry.value
                                               : kind == kMaxValue ? entry.maxValue
                                                                   : entry.range;
                record.SetFloatValue(value);
                record.SetPreviousValue(value);
            }
    }

    // The whole list with the settings item: storing appends a "Parameter"
    // child per entry; loading keeps the first entry's object (and so the
    // records of target 1) and replaces the rest. An item without
    // "Parameter" children is an older layout holding the first target itself.
    // The exposed records of targets the list lacks are attributes of the
    // item; those of the targets it has show their entries' values.
    void StoreParameters(const YStoreContext& context)
    {
        YTargetListAccess guard(plugin_, lock_);
        if (!guard.IsHeld())
            return;
        YXMLItem& item = *context.item;
        if (context.IsStoring())
        {
            // A host's value that no block has applied yet is the one kept.
            SyncTargetParameters();
            for (const auto& entry : targets_)
                StoreEntry(*entry, YStoreContext{true, item.AddSubItem("Parameter")});
            StoreExposedRecords(context);
            return;
        }
        ClearTargetsFrom(1);
        bool any = false;
        for (YXMLItem* child : item.SubItems())
        {
            if (!child->GetName().Equals("Parameter"))
                continue;
            auto entry = NewEntry();
            StoreEntry(*entry, YStoreContext{false, child});
            targets_.push_back(std::move(entry));
            any = true;
        }
        if (any)
        {
            First().CopyFrom(*targets_[1]);
            targets_.erase(targets_.begin() + 1);
        }
        else
            StoreEntry(First(), YStoreContext{false, &item});
        for (auto& entry : targets_)
            InstallTargetValueTexts(*entry);
        StoreExposedRecords(context);
    }

    // Learning: every parameter the user moves becomes a target or widens
    // its captured range. "Clear & Learn" keeps only the first entry.
    void StartLearning(bool clear)
    {
        YTargetListAccess guard(plugin_, lock_);
        if (!guard.IsHeld())
            return;
        learning_ = true;
        clearLearn_ = clear;
        if (clear)
        {
            ClearTargetsFrom(1);
            First().learnMinimum = -1.0;
            First().learnMaximum = -1.0;
            First().learnClear = true;
            return;
        }
        for (auto& entry : targets_)
        {
            entry->learnMinimum = -1.0;
            entry->learnMaximum = -1.0;
            entry->learnClear = false;
        }
    }

    // A parameter the user moved to the normalised value u while learning.
    void LearnTargetParameter(int32_t index, double u)
    {
        if (!learning_)
            return;
        YTargetListAccess guard(plugin_, lock_);
        if (!guard.IsHeld())
            return;
        Entry* found = nullptr;
        for (auto& entry : targets_)
            if (entry->parameterIndex == index && (entry->enabled || entry->learnClear))
            {
                found = entry.get();
                break;
            }
        if (!found)
        {
            Entry& first = First();
            // A cleared first entry takes the first parameter touched.
            if (first.learnClear && first.learnMinimum < -0.5 && !first.enabled)
                found = &first;
            else
            {
                auto entry = NewEntry();
                found = entry.get();
                InstallTargetValueTexts(*entry);
                targets_.push_back(std::move(entry));
            }
            if (plugin_)
                found->SetTarget(*plugin_, index);
            else
                found->parameterIndex = index;
            SetBoth(found->value, 0.5);
            SetBoth(found->maxValue, 0.5);
        }
        found->enabled = true;
        if (found->learnMinimum < -0.5)
        {
            found->learnMinimum = u;
            found->learnMaximum = u;
            return;
        }
        if (u == found->learnMinimum || u == found->learnMaximum)
            return;
        found->learnMinimum = std::min(found->learnMinimum, u);
        found->learnMaximum = std::max(found->learnMaximum, u);
        SetBoth(found->value, found->learnMinimum);
        SetBoth(found->maxValue, found->learnMaximum);
        SetBoth(found->range, found->learnMaximum - found->learnMinimum);
        found->rangeMode = 4; // "Interval"
    }

    // Ends learning and drops the entries without a captured range; a
    // dropped first entry takes the second's settings, or is switched off.
    void StopLearning()
    {
        YTargetListAccess guard(plugin_, lock_);
        if (!guard.IsHeld())
            return;
        learning_ = false;
        for (int32_t i = GetTargetCount() - 1; i >= 0; --i)
        {
            Entry& entry = *targets_[size_t(i)];
            if (entry.HasCapturedRange())
                continue;
            if (i > 0)
            {
                targets_.erase(targets_.begin() + i);
                continue;
            }
            if (GetTargetCount() > 1)
            {
                entry.CopyFrom(*targets_[1]);
                targets_.erase(targets_.begin() + 1);
            }
            else
                entry.enabled = false;
        }
        for (auto& entry : targets_)
            entry->learnClear = false;
    }
    // Points every entry at the parameter its stored name identifies. An
    // entry whose parameter is gone is removed; the first one takes over the
    // second one's settings instead (and the walk starts again), or, when it
    // is the only one, stays switched off on parameter 0.
    void ValidateTargetList(YAudioPlugin& plugin)
    {
        YTargetListAccess guard(plugin_, lock_);
        if (!guard.IsHeld())
            return;
        int32_t i = 0;
        while (i < GetTargetCount())
        {
            Entry& entry = *targets_[size_t(i)];
            if (entry.ResolveTarget(plugin))
                ++i;
            else if (i > 0)
                targets_.erase(targets_.begin() + i);
            else if (GetTargetCount() == 1)
            {
                entry.enabled = false;
                ++i;
            }
            else
            {
                entry.CopyFrom(*targets_[1]);
                targets_.erase(targets_.begin() + 1);
            }
        }
    }

    // After a settings load: learning ends without dropping anything, and the
    // plug-in's next ramps start from the loaded values. Main thread.
    void ClearLearning()
    {
        learning_ = false;
        if (plugin_)
            plugin_->RestartInterpolation();
    }

    // The text of a target value v (0..1): the first target's parameter at
    // v; in percent while that text asks for a target value again, or while
    // the first target has no parameter.
    YString ValueToText(YPluginParameterInfo& /*record*/, double value) override
    {
        if (toTextDepth_ > 0 || !plugin_ || targets_.empty() || First().parameterIndex < 0)
            return FormatPercent(value);
        YDepthScope depth(toTextDepth_);
        return plugin_->GetParameterValueNameFrom01(First().parameterIndex, value);
    }
    // A typed target value, parsed by the first target's parameter; a plain
    // percentage while that parsing asks for a target value again.
    double TextToValue(YPluginParameterInfo& /*record*/, const YString& text) override
    {
        if (toValueDepth_ > 0 || !plugin_ || targets_.empty() || First().parameterIndex < 0)
            return YString::ToDouble(text) * 0.01;
        YDepthScope depth(toValueDepth_);
        return plugin_->ParseParameterValueName(First().parameterIndex, text);
    }
    // Gives an entry's Value and MaxValue records this container's text.
    void InstallTargetValueTexts(Entry& entry) noexcept
    {
        InstallTargetValueText(entry.value);
        InstallTargetValueText(entry.maxValue);
    }

protected:
    // The exposed records with the item, under the list's lock: storing
    // writes those of targets beyond the list (unless at their defaults);
    // loading gives each the value of its entry, or of its attribute when
    // the list has no such target, and marks it applied.
    void StoreExposedRecords(const YStoreContext& context)
    {
        static const char* const kKeys[3] = {"Value", "MaxValue", "Range"};
        for (int32_t kind = 0; kind < 3; ++kind)
            for (int32_t j = 1; j < kExposedTargets; ++j)
            {
                const size_t slot = size_t(Slot(kind, j));
                YPluginParameterInfo& record = exposed_[slot];
                const bool listed = j < GetTargetCount();
                if (context.IsStoring() && listed)
                    continue;
                YString key("Parameter");
                key.Append(YString::FromInteger(j + 1));
                key.AppendText(kKeys[kind]);
                double value = record.GetFloatValue();
                if (!listed)
                    ExchangeDouble(context, key, value, record.asFloat.defaultValue, YWriteRule::UnlessDefault,
                                   YMissingRule::GivesDefault);
                if (context.IsStoring())
                    continue;
                if (listed)
                {
                    const Entry& entry = *targets_[size_t(j)];
                    value = kind == kValue      ? entry.value.GetFloatValue()
                            : kind == kMaxValue ? entry.maxValue.GetFloatValue()
                                                : entry.range.GetFloatValue();
                }
                value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : record.asFloat.defaultValue;
                SetBoth(record, value);
                synced_[slot] = value;
            }
    }

    void InstallTargetValueText(YPluginParameterInfo& record) noexcept
    {
        record.textCallback = &OwnerValueText;
        record.textOwner = this;
    }

    static int32_t Slot(int32_t kind, int32_t j) noexcept { return kind * (kExposedTargets - 1) + (j - 1); }
    static void SetBoth(YPluginParameterInfo& record, double value) noexcept
    {
        record.SetFloatValue(value);
        record.SetPreviousValue(value);
    }
    // A fresh entry of the source's kind, and one entry's settings exchange.
    virtual std::unique_ptr<Entry> NewEntry() const { return std::make_unique<Entry>(); }
    virtual void StoreEntry(Entry& entry, const YStoreContext& context) { entry.Store(context, plugin_); }

    YAudioPlugin* plugin_ = nullptr;
    std::vector<std::unique_ptr<Entry>> targets_;
    // Read by the audio thread (a learning source is not processed).
    std::atomic<bool> learning_{false};
    bool clearLearn_ = false;

private:
    YSynchronizer& lock_;
    int32_t toTextDepth_ = 0;  // re-entry of ValueToText
    int32_t toValueDepth_ = 0; // re-entry of TextToValue
    std::array<YPluginParameterInfo, 3 * (kExposedTargets - 1)> exposed_;
    std::array<double, 3 * (kExposedTargets - 1)> synced_{};
};
