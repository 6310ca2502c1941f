#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YPresetRandomizer.h"
#include "framework/platform/YClipboard.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YControlMessage.h"
#include "gui/widgets/YFailureBox.h"
#include "presets/YPresetFolderCommands.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetManagerCaptionButton.h"
#include "presets/YPresetNameSet.h"
#include "presets/YPresetOwnerAccess.h"
#include "presets/YPresetWindow.h"
#include "presets/YPresetWordList.h"
#include "presets/YPresetsButtonBar.h"

// A preset manager for an owner of type T, which provides
//   bool GetPresetName(YXMLItem& preset, YContent& caption, YControl* control);
//   bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt);
//   bool LoadPreset(YXMLItem& settings, YControl* parent);
// It loads presets into the owner, steps to the previous, next or a random
// preset, replaces the current one, creates presets with random names, and
// copies and pastes the owner's settings through the clipboard, and keeps
// the preset window it opened last. The owner and the refresh control are
// borrowed. GUI thread (and the plug-in's own random settings under its
// processing lock).
template <class T>
class YPresetManagerT : public YPresetManagerBase, public YPresetOwnerAccess
{
public:
    using SettingsLoadedEvent = YEvent<YOnItemParams<T*>>;
    static constexpr const char* kClipboardKind = "YPresetManager";

    YPresetManagerT() = default;
    // The window goes first: it points into the store.
    ~YPresetManagerT() override { presetWindow_.reset(); }

    // Sets the owner, its name text (a different one forgets the current
    // preset) and the control updated after every load (may be null).
    void SetOwner(T* owner, const YString& name, YControl* refreshControl)
    {
        owner_ = owner;
        refreshControl_ = refreshControl;
        TakeName(name);
    }
    T* GetOwner() const noexcept { return owner_; }
    YControl* GetRefreshControl() const noexcept { return refreshControl_; }
    // Made on first use (main thread): few managers ever get a handler.
    SettingsLoadedEvent& GetSettingsLoadedEvent()
    {
        if (!settingsLoadedEvent_.IsPublished())
            settingsLoadedEvent_.Publish(std::make_unique<SettingsLoadedEvent>());
        return *settingsLoadedEvent_.Get();
    }

    // Hands the preset's settings (decoded, with its shared attributes) to
    // the owner; true when the owner loaded them. Does not change the
    // current preset.
    bool ApplyPreset(YXMLItem& preset, YControl* parent) override
    {
        if (!owner_)
            return false;
        bool loaded = false;
        try
        {
            if (preset.HasAttribute(YPresetStore::kCompressed))
            {
                YXMLItem settings;
                YPresetStore::ReadPresetData(preset, settings);
                YPresetStore::CopySharedAttributes(preset, settings);
                loaded = owner_->LoadPreset(settings, parent);
            }
            else
                loaded = owner_->LoadPreset(preset, parent);
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
            return false;
        }
        if (loaded)
            NotifySettingsLoaded();
        return loaded;
    }

    // Fires the settings-loaded event with the owner and updates the
    // refresh control.
    void NotifySettingsLoaded()
    {
        YOnItemParams<T*> params;
        params.item = owner_;
        if (SettingsLoadedEvent* event = settingsLoadedEvent_.Get()) // none: nobody listens
            event->CallHandlers(params);
        if (YControl* control = refreshControl_.Get())
            control->Update();
    }

    // Loads a random preset (never one of a randomizer folder); it becomes
    // current only when the owner loaded it. True when one was loaded.
    bool LoadRandomPreset(YControl* parent)
    {
        YPresetElementList list;
        if (!CollectStepPresets(list))
            return false;
        if (!ApplyAndMakeCurrent(*list[ChooseRandomIndex(list.Count())], parent))
            return false;
        FireRandomPresetLoaded();
        return true;
    }

    // Loads the preset step places after the current one, wrapping around;
    // with no current preset Next gives the first and Previous the last but
    // one. It becomes current only when the owner loaded it.
    bool LoadAdjacentPreset(YControl* parent, int32_t step)
    {
        YPresetElementList list;
        if (!CollectStepPresets(list))
            return false;
        return ApplyAndMakeCurrent(*list[ChooseAdjacentIndex(FindCurrentIndex(list), step, list.Count())], parent);
    }

