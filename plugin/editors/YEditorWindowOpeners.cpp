/*
 * Opens, finds, hides and documents the secondary editor windows of one adapter. Their state sits
 * in one EditorWindows object, which WindowsOf makes on first need and the adapter owns; the
 * finders go through FindWindowsOf, which makes nothing. An opener looks up its slot, hides the
 * window if toggled, otherwise builds what is missing and passes the slot to ShowKept. Title-bar
 * closing comes back through OnClosed, which keeps the slot's shown flag true to the screen. The
 * documentation pass uses the same openers and then discards each window.
 */
#include "plugin/editors/YEditorWindowOpeners.h"

#include <memory>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/core/YException.h"
#include "framework/core/YObject.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YControlLink.h"
#include "gui/control/YWindow.h"
#include "gui/control/YWindowsCore.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YArpEditor.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/editors/YMultiParameterEditorOpener.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"

namespace
{
// One kind of window: the one kept and whether it is the shown one.
template <class Window>
struct EditorSlot
{
    // A window here with the flag below false is a hidden one, kept for the next opening.
    std::unique_ptr<Window> owned;
    bool shown = false;
};

// What the openers keep for one adapter; the adapter owns it.
class EditorWindows final : public YEventTarget
{
public:
    // The slots are made once, one for each modulator of that moment, and their number does not
    // change until the destructor; a negative count gives none.
    explicit EditorWindows(YAudioEffectPluginToAudioPluginAdapter& adapter)
        : lfo(size_t(std::max(adapter.GetModulatorCount(), 0)))
    {
    }
    ~EditorWindows() override
    {
        // The windows go before the links the openers hold.
        midi.owned.reset();
        arp.owned.reset();
        lfo.clear();
    }

    // Runs the action on the shown flag of the window's slot.
    template <class Action>
    void ForSlotOf(const YControl& window, Action action)
    {
        // The modulator slots hand their editor to the action while the other two hand null, which
        // is how an action tells that there is a modulator to detach from. An empty slot holds
        // null and so cannot match a window.
        for (auto& slot : lfo)
            if (slot.owned.get() == &window)
                action(slot.shown, slot.owned.get());
        if (arp.owned.get() == &window)
            action(arp.shown, nullptr);
        if (midi.owned.get() == &window)
            action(midi.shown, nullptr);
    }

    // A window closed with its title-bar button: it stays kept, no longer shown.
    void OnClosed(const YOnNotifyParams& params)
    {
        // A notification without a sender is ignored, and a sender found in no slot changes
        // nothing.
        if (YControl* window = GetNotifySender(params))
            ForSlotOf(*window,
                      [](bool& shown, YLFOEditor* editor)
                      {
                          // Clearing the flag makes the next toggle show the window instead of
                          // hiding it. The editor is detached here because the next opening
                          // attaches it again.
                          shown = false;
                          if (editor)
                              editor->DetachFromModulator();
                      });
    }

    std::vector<EditorSlot<YLFOEditor>> lfo;
    EditorSlot<YArpEditor> arp;
    EditorSlot<YControllerEditor> midi;
    YControlLinkTo<YModulationButtons> buttons;
};

// The windows object made here, in its own type (the adapter keeps it in a
// narrow one).
struct MadeEditorWindows
{
    // Not owned. It may outlast the object it points to, so it must be compared with what the
    // adapter keeps before it is followed.
    EditorWindows* windows = nullptr;
};

// The windows object made here that the adapter still keeps.
EditorWindows* FindWindowsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    const MadeEditorWindows* made = adapter.GetCompanions().Find<MadeEditorWindows>();
    EditorWindows* windows = made ? made->windows : nullptr;
    // A pointer left from an object the adapter has dropped or replaced fails this comparison, and
    // the caller sees null.
    return windows && windows == adapter.GetEditorWindows() ? windows : nullptr;
}

// Makes the object when none is kept. The reference stays good after the move, since moving the
// unique_ptr does not move the object.
EditorWindows& WindowsOf(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (EditorWindows* windows = FindWindowsOf(adapter))
        return *windows;
    auto windows = std::make_unique<EditorWindows>(adapter);
    EditorWindows& kept = *windows;
    adapter.GetCompanions().Get<MadeEditorWindows>().windows = &kept;
    adapter.SetEditorWindows(std::move(windows));
    return kept;
}

// The common opening: marked shown, owned by the main editor's window,
// shown and brought to the front. A failure leaves it kept and shown.
template <class Window>
Window* ShowKept(YAudioEffectPluginToAudioPluginAdapter& adapter, EditorSlot<Window>& slot, const char* label)
{
    // Set before the window appears, so IsEditorWindowShown already answers true to code that runs
    // during ShowWindow.
    slot.shown = true;
    Window* window = slot.owned.get();
    // On a failure the caller gets null, but the flag stays set: the next call with toggle then
    // hides the window, and the one after shows it again.
    return YGuarded(label, static_cast<Window*>(nullptr),
                    [&]
                    {
                        // The owner is set on each opening and before showing, as a kept window
                        // may have been opened under an earlier main editor window.
                        window->SetOwnerWindow(MainEditorWindowOf(adapter));
                        window->ShowWindow();
                        window->ActivateWindow();
                        return window;
                    });
}

