/*
 * Builds, rebuilds and closes the plug-in's editor, carries out notifications queued for later,
 * and loads the factory presets. Program changes, panics and editor refreshes are pushed as small
 * records into one queue; the timer calls DeliverNotifications, which pops them and does the
 * actual work. An editor is created in a fixed order: window system, control, contents, timer,
 * then FinishEditorCreation for size and tab order. These methods call each other while holding
 * the editor lock, so that lock must be one its holder can take again.
 */
#include "plugin/core/YAudioPlugin.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "framework/core/YException.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/LockGuard.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "plugin/core/YPluginEditorSide.h"

namespace
{
// The packaged resource that holds the factory presets, and their elements.
constexpr const char* kFactoryPresetResource = "ypresets";
constexpr const char* kPresetElement = "preset";
} // namespace

YAudioPlugin::YAudioPlugin()
    : hostSampleRate_(sampleRate), limiterParameters_{1.0, 0.0, std::exp(-1.0 / 441.0), std::exp(-1.0 / 4410.0), 0.0}
{
    // Comes from the constructor's body, so the members that receive the document and its list
    // already exist.
    LoadPackagedFactoryPresets();
    setUpEvent_.AddHandler(this, &YAudioPlugin::OnSetUpPosted);
    storeFinishedEvent_.AddHandler(this, &YAudioPlugin::OnStoreFinishedPosted);
}

YAudioPlugin::~YAudioPlugin()
{
    // The timer was made with a reference to this object, so it is stopped before anything is
    // taken down. The editor, made with the same reference, is destroyed here in the body, while
    // all other members still exist.
    if (editorTimer_)
        editorTimer_->Stop();
    EndAGCMeasurement();
    EndBenchmark();
    editor_.reset();
}

// --- Deferred notifications -----------------------------------------------------

void YAudioPlugin::OnSetUpPosted(const YOnNotifyParams& /*params*/)
{
    InitProcessingGUI();
}

void YAudioPlugin::OnStoreFinishedPosted(const YOnNotifyParams& /*params*/)
{
    ActualiseGUIAfterStore();
}

void YAudioPlugin::Store(const YStoreContext& context)
{
    // Only loading changes what the editor shows. The update is posted, not made here, so the
    // editor may be closed by the time it arrives; ActualiseGUIAfterStore checks for that.
    if (context.IsLoading() && IsEditorCreated())
        storeFinishedEvent_.PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
}

void YAudioPlugin::ActualiseGUIAfterStore()
{
    if (IsEditorActive() && editor_)
        editor_->Update();
}

// --- MIDI programs and panic ---------------------------------------------------

void YAudioPlugin::ProcessProgramChange(int32_t offset, int32_t channel, int32_t program, double position)
{
    YMIDIProcessorBase::ProcessProgramChange(offset, channel, program, position);
    // Only queues the number; SetProgram is called when the record is delivered.
    PostNotification({YPluginNotification::Kind::Program, program, 0});
}

void YAudioPlugin::ProcessPanic()
{
    YGuardedVoid("YAudioPlugin::ProcessPanic",
                 [&]
                 {
                     YMIDIProcessorBase::ProcessPanic();
                     // The flag lets one panic record at most wait in the queue: repeated panics
                     // find it set and post nothing. When the post fails the flag is cleared
                     // again, as otherwise no later panic could ever be queued.
                     if (!panicQueued_.exchange(true, std::memory_order_acq_rel) &&
                         !PostNotification({YPluginNotification::Kind::Panic, 0, 0}))
                         panicQueued_.store(false, std::memory_order_release);
                 });
}

// --- MIDI output ----------------------------------------------------------------

void YAudioPlugin::GenerateMIDIEvent(int32_t offset, const YMIDIMessage& message)
{
    if (pluginAdapter_)
        pluginAdapter_->GenerateMIDIEvent(offset, message);
}