    // The preset batch tools: how many presets the steps go through, and
    // loading the one at an index of them, which becomes current when the
    // owner loaded it (false outside the list).
    int32_t CountStepPresets()
    {
        YPresetElementList list;
        return CollectStepPresets(list) ? int32_t(list.Count()) : 0;
    }
    bool ApplyStepPreset(YControl* parent, int32_t index)
    {
        YPresetElementList list;
        if (!CollectStepPresets(list) || index < 0 || index >= int32_t(list.Count()))
            return false;
        return ApplyAndMakeCurrent(*list[index], parent);
    }

    // A program change: loads preset number program (the last one beyond
    // the end) of the top-level folder of that name, its own presets first,
    // then its sub-folders' by name, and makes it current when the owner
    // loaded it. False when the store has no such folder or it holds no
    // preset, so that the caller can take the change otherwise.
    bool SelectPresetInFolder(YControl* parent, const YString& folder, int32_t program)
    {
        LoadPresetStore();
        YXMLItem* found = YPresetStore::FindTopLevelFolder(GetStoreRoot(), folder);
        if (!found)
            return false;
        YPresetElementList list;
        YPresetStore::CollectPresetElements(*found, list, false);
        if (list.IsEmpty())
            return false;
        const int32_t index = program < 0 ? 0 : (program < list.Count() ? program : list.Count() - 1);
        ApplyAndMakeCurrent(*list[index], parent);
        return true;
    }

    // Overwrites the current preset (randomizer folders included) with the
    // owner's settings, keeping its name, information and marks, and saves
    // the store. Throws "No preset is selected." without a current preset.
    // A current key that names no preset any more (the store changed since
    // it was stored, or it fits two presets) overwrites none: the settings
    // become a new preset of the current name, which becomes current.
    bool ReplaceCurrentPreset(YControl* parent, bool capitalize)
    {
        LoadPresetStore();
        YPresetElementList list;
        CollectPresets(list, false);
        YXMLItem* current = list.IsEmpty() ? nullptr : FindCurrentPreset();
        if (!current)
        {
            if (GetCurrentPresetKey().IsEmpty())
            {
                if (list.IsEmpty())
                    return false;
                YThrowTranslated("No preset is selected.");
            }
            return SaveAsNewCurrentPreset(parent, capitalize);
        }
        YXMLItem& preset = *current;
        YPresetFolderCommands::ClearPresetSettings(preset);
        if (owner_)
            owner_->SavePreset(preset, list.Count(), parent, true);
        if (capitalize && preset.HasAttribute(YPresetStore::kPresetName))
            preset.SetAttribute(YPresetStore::kPresetName, preset.GetAttribute().Capitalized());
        SavePresetStore();
        return true;
    }

    // Appends a preset of the owner's settings with that name (renamed when
    // the root has it) to the root folder and saves the store; the current
    // preset stays.
    void CreatePresetWithName(const YString& name)
    {
        LoadPresetStore();
        YXMLItem& preset = *GetStoreRoot().AddSubItem(YPresetStore::kPresetElement);
        if (!StoreNewPreset(preset, nullptr, true))
            return;
        NameNewPreset(preset, name);
        SaveWithNewPreset(preset);
    }

    // A preset with a random name from the word list; a failure is shown in
    // an error box over the parent and leaves the store file as it was.
    void CreateRandomPreset(YControl* parent)
    {
        try
        {
            CreatePresetWithName(YPresetWordList::MakeRandomPresetName());
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException& failure)
        {
            ShowFailureBox(failure, parent);
        }
    }

    // Puts the owner's settings on the clipboard as an element named after
    // the manager; false on any failure.
    bool ClipboardCopy() noexcept
    {
        return YGuarded("YPresetManagerT::ClipboardCopy", false,
                        [this]
                        {
                            if (!owner_)
                                return false;
                            YXMLItem settings(GetName());
                            owner_->SavePreset(settings, 0, nullptr, true);
                            CopyXMLToClipboard(ClipboardFormatName(kClipboardKind), settings);
                            return true;
                        });
    }

    // Loads the clipboard's settings into the owner; true when it took them.
    // The current preset stays.
    bool ClipboardPaste() noexcept
    {
        return YGuarded("YPresetManagerT::ClipboardPaste", false,
                        [this]
                        {
                            if (!owner_)
                                return false;
                            YXMLItem settings;
                            PasteXMLFromClipboard(ClipboardFormatName(kClipboardKind), settings);
                            if (settings.GetName().IsEmpty() || !owner_->LoadPreset(settings, nullptr))
                                return false;
                            NotifySettingsLoaded();
                            return true;
                        });
    }