// Hides a shown window for a toggle; whether it did.
template <class Window>
bool HideForToggle(EditorSlot<Window>& slot, bool toggle)
{
    // Without toggle a shown window also gives false, so the opener goes on and brings it to the
    // front.
    if (!toggle || !slot.shown || !slot.owned)
        return false;
    slot.owned->HideWindow();
    slot.shown = false;
    return true;
}

// The parameters hook themselves to the editors their objects now have.
void ReconnectParameterEditors(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // Goes through every automation parameter, not just those of the window opened.
    for (int32_t i = 0; i < adapter.GetAutomationAdapterCount(); ++i)
        adapter.GetAutomationAdapterAt(i).ConnectEditor();
}

// Deletes a kept window as the editor's end does.
template <class Window>
void DiscardSlot(EditorSlot<Window>& slot)
{
    slot.shown = false;
    slot.owned.reset();
}

void DiscardFirstLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (EditorWindows* windows = FindWindowsOf(adapter); windows && !windows->lfo.empty())
    {
        // Detached while the editor still exists, as on the other ways a modulator window goes out
        // of use.
        if (YLFOEditor* editor = windows->lfo.front().owned.get())
            editor->DetachFromModulator();
        DiscardSlot(windows->lfo.front());
    }
}

void DiscardArpEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (EditorWindows* windows = FindWindowsOf(adapter))
        DiscardSlot(windows->arp);
}

void DiscardFirstMultiParameterEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (auto* multiParameter = MultiParameterOf(adapter, 0))
    {
        // The plain pointer is cleared before the window is deleted, so it does not point to a
        // deleted window meanwhile.
        multiParameter->shownSettingsWindow = nullptr;
        multiParameter->settingsWindow.reset();
    }
}

void DiscardMIDIEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (EditorWindows* windows = FindWindowsOf(adapter))
        DiscardSlot(windows->midi);
}

// One kind's page: the window the opener returned, documented under the
// page name and deleted again (also when documenting it failed).
template <class Discard>
void DocumentEditorWindow(YWindow* window, YDocumentationContext& context, const char* page, const char* missing,
                          Discard discard)
{
    // Null means the opener refused or failed. The throw comes before the guard below, so nothing
    // is discarded in that case.
    if (!window)
        YThrowTranslated(missing);
    struct DiscardAtEnd
    {
        // Refers to the parameter, which lives until the function returns and thus through this
        // destructor.
        Discard& discard;
        ~DiscardAtEnd() { discard(); }
    } end{discard};
    window->GenerateDoc(context, page, -1);
}
} // namespace

YLFOEditor* OpenLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, bool toggle)
{
    // With 4 modulators the indices 0 to 3 pass, while -1 and 4 give null before any window object
    // is made.
    if (index < 0 || index >= adapter.GetModulatorCount())
        return nullptr;
    auto* modulator = LFOOf(adapter, index);
    if (!modulator)
        return nullptr;
    // Learning is checked before toggle, so a click on a learning modulator ends the learning and
    // leaves its window, shown or hidden, as it is.
    if (modulator->IsLearning())
    {
        modulator->StopLearning();
        UpdateModulatorButtons(adapter);
        return nullptr;
    }
    EditorWindows& windows = WindowsOf(adapter);
    EditorSlot<YLFOEditor>& slot = windows.lfo.at(size_t(index));
    if (HideForToggle(slot, toggle))
    {
        // Hiding does not go through OnClosed here, so the detaching is done by hand.
        slot.owned->DetachFromModulator();
        return nullptr;
    }
    if (!slot.owned)
    {
        slot.owned = std::make_unique<YLFOEditor>(adapter, index, *modulator);
        // Added once, when the window is built; adding it on each opening would stack handlers on
        // the kept window.
        slot.owned->GetCloseEvent().AddHandler(&windows, &EditorWindows::OnClosed);
    }
    // Needed on every opening, since hiding and closing detach the kept editor. It then reads its
    // settings again before it is seen.
    slot.owned->AttachToModulator();
    slot.owned->Actualise();
    YLFOEditor* shown = ShowKept(adapter, slot, "LFOEditor");
    // Connecting comes last, when the window exists and is shown for the parameters to find; a
    // failed opening skips it.
    if (shown)
        ReconnectParameterEditors(adapter);
    return shown;
}

YArpEditor* OpenArpEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, bool toggle)
{
    auto* arp = ArpOf(adapter);
    if (!arp)
        return nullptr;
    // The guard covers building the window as well as showing it, so a failure in either returns
    // null.
    return YGuarded("ArpEditor", static_cast<YArpEditor*>(nullptr),
                    [&]() -> YArpEditor*
                    {
                        EditorWindows& windows = WindowsOf(adapter);
                        EditorSlot<YArpEditor>& slot = windows.arp;
                        if (HideForToggle(slot, toggle))
                            return nullptr;
                        if (!slot.owned)
                        {
                            slot.owned = std::make_unique<YArpEditor>(*arp, adapter);
                            slot.owned->GetCloseEvent().AddHandler(&windows, &EditorWindows::OnClosed);
                        }
                        slot.owned->Actualise();
                        YArpEditor* shown = ShowKept(adapter, slot, "ArpEditor");
                        if (shown)
                            ReconnectParameterEditors(adapter);
                        return shown;
                    });
}

