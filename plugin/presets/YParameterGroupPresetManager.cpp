/*
 * Gives a parameter group of an effect its own presets: saves and loads the group, adds buttons to
 * its box and handles their clicks. A stored preset comes in through ApplyPreset, which turns away
 * unfit data before the base manager sees it, while a paste goes straight to the owner's
 * LoadPreset. That load changes the group under the plug-in's locks, keeps a copy to roll back to,
 * and informs the host afterwards. AttachGroupPresetManager puts a manager into the group's header
 * record, and FindGroupPresetManager gets it back by the same index.
 */
#include "plugin/presets/YParameterGroupPresetManager.h"

#include <memory>
#include <optional>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YPresetName.h"
#include "gui/widgets/YFailureBox.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/core/YIndexedNotes.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginEditorWindow.h"
#include "plugin/core/YPluginHost.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/modulation/YPresetIDStore.h"

namespace
{
// The managers AttachGroupPresetManager made, by group index.
struct AttachedGroupPresetManagers
{
    std::vector<YParameterGroupPresetManager*> managers;
};

YPluginParameterInfo* GroupHeader(YPlugin& plugin, int32_t groupIndex) noexcept
{
    YPluginInfo& info = plugin.GetInfo();
    // With a parameterCount of 8, indexes 0 to 7 pass and both -1 and 8 give null. The range has
    // to be tested before the record is read for its type.
    if (!info.parameters || groupIndex < 0 || groupIndex >= info.parameterCount)
        return nullptr;
    YPluginParameterInfo& record = info.parameters[groupIndex];
    return record.type == YPluginParameterType::GroupHeader ? &record : nullptr;
}

// The three locks of the plug-in layer when there is one; an effect without
// one changes its values (atomics) alone.
class GroupChangeLocks
{
public:
    explicit GroupChangeLocks(YAudioPlugin* layer)
    {
        // Without a layer the optional stays empty and nothing is locked. Otherwise the locks are
        // held until this object goes out of scope.
        if (layer)
            locks_.emplace(*layer);
    }

private:
    std::optional<YAllPluginLocks> locks_;
};
} // namespace

// --- The owner ---------------------------------------------------------------------

YAudioPlugin* YPresetManagerPluginGroupBase::FindPluginLayer() const noexcept
{
    // The plug-in layer connects to its effects through a YPluginHost, whose
    // first client is the adapter.
    if (plugin_.GetHostCallback() != &YPluginHost::HostCallback || !plugin_.GetHostHandle())
        return nullptr;
    // The cast holds only because the callback compared above is YPluginHost's own. Under another
    // host the handle could point to a different type.
    auto* host = static_cast<YPluginHost*>(plugin_.GetHostHandle());
    // A missing client and a client of another type both come out as null.
    return dynamic_cast<YAudioEffectPluginToAudioPluginAdapter*>(host->FindActiveClient());
}

bool YPresetManagerPluginGroupBase::GetPresetName(YXMLItem& preset, YContent& caption, YControl* /*control*/)
{
    return ReadPresetName(preset, caption);
}

bool YPresetManagerPluginGroupBase::SavePreset(YXMLItem& preset, int32_t presetCount, YControl* /*parent*/,
                                               bool noPrompt)
{
    if (!PromptNewPresetName(preset, presetCount, noPrompt))
        return false;
    // Opened after the prompt, so this read is not held while the user is asked for a name.
    YSettingsRead access(FindPluginLayer());
    plugin_.SaveParameterGroup(groupIndex_, preset);
    return true;
}

void YPresetManagerPluginGroupBase::CheckBelongsToGroup(YXMLItem& settings) const
{
    if (!plugin_.HoldsParameterGroup(groupIndex_, settings))
        YThrowTranslated("The preset holds no settings of this parameter group.");
}