void YAudioPlugin::SendMessage(int32_t offset, const YMIDIMessage& message)
{
    if (pluginAdapter_)
        pluginAdapter_->GenerateMIDIEvent(offset, message);
}

// --- Editor seams ---------------------------------------------------------------

void YAudioPlugin::AdoptEditor(std::unique_ptr<YPluginEditorControl> editor)
{
    editor_ = std::move(editor);
    // Adopting an editor marks it as created, but does not go through FinishEditorCreation: sizing
    // and tab order are not done here.
    if (editor_)
        editorCreated_.store(true, std::memory_order_relaxed);
}

namespace
{
// As often as the GUI heartbeat paints: a host's change shows at once.
constexpr int32_t kEditorTimerIntervalMs = 25;

// Keeps the editor from laying out and repainting while contents are built,
// and gives its updates back afterwards, also when the building throws.
class EditorUpdateSuspension
{
public:
    // The state that SuspendUpdates reports is kept and handed back in the destructor, so the
    // editor returns to what it was before and is not simply switched on.
    explicit EditorUpdateSuspension(YPluginEditorControl& editor) : editor_(editor), wasOn_(editor.SuspendUpdates()) {}
    ~EditorUpdateSuspension() { editor_.ResumeUpdates(wasOn_); }
    EditorUpdateSuspension(const EditorUpdateSuspension&) = delete;
    EditorUpdateSuspension& operator=(const EditorUpdateSuspension&) = delete;

private:
    YPluginEditorControl& editor_;
    bool wasOn_;
};
} // namespace

bool YAudioPlugin::InitializeYWindows()
{
    return YGuarded("InitializeYWindows", false,
                    [&]
                    {
                        YPluginEditorSide* side = GetPluginEditorSide();
                        // Without an editor side there is no window system to start, and
                        // CreateEditor gives up.
                        if (!side)
                            return false;
                        side->StartWindowSystem(*this);
                        return true;
                    });
}

std::unique_ptr<YPluginEditorControl> YAudioPlugin::CreateEditorControl(const YString& identifier)
{
    YPluginEditorSide* side = GetPluginEditorSide();
    return side ? side->CreateEditorControl(*this, identifier) : nullptr;
}

bool YAudioPlugin::CreateEditor()
{
    if (editor_)
        return true;
    return YGuarded("YAudioPlugin::CreateEditor", false,
                    [&]
                    {
                        LockGuard editorLock(editorLock_);
                        YPluginEditorSide* side = GetPluginEditorSide();
                        // A window system that already runs is not started again. With no side at
                        // all, InitializeYWindows returns false, so the code below can rely on a
                        // started one.
                        if ((!side || !side->IsWindowSystemStarted()) && !InitializeYWindows())
                            return false;
                        editor_ = CreateEditorControl(names_.editorCaption);
                        if (!editor_)
                            return false;
                        {
                            // The inner scope ends the suspension before the timer starts and
                            // FinishEditorCreation measures and lays out the editor.
                            EditorUpdateSuspension suspension(*editor_);
                            CreateEditorContents();
                        }
                        // The timer is made once and kept when an editor is destroyed, which only
                        // stops it; each new editor starts it again. One already set through
                        // SetEditorTimer is used in place of a new one.
                        if (!editorTimer_ && side)
                            editorTimer_ = side->CreateEditorTimer(*this);
                        if (editorTimer_)
                            editorTimer_->Start(kEditorTimerIntervalMs);
                        FinishEditorCreation();
                        return true;
                    });
}