YControllerEditor* OpenMIDIEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index, bool learn,
                                  bool toggle)
{
    EditorWindows& windows = WindowsOf(adapter);
    EditorSlot<YControllerEditor>& slot = windows.midi;
    if (HideForToggle(slot, toggle))
        return nullptr;
    // A hidden window is rebuilt rather than shown again. For example, after a title-bar close the
    // slot is owned but not shown, so the next opening makes a new window with the given index and
    // learn; for a window still shown both arguments go unused.
    if (!slot.shown || !slot.owned)
    {
        // The one hidden before goes first: the new one takes its preset manager's record.
        slot.owned.reset();
        slot.owned = std::make_unique<YControllerEditor>(adapter, index, learn);
        slot.owned->GetCloseEvent().AddHandler(&windows, &EditorWindows::OnClosed);
    }
    return ShowKept(adapter, slot, "LFOEditor");
}

void GenerateEditorWindowsDoc(YAudioEffectPluginToAudioPluginAdapter& adapter, YDocumentationContext& context)
{
    if (!GetWindowsSettings().documentationMode)
        return;
    // Toggle is false, so a window already shown is documented rather than hidden. If modulator 0
    // is learning, the opener ends that and returns null, which throws here and ends the pass.
    if (adapter.GetModulatorCount() > 0)
        DocumentEditorWindow(OpenLFOEditor(adapter, 0, false), context, "Plugin LFO editor",
                             "LFO editor not available.", [&] { DiscardFirstLFOEditor(adapter); });
    if (adapter.GetArpeggiator())
        DocumentEditorWindow(OpenArpEditor(adapter, false), context, "Plugin arpeggiator editor",
                             "ARP editor not available.", [&] { DiscardArpEditor(adapter); });
    if (adapter.GetMultiParameterCount() > 0)
        DocumentEditorWindow(OpenMultiParameterEditor(adapter, 0, false), context, "Plugin MultiParameter editor",
                             "MultiParameter editor not available.",
                             [&] { DiscardFirstMultiParameterEditor(adapter); });
    // Either kind of item is enough for the page. The window opens with no controller selected and
    // without learning.
    if (adapter.GetControllerItemCount() > 0 || adapter.GetNoteControllerItemCount() > 0)
        DocumentEditorWindow(OpenMIDIEditor(adapter, -1, false, false), context, "Plugin MIDI editor",
                             "MIDI editor not available.", [&] { DiscardMIDIEditor(adapter); });
}

YLFOEditor* FindLFOEditor(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t index)
{
    EditorWindows* windows = FindWindowsOf(adapter);
    // The index is tested for negative values first, because the cast to size_t would turn -1 into
    // a huge number.
    if (!windows || index < 0 || size_t(index) >= windows->lfo.size())
        return nullptr;
    return windows->lfo[size_t(index)].owned.get();
}

YArpEditor* FindArpEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    EditorWindows* windows = FindWindowsOf(adapter);
    return windows ? windows->arp.owned.get() : nullptr;
}

YControllerEditor* FindMIDIEditor(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    EditorWindows* windows = FindWindowsOf(adapter);
    return windows ? windows->midi.owned.get() : nullptr;
}

// False also for a window found in no slot, or when no windows object exists.
bool IsEditorWindowShown(YAudioEffectPluginToAudioPluginAdapter& adapter, const YControl& window)
{
    bool result = false;
    if (EditorWindows* windows = FindWindowsOf(adapter))
        windows->ForSlotOf(window, [&](bool& shown, YLFOEditor*) { result = shown; });
    return result;
}

// Changes the flag alone: the window is neither shown nor hidden, and a modulator editor is
// neither attached nor detached.
void SetEditorWindowShown(YAudioEffectPluginToAudioPluginAdapter& adapter, const YControl& window, bool shown)
{
    if (EditorWindows* windows = FindWindowsOf(adapter))
        windows->ForSlotOf(window, [&](bool& flag, YLFOEditor*) { flag = shown; });
}

// Makes the windows object if there is none, since the main editor may register its buttons before
// any secondary window was opened.
void SetModulationButtons(YAudioEffectPluginToAudioPluginAdapter& adapter, YModulationButtons* buttons)
{
    WindowsOf(adapter).buttons = buttons;
}

YModulationButtons* GetModulationButtons(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    EditorWindows* windows = FindWindowsOf(adapter);
    return windows ? windows->buttons.Get() : nullptr;
}

// Does nothing while no buttons are registered, so the openers may call it without a main editor.
void UpdateModulatorButtons(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (YModulationButtons* buttons = GetModulationButtons(adapter))
        buttons->UpdateCaptions();
}