    // Adds the presets buttons to the control's caption bar (see
    // AddPresetsBarButtons); the Presets button opens the quick menu when
    // menu is set, else loads a random preset with Ctrl held.
    YPresetManagerCaptionButton& BuildPresetsButtonBar(YControl& control, int32_t width, bool menu)
    {
        const YPresetsBarButtons buttons = AddPresetsBarButtons(*this, control, width);
        if (menu)
            buttons.presets->clickEvent.AddHandler(this, &YPresetManagerT::OnPresetsMenuClick);
        else
            buttons.presets->clickEvent.AddHandler(this, &YPresetManagerT::OnPresetsClick);
        buttons.previous->clickEvent.AddHandler(this, &YPresetManagerT::OnPreviousClick);
        buttons.next->clickEvent.AddHandler(this, &YPresetManagerT::OnNextClick);
        buttons.random->clickEvent.AddHandler(this, &YPresetManagerT::OnRandomClick);
        if (buttons.save)
            buttons.save->clickEvent.AddHandler(this, &YPresetManagerT::OnSaveClick);
        if (buttons.create)
            buttons.create->clickEvent.AddHandler(this, &YPresetManagerT::OnCreateClick);
        return *buttons.presets;
    }

    void CreateClipboardButtons(YControl& control)
    {
        const YClipboardBarButtons buttons = AddClipboardBarButtons(control);
        buttons.copy->clickEvent.AddHandler(this, &YPresetManagerT::OnCopyClick);
        buttons.paste->clickEvent.AddHandler(this, &YPresetManagerT::OnPasteClick);
    }

    // Quick menu: the top-level presets (at most 100) and the command rows,
    // shown through the pop-up menu presenter at the anchor. A preset row
    // loads that preset without making it current; Add saves the owner's
    // settings as a new preset. The outcome handler (may be empty) hears
    // what the caller should open.
    using QuickMenuOutcomeHandler = std::function<void(YPresetQuickMenu::Outcome)>;
    void ShowPresetQuickMenu(YControl& anchor, bool withEditRow, QuickMenuOutcomeHandler onOutcome)
    {
        LoadPresetStore();
        std::vector<YPopupMenuRow> rows;
        std::vector<YContent> captions;
        CollectPresetCaptions(&anchor, captions, YPresetQuickMenu::kMaxPresets);
        for (size_t i = 0; i < captions.size(); ++i)
            rows.push_back(YPopupMenuRow{captions[i].GetText(), -1, int32_t(i)});
        YPresetQuickMenu::AppendCommandRows(rows, withEditRow);
        auto anchorLink = std::make_shared<YControlLink>(&anchor);
        quickMenu_ = ShowPopupMenu(anchor, rows,
                                   [this, anchorLink, onOutcome](int32_t id)
                                   {
                                       auto outcome = YPresetQuickMenu::Outcome::Nothing;
                                       RunShowingFailures(anchorLink->Get(), [&]
                                                          { outcome = ActOnQuickMenuChoice(id, anchorLink->Get()); });
                                       if (onOutcome)
                                           onOutcome(outcome);
                                   });
    }

    // Acts on a row of the quick menu.
    YPresetQuickMenu::Outcome ActOnQuickMenuChoice(int32_t id, YControl* anchor)
    {
        using namespace YPresetQuickMenu;
        if (id < 0)
            return Outcome::Nothing;
        if (id < kAdd)
        {
            ApplyPreset(YPresetStore::FindPresetByIndex(GetStoreRoot(), id), anchor);
            return Outcome::Nothing;
        }
        if (id == kAdd)
            AddPresetFromCurrentSettings();
        return id == kPresets ? Outcome::OpenPresetWindow : (id == kEdit ? Outcome::OpenEditor : Outcome::Nothing);
    }

    // The owner's captions of the first top-level presets, up to the limit;
    // a preset the owner does not name gets an empty caption.
    void CollectPresetCaptions(YControl* anchor, std::vector<YContent>& captions, int32_t limit)
    {
        for (YXMLItem* item : GetStoreRoot().SubItems())
        {
            if (int32_t(captions.size()) >= limit)
                return;
            if (!YPresetStore::IsPreset(*item))
                continue;
            YContent caption;
            if (owner_)
                owner_->GetPresetName(*item, caption, anchor);
            captions.push_back(caption);
        }
    }

