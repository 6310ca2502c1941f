#include "plugin/editors/YAudioPluginEditor.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YWindowSystem.h"
#include "gui/widgets/YWidgetDialogs.h"
#include "gui/window/YWindows.h"
#include "gui/window/YWindowsTick.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/editors/YEditorWindowsAfterLoad.h"
#include "plugin/editors/YStandardEditorContents.h"

namespace
{
// The help button alone: an editor in a host's window has no other.
constexpr uint8_t kHelpButtonOnly = 8;
// What the first editor keeps free of the screen below it (the host's frame).
constexpr int32_t kScreenFitMarginY = 50;

std::atomic<bool> g_screenFitEnabled{true};

YPluginEditorSize ToEditorSize(YSize size) noexcept
{
    return {size.width, size.height};
}

// The style settings and the editor mode, as the settings file has them;
// without the size step, what the user chose apart from a host's scale.
std::string CurrentLook(YWindows& manager, bool withScale = true)
{
    YXMLItem look;
    manager.StoreStyleConfiguration(look);
    if (!withScale)
    {
        look.RemoveAttribute("ResizeX");
        look.RemoveAttribute("ResizeY");
    }
    YMemoryStream stream;
    look.Save(stream, true, "utf-8");
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}
} // namespace

// --- The root control -------------------------------------------------------------

YAudioPluginEditor::Root::Root(YAudioPluginEditor& editor, const YString& identifier)
    : YControl(nullptr, identifier), editor_(editor)
{
    // Laid out as the window it becomes, so that the size the host reads
    // before it opens the editor is the window's.
    SetControlType(YControlType::Window);
    if (YWindowsTick* tick = YWindowsTick::GetInstance())
        tick->tickEvent.AddHandler(this, &Root::OnModuleTick);
    if (YWindows* manager = YWindows::GetInstance())
        manager->lookChosenEvent.AddHandler(this, &Root::OnLookChosen);
}

void YAudioPluginEditor::Root::UpdatePosition()
{
    YControl::UpdatePosition();
    editor_.plugin_.EditorPositionUpdated();
}

void YAudioPluginEditor::Root::ShowHelp(int32_t mode, YControl* subject)
{
    // Without a handler the call runs nothing and the help shows.
    if (mode != kHelpButtonMode || subject != this || !infoButtonEvent_.CallHandlers(MakeNotifyParams(this)))
        YControl::ShowHelp(mode, subject);
}

void YAudioPluginEditor::Root::PrepareGenerateDoc()
{
    YControl::PrepareGenerateDoc();
    editor_.plugin_.PrepareGenerateDoc();
}

void YAudioPluginEditor::Root::GenerateDoc(YDocumentationContext& context)
{
    if (YStandardEditorContents* contents = editor_.GetStandardContents())
        contents->GenerateDoc(context);
}

void YAudioPluginEditor::Root::OnWindowRectApplied()
{
    const YPluginEditorSize size = ToEditorSize(GetDisplayedSize());
    // A new scale asks the host once, for the size the whole relayout ends at.
    if (editor_.rescaling_ || size == editor_.hostSize_)
        return;
    editor_.hostSize_ = size;
    editor_.plugin_.EditorWindowResized(size);
}

void YAudioPluginEditor::Root::OnLookChosen(const YOnNotifyParams& /*params*/)
{
    editor_.plugin_.FitEditorToScreen();
}

void YAudioPluginEditor::Root::OnModuleTick(const YOnNotifyParams& /*params*/)
{
    if (editor_.plugin_.IsEditorActive())
        editor_.plugin_.ProcessUpdate();
}

// --- The editor ---------------------------------------------------------------------

YAudioPluginEditor::YAudioPluginEditor(YAudioPlugin& plugin, const YString& identifier,
                                       const YStandardEditorSections& sections)
    : plugin_(plugin), adapter_(YAudioEffectPluginToAudioPluginAdapter::Of(plugin)), sections_(sections),
      root_(std::make_unique<Root>(*this, identifier))
{
    plugin_.GetCompanions().Get<Self>().editor = this;
}

YAudioPluginEditor::~YAudioPluginEditor()
{
    dialogs_.reset();
    // The effect forgets its display before the root's controls go.
    ReleaseStandardContents();
    root_.reset();
    if (Self* self = plugin_.GetCompanions().Find<Self>(); self && self->editor == this)
        self->editor = nullptr;
}

