#include "plugin/core/YAudioPlugin.h"

#include <cmath>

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

namespace
{
// The packaged resource that holds the factory presets, and their elements.
constexpr const char* kFactoryPresetResource = "ypresets";
constexpr const char* kPresetElement = "preset";
} // namespace

YAudioPlugin::YAudioPlugin()
    : hostSampleRate_(sampleRate),
      oversampler_(std::make_unique<YAudioOversampler>()), limiterParameters_{1.0, 0.0, std::exp(-1.0 / 441.0),
                                                                              std::exp(-1.0 / 4410.0), 0.0}
{
    LoadPackagedFactoryPresets();
    setUpEvent_.AddHandler(this, &YAudioPlugin::OnSetUpPosted);
    storeFinishedEvent_.AddHandler(this, &YAudioPlugin::OnStoreFinishedPosted);
    panicEvent_.AddHandler(this, &YAudioPlugin::OnPanicPosted);
    programEvent_.AddHandler(this, &YAudioPlugin::OnProgramPosted);
}

YAudioPlugin::~YAudioPlugin()
{
    if (editorTimer_)
        editorTimer_->Stop();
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

void YAudioPlugin::OnPanicPosted(const YOnNotifyParams& /*params*/)
{
    ResetProcessing();
}

void YAudioPlugin::OnProgramPosted(const YOnItemParams<int>& params)
{
    SetProgram(params.item);
}

void YAudioPlugin::Store(const YStoreContext& context)
{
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
    YOnItemParams<int> params;
    params.item = program;
    programEvent_.Post(GetGlobalEventProcessor(), params);
}

void YAudioPlugin::ProcessPanic()
{
    YGuardedVoid("YAudioPlugin::ProcessPanic",
                 [&]
                 {
                     YMIDIProcessorBase::ProcessPanic();
                     panicEvent_.PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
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
    if (editor_)
        editorCreated_.store(true, std::memory_order_relaxed);
}

bool YAudioPlugin::ResizeEditor(const YPluginEditorSize& size)
{
    if (!pluginAdapter_ || !pluginAdapter_->ChangeEditorSize(size))
        return false;
    if (editor_)
        editor_->SetSize(size);
    return true;
}

void YAudioPlugin::NeedUpdateEditor(AutomationAdapter* adapter)
{
    YGuardedVoid("YAudioPlugin::NeedUpdateEditor",
                 [&]
                 {
                     if (!adapter)
                         return;
                     LockGuard guard(editorUpdateLock_);
                     for (AutomationAdapter* queued : editorUpdateList_)
                         if (queued == adapter)
                             return;
                     editorUpdateList_.Add(adapter);
                 });
}

void YAudioPlugin::OnTimer()
{
    YGuardedVoid("YAudioPlugin::OnTimer",
                 [&]
                 {
                     YArray<AutomationAdapter*> queued;
                     {
                         LockGuard guard(editorUpdateLock_);
                         queued = editorUpdateList_;
                         editorUpdateList_.Clear(); // keeps the reserved room
                     }
                     for (AutomationAdapter* adapter : queued)
                         adapter->UpdateEditor();
                 });
}

void YAudioPlugin::SetEditorTimer(std::unique_ptr<YPluginTimer> timer)
{
    if (editorTimer_)
        editorTimer_->Stop();
    editorTimer_ = std::move(timer);
}

// --- Factory presets ------------------------------------------------------------

void YAudioPlugin::TakeFactoryPresetsFrom(std::unique_ptr<YXMLItem> document)
{
    std::vector<YXMLItem*> presets;
    YXMLItemIterator iterator(document.get(), kPresetElement);
    while (YXMLItem* preset = iterator.Next())
        presets.push_back(preset);
    // Nothing below throws: the document and its list change together.
    presetDocument_ = std::move(document);
    factoryPresets_.swap(presets);
}

void YAudioPlugin::LoadPackagedFactoryPresets()
{
    YGuardedVoid("YAudioPlugin::YAudioPlugin",
                 [&]
                 {
                     YModule* module = GetModuleInstance();
                     if (!module || !HasPackagedResource(module->GetResources(), kFactoryPresetResource))
                         return;
                     YStream& stream =
                         OpenPackagedResource(GetPackagedResource(module->GetResources(), kFactoryPresetResource));
                     auto document = std::make_unique<YXMLItem>();
                     if (document->Load(stream))
                         TakeFactoryPresetsFrom(std::move(document));
                 });
}

void YAudioPlugin::LoadFactoryPresets(const YString& path)
{
    YGuardedVoid("YAudioPlugin::LoadFactoryPresets",
                 [&]
                 {
                     if (!YFile::Exists(path))
                         return;
                     // Parsed apart, so that a broken file leaves the presets as they were.
                     auto document = std::make_unique<YXMLItem>();
                     if (document->LoadFromFile(path))
                         TakeFactoryPresetsFrom(std::move(document));
                 });
}