    // Appends a preset of the owner's settings (the owner may ask for its
    // name) to the root and saves the store unless the owner declined.
    void AddPresetFromCurrentSettings()
    {
        LoadPresetStore();
        YXMLItem& preset = *GetStoreRoot().AddSubItem(YPresetStore::kPresetElement);
        if (!StoreNewPreset(preset, nullptr, false))
            return;
        YPresetNameSet::GiveUniqueName(preset);
        SaveWithNewPreset(preset);
    }

    // Crosses presets of the randomizer folder into new settings and hands
    // them to the owner (a failure while loading counts as loaded); the
    // current preset is cleared either way. Returns the number of presets
    // chosen from (squared for "Randomizer Multi"), 0 when the owner refused
    // the result. A damaged preset throws before anything is applied.
    int32_t RandomizeFromPresetTree()
    {
        LoadPresetStore();
        YXMLItem result;
        const YPresetRandomizer::Mix mix = YPresetRandomizer::MixFromStore(GetStoreRoot(), GetWeightSuffix(), result);
        bool loaded = true;
        if (mix.made && owner_)
        {
            try
            {
                loaded = owner_->LoadPreset(result, refreshControl_.Get());
            }
            catch (const YOutOfMemory&)
            {
                throw;
            }
            catch (const YException&)
            {
            }
        }
        ClearCurrentPreset();
        UpdatePresetsButtonCaption();
        if constexpr (requires(T & owner) { owner.PostProcessRandomSettings(); })
        {
            if (mix.postProcessing && owner_)
                owner_->PostProcessRandomSettings();
        }
        FireRandomized();
        if (!loaded)
            return 0;
        NotifySettingsLoaded();
        return mix.Result();
    }

    // The "Random" caption button of the control; with connect, its click
    // runs the randomizer (a failure shown over the control).
    YCaptionButton& CreateRandomButton(YControl& control, bool connect)
    {
        YCaptionButton& button = AddRandomizerButton(control);
        if (connect)
            button.clickEvent.AddHandler(this, &YPresetManagerT::OnRandomizeClick);
        return button;
    }

    // Builds a new preset window (replacing the last one, even while it is
    // shown) and shows it: modal over the parent when asked or when the
    // parent's window is itself modal, else owned by the parent's window.
    YPresetWindow& OpenPresetWindow(YControl* parent, bool modal)
    {
        auto window = std::make_unique<YPresetWindow>(*this, *this);
        presetWindow_ = std::move(window);
        ShowPresetWindow(*presetWindow_, parent, modal);
        return *presetWindow_;
    }
    YPresetWindow* GetPresetWindow() const noexcept { return presetWindow_.get(); }

    // YPresetOwnerAccess.
    bool NamePreset(YXMLItem& preset, YContent& caption, YControl* window) override
    {
        return owner_ && owner_->GetPresetName(preset, caption, window);
    }
    bool StorePreset(YXMLItem& preset, int32_t presetCount, YControl* parent, bool noPrompt) override
    {
        return owner_ && owner_->SavePreset(preset, presetCount, parent, noPrompt);
    }

private:
    using ClickParams = YOnItemParams<YCaptionButton*>;

