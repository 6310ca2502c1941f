#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/adapter/YPluginToolbarView.h"

// The maker's plug-in class, which every host format creates: the effect
// adapter with the product's choices (stereo buses, four multiparameters and
// four modulators, 32 controller and 32 note mappings, the meters the product
// shows), its default settings element and the eight A-H preset slots.
// Threads as the adapter.
class YTarovineStudiosAudioEffectPlugin : public YAudioEffectPluginToAudioPluginAdapter
{
public:
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kMultiParameterCount = 4;
    static constexpr int32_t kModulatorCount = 4;
    static constexpr int32_t kControllerItemCount = 32;
    static constexpr int32_t kNoteControllerItemCount = 32;

    explicit YTarovineStudiosAudioEffectPlugin(YAdapterFactory& factory = YAdapterFactory::Inert());
    ~YTarovineStudiosAudioEffectPlugin() override;

    // The adapter as the maker's plug-in, or null when it is another.
    static YTarovineStudiosAudioEffectPlugin* Of(YAudioEffectPluginToAudioPluginAdapter& adapter) noexcept;

    // The adapter's initialisation, then slot A selected and holding the
    // complete settings, copied into the further settings element. Never
    // throws.
    void Initialize(const Identity& identity, YPluginInterfaceFunction interfaceFunction,
                    const YPluginEditorSize& editorMinimumSize) noexcept;

    // The host's settings document: the vendor's keys, the seven slots that
    // are not live, then the adapter's document. Any thread but the audio
    // thread; under the plug-in's three locks.
    void Store(const YStoreContext& context) override;
    // The adapter's refresh, then the toolbar's. Main thread.
    void ActualiseGUIAfterStore() override;
    // "SampleAccurateEvents", then the adapter's settings.
    void StoreSettings(const YStoreContext& context) override;

    // A program change: a preset of the program-change folder when that is
    // on, else slot (program mod 8). Main thread.
    void SetProgram(int32_t program) override;
    // Leaves the current slot (keeping the live settings in it) for the
    // requested one; nothing when they are the same. Main thread; the slots
    // and the live settings change under the plug-in's three locks, which
    // saves and loads take too.
    void PerformChangeAHPreset();
    // Selects a slot (0-7) and switches to it; other numbers do nothing.
    void SelectSlot(int32_t slot);
    // A/B: back to the previous slot, or to B when there is none.
    void PressAB();
    // ABCD morphing over the slots A-D at the corners of a square (A top
    // left, B top right, C bottom left, D bottom right). The start keeps the
    // live settings in the current slot; each point (x from A to B, y from A
    // to C, both 0..1) then makes the live settings the blend of the four
    // slots there (see BlendSettings). Main thread; under the plug-in's three
    // locks, as slot switches.
    void BeginMorphing();
    // The host hears each parameter the point changed, in one gesture per
    // parameter that stays open over the following points, as during a
    // knob's drag, until EndMorphGestures or a second without a change.
    void MorphSlots(double x, double y);
    // The user let go of the morph: the gestures of the parameters it moved
    // end now. Main thread.
    void EndMorphGestures();

    // The toolbar's actions. Main thread.
    // The oversampling factor (1-16) set up, then shown by the toolbar.
    void UpdateUpsamplingFactor(int32_t factor);
    // The gain-setting tool: gain compensation on, over a 3-second window,
    // starting afresh.
    void StartGainSetting();
    // The settings the slots hold, as "YAudioPluginSettings" on the
    // clipboard, and back into the live slot. Pasting anything else throws
    // and changes nothing.
    void CopySettingsToClipboard();
    void PasteSettingsFromClipboard();

    // The editor's toolbar, while it exists (null: none).
    void SetToolbarView(YPluginToolbarView* view) noexcept { toolbarView_ = view; }
    YPluginToolbarView* GetToolbarView() const noexcept { return toolbarView_; }

    int32_t GetCurrentSlot() const noexcept { return currentSlot_; }
    int32_t GetRequestedSlot() const noexcept { return requestedSlot_; }
    int32_t GetPreviousSlot() const noexcept { return previousSlot_; }
    YXMLItem& GetSlot(int32_t slot) { return slots_.at(size_t(slot)); }
    // Slot A's settings after initialisation; the last blend once the
    // slots were morphed.
    YXMLItem& GetFurtherSettings() noexcept { return furtherSettings_; }
    YXMLItem& GetDefaultSettings() noexcept { return defaultSettings_; }

private:
    // Kept with the plug-in, so that its editor finds this class.
    struct Self
    {
        YTarovineStudiosAudioEffectPlugin* plugin = nullptr;
    };

    // After the live settings were loaded outside a host's load: the host
    // hears the parameters, the toolbar shows the settings.
    void AnnounceLoadedSettings();
    // Every parameter's value, by index.
    std::vector<double> ReadAllParameters();

    YXMLItem defaultSettings_{"DefSettings"};
    // Changed under the plug-in's three locks; atomic for the editor's reads.
    std::atomic<int32_t> currentSlot_{0};
    std::atomic<int32_t> requestedSlot_{0};
    std::atomic<int32_t> previousSlot_{-1}; // none
    std::array<YXMLItem, kSlotCount> slots_;
    YXMLItem furtherSettings_;
    // The parameters a morph moved since its gestures last ended (main thread).
    std::vector<int32_t> morphedParameters_;
    YPluginToolbarView* toolbarView_ = nullptr; // the editor's, GUI thread
};