// Builds the contents again inside the existing control. With finish false the caller does the
// final sizing and tab order itself, as FitEditorToScreen does.
bool YAudioPlugin::CreateEditor(bool finish)
{
    return YGuarded("YAudioPlugin::CreateEditor", false,
                    [&]
                    {
                        LockGuard editorLock(editorLock_);
                        // With no control to reuse this becomes a full creation, which runs
                        // FinishEditorCreation whatever finish says.
                        if (!editor_)
                            return CreateEditor();
                        DestroyEditorContents();
                        if (!editor_)
                            return CreateEditor(); // the contents took the editor with them
                        editor_->ClearContents();
                        {
                            EditorUpdateSuspension suspension(*editor_);
                            CreateEditorContents();
                        }
                        {
                            EditorUpdateSuspension suspension(*editor_);
                            editor_->ResetLayout();
                        }
                        if (finish)
                            FinishEditorCreation();
                        return true;
                    });
}

void YAudioPlugin::FinishEditorCreation()
{
    LockGuard editorLock(editorLock_);
    editorCreated_.store(true, std::memory_order_relaxed);
    if (!editor_)
        return;
    YPluginEditorControl& editor = *editor_;
    editor.PrepareForHost(editorMinimumSize_);
    const YPluginEditorSize defaultSize = GetDefaultEditorSize();
    if (defaultSize.width > 0)
    {
        const YPluginEditorSize minimal = editor.LayOutForMinimalSize();
        // Each side is the larger of the two: a default of 800 × 300 with a minimum of 600 × 400
        // keeps 800 × 400. A default width of 0 or less skips this step, and no size is kept here.
        editor.KeepSize({std::max(defaultSize.width, minimal.width), std::max(defaultSize.height, minimal.height)});
    }
    // The callback rebuilds with finish set, so this method can run again inside itself before the
    // call returns. The size is stored as the default only when the call answers true.
    if (editor.FitFirstEditorToScreen([this] { CreateEditor(true); }))
        StoreCurrentEditorSizeAsDefault();
    // The rebuild above may have replaced the contents, never the control.
    if (editor_)
    {
        // Comes last because a rebuild makes new controls, and a tab order built earlier would
        // refer to the old ones.
        editor_->BuildTabOrder();
        editor_->Update();
    }
}

void YAudioPlugin::FitEditorToScreen()
{
    YGuardedVoid("YAudioPlugin::FitEditorToScreen",
                 [&]
                 {
                     LockGuard editorLock(editorLock_);
                     if (!editor_)
                         return;
                     // The contents are built again in the new look, as a fresh
                     // open builds them: controls take their borders and sizes
                     // from the style they are made in, and the new look's own
                     // size replaces the one kept for the old.
                     CreateEditor(false);
                     if (!editor_)
                         return;
                     // The look may need another size, and the fit can ask for one more rebuild
                     // through the callback; hence the second test of editor_ below.
                     if (editor_->FitToScreen([this] { CreateEditor(true); }))
                         StoreCurrentEditorSizeAsDefault();
                     if (editor_)
                     {
                         editor_->BuildTabOrder();
                         editor_->Update();
                     }
                 });
}

void YAudioPlugin::OpenEditorWindow()
{
    if (editor_)
        editor_->OpenWindow();
}

void YAudioPlugin::DestroyEditor()
{
    if (editorTimer_)
        editorTimer_->Stop();
    // The editor's operations end with it, as by a cancel; the benchmark's
    // thread holds the editor lock until it has ended.
    EndAGCMeasurement();
    EndBenchmark();
    YGuardedVoid("YAudioPlugin::DestroyEditor",
                 [&]
                 {
                     LockGuard editorLock(editorLock_);
                     if (!editor_)
                         return;
                     DestroyEditorContents();
                     editor_.reset(); // nothing when the contents took the editor with them
                 });
}

void YAudioPlugin::SetEditorActive(bool active)
{
    // Closing does not destroy the editor: its window is hidden and the control stays for the next
    // opening. The flag is changed first, so that ActualiseGUIAfterStore already sees the editor
    // as inactive.
    editorActive_.store(active, std::memory_order_relaxed);
    if (active)
        return;
    if (editor_)
        editor_->HideWindow();
    // No drag of a closed editor ends a gesture later.
    if (YAudioPluginAdapter* adapter = pluginAdapter_)
        adapter->EndAllAutomationGestures();
}

