#pragma once

#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "sdk/vst3/IPlugView.h"
#include "sdk/vst3/RefCounted.h"

// The editor view a VST 3 host embeds in its window: on Linux the platform
// type "X11EmbedWindowID", whose parent is the host's X11 Window id. While it
// is attached, the X connection and the editor's timers run on the host's
// Linux::IRunLoop, asked from the view's frame, as an event handler of the
// connection's file descriptor and as a timer; the plug-in starts no thread
// of its own. A view can be attached again after removed().
//
// Threads: the host's GUI thread only; the reference count is atomic.
// Lifetime: it starts with one reference, owned by the caller of createView,
// and holds one reference to the adapter until it goes.
class YAudioPluginVST3Adapter::YEditor final : public Steinberg::IPlugView,
                                               public Steinberg::IPlugViewContentScaleSupport,
                                               public Steinberg::Linux::IEventHandler,
                                               public Steinberg::Linux::ITimerHandler,
                                               public Steinberg::RefCounted
{
public:
    using tresult = Steinberg::tresult;
    using ViewRect = Steinberg::ViewRect;

    explicit YEditor(YAudioPluginVST3Adapter& adapter);

    // FUnknown of all four interfaces.
    tresult queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 addRef() override { return AddReference(); }
    Steinberg::uint32 release() override { return ReleaseReference(); }

    // IPlugView
    tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
    tresult attached(void* parent, Steinberg::FIDString type) override;
    tresult removed() override;
    tresult onWheel(float) override { return Steinberg::kResultFalse; }
    tresult onKeyDown(Steinberg::char16, Steinberg::int16, Steinberg::int16) override
    {
        return Steinberg::kResultFalse;
    }
    tresult onKeyUp(Steinberg::char16, Steinberg::int16, Steinberg::int16) override { return Steinberg::kResultFalse; }
    // The editor's size; a side of 4 pixels or less is given as 0.
    tresult getSize(ViewRect* size) override;
    // The host gives the view a new size; the editor lays itself out again.
    tresult onSize(ViewRect* newSize) override;
    tresult onFocus(Steinberg::TBool) override { return Steinberg::kResultFalse; }
    // The frame is not referenced: the host keeps it until it sets another.
    tresult setFrame(Steinberg::IPlugFrame* frame) override;
    // The host does not offer to resize the editor; the editor asks through
    // the frame instead.
    tresult canResize() override { return Steinberg::kResultFalse; }
    // The editor's own size is the only one it takes.
    tresult checkSizeConstraint(ViewRect* rect) override;

    // IPlugViewContentScaleSupport: the style's size step nearest the factor;
    // an attached editor asks the frame for its new size.
    tresult setContentScaleFactor(ScaleFactor factor) override;

    // Linux::IEventHandler: the X connection has input.
    void onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
    // Linux::ITimerHandler: the editors' timers are due.
    void onTimer() override;

    // Asks the host's frame for the new size; false without a frame.
    bool RequestResize(const YPluginEditorSize& size);

private:
    ~YEditor() override;

    YTarovineStudiosAudioEffectPlugin& Plugin() noexcept { return adapter_.GetPlugin(); }
    void JoinRunLoop();
    void LeaveRunLoop() noexcept;
    void Detach() noexcept;

    YAudioPluginVST3Adapter& adapter_; // referenced
    Steinberg::IPlugFrame* frame_ = nullptr;
    Steinberg::Linux::IRunLoop* runLoop_ = nullptr; // referenced while attached
    bool attached_ = false;
    bool eventHandlerRegistered_ = false;
    bool timerRegistered_ = false;
};