YAudioPluginEditor* YAudioPluginEditor::Of(YAudioPlugin& plugin) noexcept
{
    const Self* self = plugin.GetCompanions().Find<Self>();
    // Only the editor the plug-in holds counts.
    if (!self || !self->editor || plugin.GetEditor() != self->editor)
        return nullptr;
    return self->editor;
}

void YAudioPluginEditor::SetScreenFitEnabled(bool on) noexcept
{
    g_screenFitEnabled.store(on, std::memory_order_relaxed);
}

void YAudioPluginEditor::Update()
{
    // Before the host shows it the editor has no window to update, but the
    // host asks for its size first.
    if (root_->Flags().realized)
        root_->Update();
    else
        root_->LayoutNow();
}

void YAudioPluginEditor::ShowLoadedSettings()
{
    if (adapter_)
        ShowLoadedSettingsInEditorWindows(*adapter_);
}

YPluginEditorSize YAudioPluginEditor::GetSize() const
{
    return ToEditorSize(root_->GetSize());
}

void YAudioPluginEditor::SetSize(const YPluginEditorSize& size)
{
    // The host agreed to this size, or asks for it.
    hostSize_ = size;
    root_->SetSize(YSize{size.width, size.height});
}

bool YAudioPluginEditor::OpenWindow()
{
    Root& root = *root_;
    if (!root.Flags().window)
    {
        // The host opens its window at the size it read before; a native
        // window's smallest size does not count as the editor's own.
        hostSize_ = GetSize();
        root.CreateEmbeddedWindow(0, true);
    }
    if (!root.Flags().window)
        return false;
    root.ShowWindow();
    if (!dialogs_)
        dialogs_ = std::make_unique<YWidgetDialogs>(&root);
    // A new user's style wizard shows over the editor and goes with it.
    if (YWindows* windows = YWindows::GetInstance())
        windows->AttachOfferedStyleWizard(root);
    return true;
}

bool YAudioPluginEditor::SetParentWindowHandle(uintptr_t parentWindow)
{
    Root& root = *root_;
    if (!root.Flags().window)
        return false;
    root.SetParentWindowHandle(parentWindow ? reinterpret_cast<void*>(parentWindow) : nullptr);
    return true;
}

void YAudioPluginEditor::HideWindow()
{
    Root& root = *root_;
    YWindowLockGuard lock(root, YERWLock::kWrite);
    // The boxes over the editor close with it, unanswered.
    dialogs_.reset();
    if (!root.Flags().window)
        return;
    // Windows the editor opened (a value prompt, a modulator's editor and the
    // windows that one opened) leave the screen with it; the ones kept for the
    // next opening get new native windows when they are shown again.
    std::vector<YControl*> owned;
    for (int32_t i = 0; i < root.GetOwnedWindowCount(); ++i)
        owned.push_back(root.GetOwnedWindow(i));
    for (YControl* window : owned)
        window->CloseWindowTree();
    // The whole tree, each owner before the windows it owns.
    for (size_t i = 0; i < owned.size(); ++i)
        for (int32_t j = 0; j < owned[i]->GetOwnedWindowCount(); ++j)
            owned.push_back(owned[i]->GetOwnedWindow(j));
    for (auto window = owned.rbegin(); window != owned.rend(); ++window)
        (*window)->DestroyNativeWindow();
    root.HideWindow();
    root.SetParentWindowHandle(nullptr);
    root.DestroyNativeWindow();
    root.GetHostClosedEvent().CallHandlers(MakeNotifyParams(&root));
}

std::unique_ptr<YProgressReport> YAudioPluginEditor::OpenProgressWindow(const YString& title, double range)
{
    return OpenProgressWindowOver(root_.get(), title, range);
}

bool YAudioPluginEditor::SuspendUpdates()
{
    YControlFlags& flags = root_->EditFlags();
    const bool wasOn = flags.realized;
    flags.realized = false;
    return wasOn;
}

void YAudioPluginEditor::ResumeUpdates(bool wasOn)
{
    root_->EditFlags().realized = wasOn;
}

void YAudioPluginEditor::BuildStandardContents()
{
    ReleaseStandardContents();
    contents_ = YStandardEditorContents::Build(*this, sections_);
}

void YAudioPluginEditor::ReleaseStandardContents()
{
    if (contents_)
        contents_->Release();
    contents_.reset();
}

