// A preset made current, kept in a host's state and restored into a new
// instance through the product's real VST 3 (getState/setState) and VST 2
// (effGetChunk/effSetChunk) entries: the editor's Save then rewrites that
// preset and no other, even when its name ("~1") once read as an index, the
// presets window opens on it, and a preset file cut off inside its elements
// and imported there changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/control/YCaptionButton.h"
#include "gui/control/YWindowsCore.h"
#include "gui/lists/YFileDialog.h"
#include "gui/lists/YFileSelector.h"
#include "gui/styles/YTexturedCaption.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

namespace
{
constexpr int32_t kPresetBlock = 256;
constexpr uintptr_t kPresetHostWindow = 0x4c00031;
constexpr const char* kStorePath = "home/.local/share/TarovineStudios/Solvimbrapresets.xml";
// Root presets whose first name reads as an index in a key unless the key
// says otherwise; each carries a mark that a Save of it drops.
constexpr const char* kStore = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<Solvimbrapresets><preset name=\"~1\" Mark=\"first\"/>"
                               "<preset name=\"Second\" Mark=\"second\"/>"
                               "<preset name=\"Third\" Mark=\"third\"/></Solvimbrapresets>\n";

using CaptionButtonControl = YTexturedStyle::ControlCaptionInstance::YCaptionButtonControl;

// One instance of the product behind a format's entries, as a host drives it.
class HostInstance
{
public:
    virtual ~HostInstance() = default;
    virtual YTarovineStudiosAudioEffectPlugin& Plugin() = 0;
    virtual std::vector<uint8_t> SaveState() = 0;
    virtual bool LoadState(std::vector<uint8_t> state) = 0;
    virtual bool OpenEditor() = 0;
    // What the host's UI thread does between its own calls.
    virtual void Idle() = 0;
};

class Vst3Instance final : public HostInstance
{
public:
    Vst3Instance()
    {
        adapter_ = CreateActiveVst3Adapter(kPresetBlock);
        if (!adapter_)
            throw std::runtime_error("no VST 3 instance");
    }
    ~Vst3Instance() override
    {
        if (view_)
        {
            view_->removed();
            view_->release();
        }
        ReleaseVst3Adapter(adapter_);
    }
    YTarovineStudiosAudioEffectPlugin& Plugin() override { return adapter_->GetPlugin(); }
    std::vector<uint8_t> SaveState() override
    {
        vst3fakes::Stream stream;
        return adapter_->getState(&stream) == vst3fakes::kResultOk ? stream.bytes : std::vector<uint8_t>{};
    }
    bool LoadState(std::vector<uint8_t> state) override
    {
        vst3fakes::Stream stream;
        stream.bytes = std::move(state);
        return adapter_->setState(&stream) == vst3fakes::kResultOk;
    }
    bool OpenEditor() override
    {
        view_ = adapter_->createView("editor");
        return view_ && view_->attached(reinterpret_cast<void*>(kPresetHostWindow),
                                        vst3fakes::kPlatformTypeX11EmbedWindowID) == vst3fakes::kResultTrue;
    }
    void Idle() override { (void)adapter_->getParamNormalized(0); }

private:
    YAudioPluginVST3Adapter* adapter_ = nullptr;
    vst3fakes::IPlugView* view_ = nullptr;
};

class Vst2Instance final : public HostInstance
{
public:
    Vst2Instance() : effect_(YAudioPluginVSTAdapter::Create(&Vst2Instance::Host))
    {
        if (!effect_)
            throw std::runtime_error("no VST 2 instance");
        effect_->dispatcher(effect_, Vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        Dispatch(Vst2::effSetBlockSize, 0, kPresetBlock);
        Dispatch(Vst2::effMainsChanged, 0, 1);
    }
    ~Vst2Instance() override
    {
        if (editorOpen_)
            Dispatch(Vst2::effEditClose);
        Dispatch(Vst2::effMainsChanged, 0, 0);
        Dispatch(Vst2::effClose);
    }
    YTarovineStudiosAudioEffectPlugin& Plugin() override
    {
        return YAudioPluginVSTAdapter::FromEffect(effect_)->GetPlugin();
    }
    std::vector<uint8_t> SaveState() override
    {
        void* data = nullptr;
        const Vst2::VstIntPtr size = Dispatch(Vst2::effGetChunk, 0, 0, &data);
        if (size <= 0 || !data)
            return {};
        const auto* bytes = static_cast<const uint8_t*>(data);
        return std::vector<uint8_t>(bytes, bytes + size);
    }
    bool LoadState(std::vector<uint8_t> state) override
    {
        return Dispatch(Vst2::effSetChunk, 0, Vst2::VstIntPtr(state.size()), state.data()) == 1;
    }
    bool OpenEditor() override
    {
        editorOpen_ = Dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(kPresetHostWindow)) == 1;
        return editorOpen_;
    }
    void Idle() override { Dispatch(Vst2::effEditIdle); }

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*, float)
    {
        return opcode == Vst2::audioMasterVersion ? 2400 : 0;
    }
    Vst2::VstIntPtr Dispatch(Vst2::VstInt32 opcode, Vst2::VstInt32 index = 0, Vst2::VstIntPtr value = 0,
                             void* ptr = nullptr)
    {
        return effect_->dispatcher(effect_, opcode, index, value, ptr, 0);
    }