void YAudioPlugin::EditorWindowResized(const YPluginEditorSize& size)
{
    // The window already has its new size, so the adapter is only told and its answer is not used.
    if (pluginAdapter_)
        pluginAdapter_->ChangeEditorSize(size);
}

bool YAudioPlugin::ResizeEditor(const YPluginEditorSize& size)
{
    // The adapter is asked first: when it refuses, or there is none, the control keeps its size
    // and the answer is false. Once it agrees the answer is true even without a control.
    if (!pluginAdapter_ || !pluginAdapter_->ChangeEditorSize(size))
        return false;
    if (editor_)
        editor_->SetSize(size);
    return true;
}

void YAudioPlugin::PostEditorRefresh(AutomationAdapter& adapter) noexcept
{
    // The record names the adapter by list position and map generation, not by pointer, so that
    // DeliverEditorRefresh can recognise one that was queued before the list changed.
    const YPluginNotification refresh{YPluginNotification::Kind::EditorRefresh, adapter.GetListPosition(),
                                      int32_t(mapGeneration_.load(std::memory_order_relaxed))};
    if (!PostNotification(refresh))
        adapter.ClearRefreshQueued(); // lost: the next change queues it again
}

void YAudioPlugin::OnTimer()
{
    DeliverNotifications();
}

bool YAudioPlugin::PostNotification(const YPluginNotification& notification) noexcept
{
    if (!notifications_.Push(notification))
        return false;
    // Counted only after the push, with release order, so the count that DeliverNotifications
    // reads never includes a record that is not yet in the queue.
    notificationsPosted_.fetch_add(1, std::memory_order_release);
    return true;
}

void YAudioPlugin::DeliverNotifications()
{
    // What arrives meanwhile waits for the next delivery: blocks that keep
    // posting never hold the main thread here.
    const uint32_t end = notificationsPosted_.load(std::memory_order_acquire);
    // A flood of program changes selects one preset per delivery, the last:
    // the ones before it would be replaced at once. It is applied before a
    // preset trigger or a plug-in's own record, which may depend on it.
    std::optional<int32_t> program;
    const auto applyProgram = [&]
    {
        // The exchange empties the variable before SetProgram runs, so the same program is not
        // selected twice, not even when SetProgram throws.
        if (program)
            YGuardedVoid("YAudioPlugin::DeliverNotifications", [&] { SetProgram(*std::exchange(program, {})); });
    };
    YPluginNotification notification;
    // The signed difference stays right when the counters wrap: with end at 2 and 0xFFFFFFFF
    // delivered, 3 records are left.
    while (int32_t(end - notificationsDelivered_) > 0 && notifications_.Pop(notification))
    {
        ++notificationsDelivered_;
        if (notification.kind == YPluginNotification::Kind::Program)
        {
            program = notification.value;
            continue;
        }
        // Program 3, program 5 and a preset change queued in that order select program 5 and then
        // handle the preset change. Other kinds do not force this: a panic queued after a program
        // change is handled before the program is selected.
        if (notification.kind == YPluginNotification::Kind::PresetChange ||
            notification.kind == YPluginNotification::Kind::Custom)
            applyProgram();
        // Each record runs in its own guard, so that one that throws does not keep the rest from
        // being delivered.
        YGuardedVoid("YAudioPlugin::DeliverNotifications",
                     [&]
                     {
                         switch (notification.kind)
                         {
                         case YPluginNotification::Kind::Panic:
                             // Cleared before the reset: a panic that arrives while
                             // ResetProcessing runs can then queue a record of its own and is not
                             // lost.
                             panicQueued_.store(false, std::memory_order_release);
                             ResetProcessing();
                             break;
                         case YPluginNotification::Kind::EditorRefresh:
                             DeliverEditorRefresh(notification);
                             break;
                         case YPluginNotification::Kind::GestureEnd:
                             if (notificationSink_)
                                 notificationSink_->OnPluginNotification(notification);
                             break;
                         case YPluginNotification::Kind::HostEdit:
                             if (YAudioPluginAdapter* adapter = pluginAdapter_)
                                 adapter->SendAutomation(notification.value, notification.number);
                             break;
                         default:
                             OnNotification(notification);
                             break;
                         }
                     });
    }
    applyProgram();
    // The sink is told after every delivery, even when the queue was empty.
    if (notificationSink_)
        YGuardedVoid("YAudioPlugin::DeliverNotifications", [this] { notificationSink_->OnNotificationsDelivered(); });
}