void YAudioPluginEditor::ClearContents()
{
    ReleaseStandardContents();
    Root& root = *root_;
    // The contents put their buttons into the root's caption; the rebuilt
    // contents put them there again.
    root.DeleteCaptionButtons();
    root.DeleteChildren(0);
    root.RemoveLayouts();
    root.BuildTabOrder();
}

void YAudioPluginEditor::ResetLayout()
{
    Root& root = *root_;
    root.EditFlags().automaticSize = true;
    root.SetSizeValue(YSize{});
    root.PerformLayout();
}

void YAudioPluginEditor::PrepareForHost(const YPluginEditorSize& minimumClientSize)
{
    Root& root = *root_;
    YControlFlags& flags = root.EditFlags();
    flags.moveToScreenCenter = false;
    flags.autoSaveState = false;
    flags.closeOnEscape = false;
    root.SetCaptionButtonSet(kHelpButtonOnly);
    root.SetMinimalClientSize(YSize{minimumClientSize.width, minimumClientSize.height});
}

YPluginEditorSize YAudioPluginEditor::LayOutForMinimalSize()
{
    root_->PerformLayout();
    return ToEditorSize(root_->GetMinimalSize());
}

void YAudioPluginEditor::KeepSize(const YPluginEditorSize& size)
{
    // A size kept from a larger screen is cut to this one, never below
    // what the editor needs.
    YPluginEditorSize kept = size;
    if (YWindowSystem* system = YControl::GetWindowSystem())
    {
        const YRect area = system->GetScreenWorkArea(root_.get());
        const YPluginEditorSize minimal = ToEditorSize(root_->GetMinimalSize());
        kept.width = std::max(std::min(kept.width, area.right - area.left + 1), minimal.width);
        kept.height = std::max(std::min(kept.height, area.bottom - area.top + 1 - kScreenFitMarginY), minimal.height);
    }
    root_->EditFlags().automaticSize = false;
    SetSize(kept);
}

bool YAudioPluginEditor::FitFirstEditorToScreen(const std::function<void()>& rebuild)
{
    YWindows* manager = YWindows::GetInstance();
    if (!manager || !g_screenFitEnabled.load(std::memory_order_relaxed) || !manager->TakeFirstEditorCheck())
        return false;
    return FitToScreen(rebuild);
}

bool YAudioPluginEditor::FitToScreen(const std::function<void()>& rebuild)
{
    YWindows* manager = YWindows::GetInstance();
    if (!manager || !g_screenFitEnabled.load(std::memory_order_relaxed))
        return false;
    const std::string lookBefore = CurrentLook(*manager);
    const bool fits = manager->EnsureWindowFitsTheScreen(*root_, true, YSize{0, kScreenFitMarginY},
                                                         [&rebuild](YControl& /*window*/) { rebuild(); });
    // Another look has a size of its own: the one kept for the old look
    // would show the new one's controls spread over it.
    if (CurrentLook(*manager) != lookBefore)
        ResetLayout();
    return fits;
}

void YAudioPluginEditor::BuildTabOrder()
{
    root_->BuildTabOrder();
}

bool YAudioPluginEditor::SetContentScale(double factor)
{
    YWindows* manager = YWindows::GetInstance();
    if (!manager)
        return false;
    struct Rescaling
    {
        bool& flag;
        explicit Rescaling(bool& on) : flag(on) { flag = true; }
        ~Rescaling() { flag = false; }
    };
    const std::string lookBefore = CurrentLook(*manager);
    const std::string chosenBefore = CurrentLook(*manager, false);
    const bool changed = [&]
    {
        Rescaling rescaling(rescaling_);
        if (!manager->ScaleStyleToNearestSizeStep(factor))
            return false;
        // Every control takes its size at the new scale, also before the
        // editor has a window that the style's relayout reaches.
        root_->ResetAutoSizes();
        ResetLayout();
        if (!g_screenFitEnabled.load(std::memory_order_relaxed))
            return true;
        // A scaled editor wider or taller than the screen would hide
        // controls: a smaller step, else a smaller look, in the same step.
        manager->FitScaledWindowToTheScreen(*root_, YSize{0, kScreenFitMarginY},
                                            [this](YControl& /*window*/) { plugin_.CreateEditor(true); });
        if (CurrentLook(*manager, false) != chosenBefore)
            manager->SaveStyleLookAtTheFilesScale();
        root_->ResetAutoSizes();
        ResetLayout();
        return CurrentLook(*manager) != lookBefore;
    }();
    if (changed)
        hostSize_ = GetSize();
    return changed;
}