    static YControl* Holder(const ClickParams& params) noexcept
    {
        return params.item ? params.item->GetOwner() : nullptr;
    }
    void OnPresetsClick(const ClickParams& params)
    {
        YControl* holder = Holder(params);
        if (holder && (holder->GetModifierKeys() & YModifier::Command))
            RunShowingFailures(holder, [&] { LoadRandomPreset(holder); });
        else
            RunShowingFailures(holder, [&] { OpenPresetWindow(holder, false); });
    }
    void OnPresetsMenuClick(const ClickParams& params)
    {
        YControl* holder = Holder(params);
        if (!holder)
            return;
        auto holderLink = std::make_shared<YControlLink>(holder);
        RunShowingFailures(holder,
                           [&]
                           {
                               ShowPresetQuickMenu(*holder, false,
                                                   [this, holderLink](YPresetQuickMenu::Outcome outcome)
                                                   {
                                                       YControl* anchor = holderLink->Get();
                                                       if (outcome != YPresetQuickMenu::Outcome::Nothing && anchor)
                                                           RunShowingFailures(anchor,
                                                                              [&] { OpenPresetWindow(anchor, false); });
                                                   });
                           });
    }
    // The arrows and Random with no preset to step to say so.
    void OnPreviousClick(const ClickParams& params)
    {
        RunShowingFailures(Holder(params),
                           [&]
                           {
                               if (!LoadAdjacentPreset(Holder(params), -1))
                                   TellWhenNoPresetToChoose(CountStepPresets(), Holder(params));
                           });
    }
    void OnNextClick(const ClickParams& params)
    {
        RunShowingFailures(Holder(params),
                           [&]
                           {
                               if (!LoadAdjacentPreset(Holder(params), +1))
                                   TellWhenNoPresetToChoose(CountStepPresets(), Holder(params));
                           });
    }
    void OnRandomClick(const ClickParams& params)
    {
        RunShowingFailures(Holder(params),
                           [&]
                           {
                               if (!LoadRandomPreset(Holder(params)))
                                   TellWhenNoPresetToChoose(CountStepPresets(), Holder(params));
                           });
    }
    void OnSaveClick(const ClickParams& params)
    {
        RunShowingFailures(Holder(params), [&] { ReplaceCurrentPreset(Holder(params), false); });
    }
    void OnCreateClick(const ClickParams& params) { CreateRandomPreset(Holder(params)); }
    void OnCopyClick(const ClickParams&) { ClipboardCopy(); }
    void OnRandomizeClick(const ClickParams& params)
    {
        RunShowingFailures(Holder(params), [&] { RandomizeFromPresetTree(); });
    }
    void OnPasteClick(const ClickParams&) { ClipboardPaste(); }

    // Has the owner store its settings into a preset element just added; a
    // preset it did not store (or that threw) is taken out again, so no
    // nameless element stays in the store.
    bool StoreNewPreset(YXMLItem& preset, YControl* parent, bool noPrompt)
    {
        bool stored = false;
        try
        {
            stored = owner_ && owner_->SavePreset(preset, 0, parent, noPrompt);
        }
        catch (...)
        {
            preset.Delete();
            throw;
        }
        if (!stored)
            preset.Delete();
        return stored;
    }

    // The settings of a Save whose current preset is gone: a new preset of
    // the root under the current name, or under the name the owner asks for
    // (as Add does) when the current preset had none.
    bool SaveAsNewCurrentPreset(YControl* parent, bool capitalize)
    {
        const YString name = GetCurrentPresetName();
        YXMLItem& preset = *GetStoreRoot().AddSubItem(YPresetStore::kPresetElement);
        if (!StoreNewPreset(preset, parent, !name.IsEmpty()))
            return false;
        if (!name.IsEmpty())
            preset.SetAttribute(YPresetStore::kPresetName, name);
        if (!preset.HasAttribute(YPresetStore::kPresetName))
        {
            preset.Delete(); // nameless, it could not be found again
            return false;
        }
        if (capitalize)
            preset.SetAttribute(YPresetStore::kPresetName, preset.GetAttribute().Capitalized());
        YPresetNameSet::GiveUniqueName(preset);
        SaveWithNewPreset(preset);
        MakeCurrent(preset);
        UpdatePresetsButtonCaption();
        return true;
    }

    // Names a preset just added, renamed when its folder has that name.
    static void NameNewPreset(YXMLItem& preset, const YString& name)
    {
        preset.SetAttribute(YPresetStore::kPresetName, name);
        YPresetNameSet::GiveUniqueName(preset);
    }

    // Saves the store with a preset just added; a refused save takes the
    // preset out again, so it does not seem saved.
    void SaveWithNewPreset(YXMLItem& preset)
    {
        try
        {
            SavePresetStore();
        }
        catch (...)
        {
            preset.Delete();
            throw;
        }
    }

    // The up-to-date store's presets that random and adjacent steps choose
    // from; false when there are none.
    bool CollectStepPresets(YPresetElementList& list)
    {
        LoadPresetStore();
        CollectPresets(list, true);
        return !list.IsEmpty();
    }
    bool ApplyAndMakeCurrent(YXMLItem& preset, YControl* parent)
    {
        if (!ApplyPreset(preset, parent))
            return false;
        MakeCurrent(preset);
        UpdatePresetsButtonCaption();
        return true;
    }

    T* owner_ = nullptr;
    YControlLink refreshControl_;
    YPublishedOnce<SettingsLoadedEvent> settingsLoadedEvent_;
    std::unique_ptr<YOpenPopupMenu> quickMenu_;
    std::unique_ptr<YPresetWindow> presetWindow_;
};
