#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/control/YControl.h"
#include "plugin/core/YPluginEditorControl.h"
#include "plugin/core/YPluginEditorWindow.h"
#include "plugin/editors/YStandardEditorContents.h"

class YAudioPlugin;
class YWidgetDialogs;

// The plug-in's editor: the root control the host's window shows, with the
// plug-in's standard contents, and the hooks the plug-in core drives
// (YAudioPlugin::CreateEditor and its steps). The root becomes a view-only
// native window of the window system when the host opens the editor, is
// embedded in the host's window, and gives its native window up when the
// host closes it; the control and its contents stay until the plug-in
// deletes the editor. While it is open, the boxes the plug-in core raises
// (a tool's result or error) show over the root without waiting and close
// with it. The plug-in owns the editor.
//
// Threads: the host's main thread only.
class YAudioPluginEditor final : public YPluginEditorControl, public YPluginEditorWindow
{
public:
    // The root control: the editor's hooks back into the plug-in.
    class Root final : public YControl
    {
    public:
        Root(YAudioPluginEditor& editor, const YString& identifier);

        void UpdatePosition() override;
        void PrepareGenerateDoc() override;
        // The root's own help button runs the handlers of its info event
        // (the plug-in's contact menu) in place of the help when there are
        // any; every other help goes as a control's help goes.
        void ShowHelp(int32_t mode, YControl* subject) override;
        YControlNotifyEvent& GetInfoButtonEvent() noexcept { return infoButtonEvent_; }
        // Runs when the host has closed the editor and the windows it owned
        // are closed: work that lived in those windows lets go of them now,
        // as the host's loop stops turning until the editor opens again.
        YControlNotifyEvent& GetHostClosedEvent() noexcept { return hostClosedEvent_; }
        // The help page the help button shows without handlers.
        void ShowOwnHelp() { YControl::ShowHelp(kHelpButtonMode, this); }
        // The standard contents' own documentation step.
        void GenerateDoc(YDocumentationContext& context) override;

    protected:
        // The window took a size of its own: the host is asked for it.
        void OnWindowRectApplied() override;

    private:
        void OnModuleTick(const YOnNotifyParams& params);
        // The user chose another look: the editor fits the screen in it.
        void OnLookChosen(const YOnNotifyParams& params);

        // The mode the help button asks for its control's help in.
        static constexpr int32_t kHelpButtonMode = 1;

        YAudioPluginEditor& editor_;
        YControlNotifyEvent infoButtonEvent_;
        YControlNotifyEvent hostClosedEvent_;
    };

    // The sections fill the standard contents of an effect's editor.
    YAudioPluginEditor(YAudioPlugin& plugin, const YString& identifier, const YStandardEditorSections& sections = {});
    ~YAudioPluginEditor() override;

    // The plug-in's editor, when it is one of this class.
    static YAudioPluginEditor* Of(YAudioPlugin& plugin) noexcept;

    YAudioPlugin& GetPlugin() const noexcept { return plugin_; }
    // The plug-in as an effect adapter, or null when it is none.
    YAudioEffectPluginToAudioPluginAdapter* GetAdapter() const noexcept { return adapter_; }
    Root& GetRoot() const noexcept { return *root_; }
    // The standard contents, when they were built.
    YStandardEditorContents* GetStandardContents() const noexcept { return contents_.get(); }

    // YPluginEditorControl
    void Update() override;
    void ShowLoadedSettings() override;
    YPluginEditorSize GetSize() const override;
    void SetSize(const YPluginEditorSize& size) override;
    bool OpenWindow() override;
    bool SetParentWindowHandle(uintptr_t parentWindow) override;
    void HideWindow() override;
    // Over the root, which takes it along when it hides.
    std::unique_ptr<YProgressReport> OpenProgressWindow(const YString& title, double range) override;
    bool SuspendUpdates() override;
    void ResumeUpdates(bool wasOn) override;
    void BuildStandardContents() override;
    void ClearContents() override;
    void ResetLayout() override;
    void PrepareForHost(const YPluginEditorSize& minimumClientSize) override;
    YPluginEditorSize LayOutForMinimalSize() override;
    void KeepSize(const YPluginEditorSize& size) override;
    bool FitFirstEditorToScreen(const std::function<void()>& rebuild) override;
    bool FitToScreen(const std::function<void()>& rebuild) override;
    void BuildTabOrder() override;
    bool SetContentScale(double factor) override;
    YString GetHelp() const override { return root_->GetHelp(); }
    void SetHelp(const YString& help) override { root_->SetHelp(help); }

    // YPluginEditorWindow
    uint8_t GetStateByte() const noexcept override { return stateByte_; }
    void SetStateByte(uint8_t state) noexcept override { stateByte_ = state; }

    // Whether the screen-fit check of the first editor runs (on by
    // default); process-wide, for the window manager's set-up.
    static void SetScreenFitEnabled(bool on) noexcept;

private:
    // Kept with the plug-in while this editor lives.
    struct Self
    {
        YAudioPluginEditor* editor = nullptr;
    };

    void ReleaseStandardContents();

    YAudioPlugin& plugin_;
    YAudioEffectPluginToAudioPluginAdapter* const adapter_; // the same plug-in, or null
    const YStandardEditorSections sections_;
    std::unique_ptr<Root> root_;
    std::unique_ptr<YStandardEditorContents> contents_;
    // The alerts and progress windows over the root while it is open.
    std::unique_ptr<YWidgetDialogs> dialogs_;
    // The size the host knows the editor by; a window size of the editor's
    // own that differs from it is asked of the host.
    YPluginEditorSize hostSize_;
    // A new content scale is being laid out: the window's sizes on the way
    // are not asked of the host.
    bool rescaling_ = false;
    uint8_t stateByte_ = 0;
};