bool YPresetManagerPluginGroupBase::LoadPreset(YXMLItem& settings, YControl* /*parent*/)
{
    // Checked before any lock is taken or value changed, so data of another group throws and
    // leaves this one untouched.
    CheckBelongsToGroup(settings);
    YAudioPlugin* layer = FindPluginLayer();
    {
        GroupChangeLocks locks(layer);
        // The copy is taken under the same locks as the load, so it holds the state right before
        // it.
        YXMLItem before;
        plugin_.SaveParameterGroup(groupIndex_, before);
        try
        {
            plugin_.LoadParameterGroup(groupIndex_, settings);
            plugin_.Update();
        }
        catch (...)
        {
            // Nothing of a failed load stays.
            plugin_.LoadParameterGroup(groupIndex_, before);
            // Rethrowing skips the notifications below, so the host is told nothing about a load
            // that was rolled back.
            throw;
        }
    }
    // The block above has ended, so the locks taken there are released before the host is called.
    plugin_.NotifyHostParameterChanged(-1);
    // A caller that holds the locks (the plug-in's randomizer) tells the
    // host itself once it let them go.
    if (layer && !layer->GetProcessingLock().IsHeldByCurrentThread())
        layer->SendAllAutomation();
    plugin_.UpdateGroupPresetCaptions();
    return true;
}

// --- The manager -----------------------------------------------------------------

bool YParameterGroupPresetManager::CheckedPresets::ApplyPreset(YXMLItem& preset, YControl* parent)
{
    YPresetManagerPluginGroupBase* owner = GetOwner();
    if (!owner)
        return false;
    try
    {
        // A compressed preset has to be unpacked before the group's settings can be looked for.
        // The unpacked copy serves this check alone, and the base manager is still given the
        // original element.
        if (preset.HasAttribute(YPresetStore::kCompressed))
        {
            YXMLItem settings;
            YPresetStore::ReadPresetData(preset, settings);
            owner->CheckBelongsToGroup(settings);
        }
        else
            owner->CheckBelongsToGroup(preset);
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory is passed on instead of shown in a box. This handler stands before
        // the general one so that it is tried first.
        throw;
    }
    catch (const YException& failure)
    {
        // The user sees the reason here and the caller gets false, so the base ApplyPreset is not
        // reached.
        ShowFailureBox(failure, parent);
        return false;
    }
    return Manager::ApplyPreset(preset, parent);
}

namespace
{
YControl* Holder(const YOnItemParams<YCaptionButton*>& params) noexcept
{
    // The clicked button's owner serves as the parent of a failure box and is refreshed after
    // randomizing; it is null when the event carries no item.
    return params.item ? params.item->GetOwner() : nullptr;
}
} // namespace

void YParameterGroupPresetManager::ButtonRelay::OnRandomClick(const YOnItemParams<YCaptionButton*>& params)
{
    YControl* holder = Holder(params);
    RunShowingFailures(holder, [&] { manager_.RandomizeGroup(holder); });
}

void YParameterGroupPresetManager::ButtonRelay::OnCopyClick(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    manager_.presets_.ClipboardCopy();
}

void YParameterGroupPresetManager::ButtonRelay::OnPasteClick(const YOnItemParams<YCaptionButton*>& params)
{
    YControl* holder = Holder(params);
    // PasteGroup lets its exceptions out, so a failed paste is shown at the click.
    RunShowingFailures(holder, [&] { manager_.PasteGroup(holder); });
}

YParameterGroupPresetManager::YParameterGroupPresetManager(YPlugin& plugin, int32_t groupIndex,
                                                           const YString& identifier, bool clipboardButtons)
    : owner_(plugin, groupIndex), clipboardButtons_(clipboardButtons)
{
    presets_.UseCurrentPresetRecord(currentKey_, currentName_, &recordGuard_);
    presets_.SetOwner(&owner_, identifier, nullptr);
}