void YAudioPlugin::DeliverEditorRefresh(const YPluginNotification& notification)
{
    // The list and its numbering change only while the editor lock is held.
    YAutomationAdapter* adapter = nullptr;
    {
        LockGuard editor(editorLock_);
        // The generation is compared first, since a position from an older list could be in range
        // and yet mean another adapter.
        if (uint32_t(notification.extra) != mapGeneration_.load(std::memory_order_relaxed) || notification.value < 0 ||
            size_t(notification.value) >= adapters_.size())
            return; // queued under a numbering that is gone
        adapter = adapters_[size_t(notification.value)].get();
        // Cleared before UpdateEditor reads the value, so that a change made during the update
        // queues a further refresh.
        adapter->ClearRefreshQueued();
    }
    adapter->UpdateEditor();
}

void YAudioPlugin::SetEditorTimer(std::unique_ptr<YPluginTimer> timer)
{
    // The old timer is stopped before it is replaced. The new one is not started here;
    // CreateEditor does that when it builds an editor.
    if (editorTimer_)
        editorTimer_->Stop();
    editorTimer_ = std::move(timer);
}

// --- Factory presets ------------------------------------------------------------

void YAudioPlugin::TakeFactoryPresetsFrom(std::unique_ptr<YXMLItem> document)
{
    // The list holds bare pointers into the document, which owns the items, so the two must always
    // be replaced as a pair. It is filled in a local first: if push_back throws, the members still
    // hold the old pair.
    std::vector<YXMLItem*> presets;
    YXMLItemIterator iterator(document.get(), kPresetElement);
    while (YXMLItem* preset = iterator.Next())
        presets.push_back(preset);
    // Nothing below throws: the document and its list change together.
    presetDocument_ = std::move(document);
    // Until this swap the member still points into the document just destroyed. The old pointers
    // then end with the local vector, which does not follow them.
    factoryPresets_.swap(presets);
}

void YAudioPlugin::LoadPackagedFactoryPresets()
{
    YGuardedVoid("YAudioPlugin::YAudioPlugin",
                 [&]
                 {
                     YModule* module = GetModuleInstance();
                     // A plug-in without the resource is an ordinary case: it keeps an empty
                     // preset list and reports nothing.
                     if (!module || !HasPackagedResource(module->GetResources(), kFactoryPresetResource))
                         return;
                     const YOpenedResource opened(GetPackagedResource(module->GetResources(), kFactoryPresetResource));
                     auto document = std::make_unique<YXMLItem>();
                     if (document->Load(opened.Stream()))
                         TakeFactoryPresetsFrom(std::move(document));
                 });
}

void YAudioPlugin::LoadFactoryPresets(const YString& path)
{
    YGuardedVoid("YAudioPlugin::LoadFactoryPresets",
                 [&]
                 {
                     // A missing file leaves the current presets in place, just as a broken one
                     // does.
                     if (!YFile::Exists(path))
                         return;
                     // Parsed apart, so that a broken file leaves the presets as they were.
                     auto document = std::make_unique<YXMLItem>();
                     if (document->LoadFromFile(path))
                         TakeFactoryPresetsFrom(std::move(document));
                 });
}