    Vst2::AEffect* effect_ = nullptr;
    bool editorOpen_ = false;
};

class PresetKeyHost : public EditorFormatTest
{
protected:
    void SetUp() override
    {
        EditorFormatTest::SetUp();
        // With the word list the presets bar has its Save button.
        WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "words\nbright\nwide\nroom\n");
        WriteFile(kStorePath, kStore);
    }

    static YWindowSystemHeadless& System()
    {
        return *dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
    }
    static YControl& Root(HostInstance& instance)
    {
        return dynamic_cast<YAudioPluginEditor*>(instance.Plugin().GetEditor())->GetRoot();
    }
    // A left press and release at the middle of the control, as the user
    // clicks it, and what the click posted.
    static void Click(HostInstance& instance, YControl& control)
    {
        YControl& window = *control.GetRoot();
        const YPoint middle{control.GetWindowOrigin().x + control.GetSize().width / 2,
                            control.GetWindowOrigin().y + control.GetSize().height / 2};
        System().InjectMouse(window, YMessageKind::LeftDown, middle);
        System().InjectMouse(window, YMessageKind::LeftUp, middle);
        System().ProcessEvents();
        instance.Idle();
        Deliver();
        System().PumpMessagesFor(Root(instance), 0);
    }
    // The control that shows a caption button of the window or of a control in it.
    static YControl& CaptionButtonOf(YControl& window, const char* identifier)
    {
        std::vector<YControl*> pending{&window};
        while (!pending.empty())
        {
            YControl* control = pending.back();
            pending.pop_back();
            for (int32_t i = 0; i < control->GetCaptionButtonCount(); ++i)
                if (YCaptionButton* button = control->GetCaptionButton(i);
                    button->GetIdentifier().Equals(identifier) && button->GetControl())
                    return *button->GetControl();
            for (int32_t i = 0; i < control->GetChildCount(); ++i)
                pending.push_back(control->GetChild(i));
        }
        throw std::runtime_error(std::string("no caption button ") + identifier);
    }
    static std::string PresetsCaption(HostInstance& instance)
    {
        auto* shown = dynamic_cast<CaptionButtonControl*>(&CaptionButtonOf(Root(instance), "PresetsButton"));
        return shown ? shown->GetText().ToStdString() : std::string();
    }
    static bool OpenEditor(HostInstance& instance)
    {
        if (!instance.OpenEditor())
            return false;
        instance.Idle();
        Deliver();
        System().PumpMessagesFor(Root(instance), 100);
        return true;
    }

    // The preset element of that name as the store holds it (the store may
    // have compressed it since), or "".
    std::string StoredPreset(const std::string& name) const
    {
        const std::string store = ReadFile(kStorePath);
        const size_t named = store.find(" name=\"" + name + "\"");
        if (named == std::string::npos)
            return {};
        const size_t start = store.rfind("<preset", named);
        const size_t closed = store.find("/>", named);
        const size_t end = store.find("</preset>", named);
        const size_t stop = std::min(closed == std::string::npos ? store.size() : closed + 2,
                                     end == std::string::npos ? store.size() : end + 9);
        return store.substr(start, stop - start);
    }

    // The shown window of the kind whose identifier begins so, the newest
    // first, or null.
    template <class Window = YControl>
    static Window* ShownWindow(const char* prefix = "")
    {
        YArray<YControl*>& windows = YWindowsCore::GetInstance()->GetWindows();
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (auto* window = dynamic_cast<Window*>(windows[i]);
                window && windows[i]->IsWindowVisible() &&
                windows[i]->GetIdentifier().ToStdString().rfind(prefix, 0) == 0)
                return window;
        return nullptr;
    }

    // The first preset made current in one instance, whose host state a
    // new instance then loads before the user opens its editor.
    template <class Instance>
    void RestoreInNewInstance(std::unique_ptr<HostInstance>& restored)
    {
        std::vector<uint8_t> state;
        {
            Instance original;
            ASSERT_TRUE(OpenEditor(original));
            Click(original, CaptionButtonOf(Root(original), "PresetNext")); // no current preset: the first one
            ASSERT_EQ(PresetsCaption(original), "~1");
            state = original.SaveState();
            ASSERT_FALSE(state.empty());
        }
        Deliver();
        restored = std::make_unique<Instance>();
        ASSERT_TRUE(restored->LoadState(state));
        ASSERT_TRUE(OpenEditor(*restored));
        EXPECT_EQ(PresetsCaption(*restored), "~1");
    }

    YControl& OpenPresetsWindow(HostInstance& instance)
    {
        Click(instance, CaptionButtonOf(Root(instance), "PresetsButton"));
        YControl* window = ShownWindow("Presets_");
        if (!window)
            throw std::runtime_error("no presets window");
        return *window;
    }

    // The editor's Save rewrites the restored current preset, and the
    // presets window opens on it.
    template <class Instance>
    void ExpectSaveRewritesTheRestoredPreset()
    {
        std::unique_ptr<HostInstance> restored;
        ASSERT_NO_FATAL_FAILURE(RestoreInNewInstance<Instance>(restored));
        const std::string first = StoredPreset("~1");
        const std::string second = StoredPreset("Second");
        const std::string third = StoredPreset("Third");
        ASSERT_FALSE(first.empty() || second.empty() || third.empty()) << ReadFile(kStorePath);

        Click(*restored, CaptionButtonOf(Root(*restored), "PresetSave"));
        // The preset's mark is no setting: a rewrite drops it.
        EXPECT_NE(StoredPreset("~1"), first) << "the current preset was not rewritten\n" << ReadFile(kStorePath);
        EXPECT_EQ(StoredPreset("Second"), second) << "Save overwrote another preset";
        EXPECT_EQ(StoredPreset("Third"), third);

        // Next in the presets window goes on from the current preset.
        YControl& window = OpenPresetsWindow(*restored);
        Click(*restored, CaptionButtonOf(window, "Next"));
        EXPECT_EQ(PresetsCaption(*restored), "Second");
    }

    // A preset file cut off inside its elements, imported through the
    // presets window's file dialog, is refused with its reason before any
    // question and leaves the store as it was.
    template <class Instance>
    void ExpectATruncatedImportChangesNothing()
    {
        WriteFile("cut.ypresets", "<Solvimbrapresets><preset name=\"Only\" Mark=\"cut\"/>");
        std::unique_ptr<HostInstance> restored;
        ASSERT_NO_FATAL_FAILURE(RestoreInNewInstance<Instance>(restored));
        const std::string stored = ReadFile(kStorePath);
        YControl& window = OpenPresetsWindow(*restored);
        YControl* import = DialogScript::Find(window, "import");
        ASSERT_NE(import, nullptr);
        Click(*restored, *import);

        auto* dialog = ShownWindow<YFileDialog>();
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        const std::string file = Path("cut.ypresets");
        dialog->SetPath(YString(file.substr(1, file.rfind('/') - 1).c_str()), false); // below its root "/"
        dialog->GetFileSelector().SelectFile("cut.ypresets");
        YControl* ok = DialogScript::Find(*dialog, "ok");
        ASSERT_NE(ok, nullptr);
        Click(*restored, *ok);

        auto* box = ShownWindow<YMessageDialogWindow>();
        ASSERT_NE(box, nullptr) << "no box";
        EXPECT_EQ(box->GetTextControl().GetContent().GetText().ToStdString(),
                  "Invalid file contents. The document ends before its root element is closed.")
            << "a question, or another message";
        // On the question a truncated file once reached, this is Yes, which
        // replaced the folder's presets with the fragment.
        Click(*restored, box->GetButton(0));
        EXPECT_FALSE(box->IsWindowVisible()) << "the box stays after its button";
        EXPECT_EQ(ReadFile(kStorePath), stored);
        EXPECT_EQ(StoredPreset("Only"), "");
    }
};

TEST_F(PresetKeyHost, Vst3SaveRewritesThePresetARestoredStateNames)
{
    ExpectSaveRewritesTheRestoredPreset<Vst3Instance>();
}

TEST_F(PresetKeyHost, Vst2SaveRewritesThePresetARestoredStateNames)
{
    ExpectSaveRewritesTheRestoredPreset<Vst2Instance>();
}

TEST_F(PresetKeyHost, Vst3ATruncatedImportIntoARestoredInstanceChangesNothing)
{
    ExpectATruncatedImportChangesNothing<Vst3Instance>();
}

TEST_F(PresetKeyHost, Vst2ATruncatedImportIntoARestoredInstanceChangesNothing)
{
    ExpectATruncatedImportChangesNothing<Vst2Instance>();
}
} // namespace