void YParameterGroupPresetManager::AddCaptionButtons(YControl& groupBox)
{
    presets_.CreateRandomButton(groupBox, false).clickEvent.AddHandler(&buttonRelay_, &ButtonRelay::OnRandomClick);
    presets_.BuildPresetsButtonBar(groupBox, 1, false);
    if (!clipboardButtons_)
        return;
    const YClipboardBarButtons buttons = AddClipboardBarButtons(groupBox);
    buttons.copy->clickEvent.AddHandler(&buttonRelay_, &ButtonRelay::OnCopyClick);
    buttons.paste->clickEvent.AddHandler(&buttonRelay_, &ButtonRelay::OnPasteClick);
}

void YParameterGroupPresetManager::PasteGroup(YControl* holder)
{
    // The clipboard is read into a temporary item, so a failure there throws before the group is
    // touched.
    YXMLItem settings;
    PasteXMLFromClipboard(ClipboardFormatName(Manager::kClipboardKind), settings);
    // This path calls the owner directly and bypasses ApplyPreset, so the manager has to be told
    // separately that settings were loaded.
    if (owner_.LoadPreset(settings, holder))
        presets_.NotifySettingsLoaded();
}

int32_t YParameterGroupPresetManager::RandomizeGroup(YControl* holder)
{
    const int32_t chosenFrom = presets_.RandomizeFromPresetTree();
    YAudioPlugin* layer = owner_.FindPluginLayer();
    if (YPluginParameterInfo* header = GroupHeader(owner_.GetPlugin(), owner_.GetGroupIndex()))
        if (header->asGroup.enable && header->GetGroupEnable() == 0)
        {
            GroupChangeLocks locks(layer);
            header->SetGroupEnable(1);
            owner_.GetPlugin().Update();
        }
    // Sent after the block that held the locks, and after the group switch, which changes later
    // than the mixed presets and would otherwise be left out.
    if (layer)
        layer->SendAllAutomation();
    if (holder)
        holder->Update();
    return chosenFrom;
}

void YParameterGroupPresetManager::LoadRandomPreset(YPluginEditorWindow* editorWindow)
{
    // A null window, or one that is no control, gives a null parent.
    presets_.LoadRandomPreset(dynamic_cast<YControl*>(editorWindow));
}

void YParameterGroupPresetManager::StoreCurrentPresetID(const YStoreContext& context)
{
    ::StoreCurrentPresetID(currentName_, currentKey_, context);
}

YParameterGroupPresetManager* AttachGroupPresetManager(YPlugin& plugin, int32_t groupIndex, const YString& identifier,
                                                       bool clipboardButtons)
{
    YPluginParameterInfo* header = GroupHeader(plugin, groupIndex);
    if (!header)
        return nullptr;
    auto manager = std::make_unique<YParameterGroupPresetManager>(plugin, groupIndex, identifier, clipboardButtons);
    // Taken before the move below, which empties the unique_ptr. From then on the header record
    // owns the manager and callers hold just this plain pointer.
    YParameterGroupPresetManager* attached = manager.get();
    // The record keeps the manager in a narrow type; its own is noted here.
    NoteAt(plugin.GetCompanions().Get<AttachedGroupPresetManagers>().managers, *attached, groupIndex);
    header->EditExtras().groupPresetManager = std::move(manager);
    return attached;
}

YParameterGroupPresetManager* FindGroupPresetManager(YPlugin& plugin, int32_t groupIndex) noexcept
{
    const AttachedGroupPresetManagers* attached = plugin.GetCompanions().Find<AttachedGroupPresetManagers>();
    YParameterGroupPresetManager* manager = attached ? EntryAt(attached->managers, groupIndex) : nullptr;
    const YPluginParameterInfo* header = manager ? GroupHeader(plugin, groupIndex) : nullptr;
    // The note can be out of date once the header was given another manager. It is therefore
    // compared with the one the header holds now and returned only when the two are equal.
    return header && header->GetExtras().groupPresetManager.get() == manager ? manager : nullptr;
}
