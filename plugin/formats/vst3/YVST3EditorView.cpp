/*
 * Embeds the plug-in's editor in the host's X11 window and lends it the host's run loop for input
 * and timers. The host sets a frame, then attaches; attaching places the editor first and joins
 * the loop second, and detaching undoes this in reverse. From then on the loop's callbacks drive
 * the plug-in's GUI loop. Size questions go to the editor itself, while the frame carries resize
 * requests the other way. The attached flag decides whether there is anything to undo, so every
 * way out can share one detach.
 */
#include "plugin/formats/vst3/YVST3EditorView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/core/YException.h"
#include "plugin/core/YPluginGuiLoop.h"
#include "plugin/formats/shared/YEditorAttachment.h"

using namespace Steinberg;

YAudioPluginVST3Adapter::YEditor::YEditor(YAudioPluginVST3Adapter& adapter) : adapter_(adapter)
{
    // Keeps the adapter, and so the plug-in that every method reaches through it, alive as long as
    // the view.
    adapter_.addRef();
}

YAudioPluginVST3Adapter::YEditor::~YEditor()
{
    // Covers a host that drops the view without calling removed(). It must come before the
    // adapter's release, because detaching still uses the plug-in.
    Detach();
    // Cleared only if it still names this view, so that a newer view's entry survives.
    if (adapter_.currentView_ == this)
        adapter_.currentView_ = nullptr;
    // Last, since this may be the final reference and adapter_ must not be used afterwards.
    adapter_.release();
}

tresult YAudioPluginVST3Adapter::YEditor::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (QueryInterfaceAs<IPlugView>(iid, this, obj) || QueryInterfaceAs<IPlugViewContentScaleSupport>(iid, this, obj) ||
        QueryInterfaceAs<Linux::IEventHandler>(iid, this, obj) ||
        QueryInterfaceAs<Linux::ITimerHandler>(iid, this, obj))
        return kResultOk;
    // FUnknown is inherited through several bases, so a direct cast would be ambiguous. Going
    // through IPlugView gives the same pointer each time, which hosts may compare for identity.
    if (FUnknown::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<IPlugView*>(this);
        return kResultOk;
    }
    return kNoInterface;
}

tresult YAudioPluginVST3Adapter::YEditor::isPlatformTypeSupported(FIDString type)
{
    return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::attached(void* parent, FIDString type)
{
    return YGuarded("YAudioPluginVST3Adapter::YEditor::attached", kResultFalse,
                    [&]
                    {
                        if (isPlatformTypeSupported(type) != kResultTrue)
                            return kResultFalse;
                        // A second attach without removed() first leaves the old parent and run
                        // loop, so nothing is registered twice.
                        if (attached_)
                            Detach();
                        // The host's X11 Window id travels as the pointer's value.
                        if (!YEditorAttachment::Attach(Plugin(), reinterpret_cast<uintptr_t>(parent)))
                            return kResultFalse;
                        // Set before joining the loop: if joining fails halfway, Detach still
                        // finds something to undo.
                        attached_ = true;
                        JoinRunLoop();
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::YEditor::removed()
{
    if (!attached_)
        return kResultFalse;
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::removed", [this] { Detach(); });
    return kResultOk;
}

void YAudioPluginVST3Adapter::YEditor::Detach() noexcept
{
    if (!attached_)
        return;
    // Cleared first, so a repeated call does nothing. The run loop is left before the editor goes,
    // so that no callback is registered for an editor already detached.
    attached_ = false;
    LeaveRunLoop();
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::Detach", [this] { YEditorAttachment::Detach(Plugin()); });
}

tresult YAudioPluginVST3Adapter::YEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::YEditor::getSize", kResultFalse,
                    [&]
                    {
                        if (const auto reported = YEditorAttachment::ReportedSize(Plugin()))
                            *size = ViewRect{0, 0, reported->width, reported->height};
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::YEditor::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::YEditor::onSize", kResultFalse,
                    [&]
                    {
                        YPluginEditorControl* editor = Plugin().GetEditor();
                        if (!editor)
                            return kResultFalse;
                        editor->SetSize({newSize->getWidth(), newSize->getHeight()});
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::YEditor::setFrame(IPlugFrame* frame)
{
    // The run loop is looked up through this frame only while attaching, so a frame set later
    // brings no run loop until the next attach.
    frame_ = frame;
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::YEditor::checkSizeConstraint(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::YEditor::checkSizeConstraint", kResultFalse,
                    [&]
                    {
                        const YPluginEditorControl* editor = Plugin().GetEditor();
                        if (!editor)
                            return kResultFalse;
                        const YPluginEditorSize size = editor->GetSize();
                        // The corner stays and only the far edges move: for a 300 by 200 editor, a
                        // rectangle starting at 10, 20 ends at 310, 220.
                        rect->right = rect->left + size.width;
                        rect->bottom = rect->top + size.height;
                        return kResultOk;
                    });
}

tresult YAudioPluginVST3Adapter::YEditor::setContentScaleFactor(ScaleFactor factor)
{
    // The negated comparison rejects NaN along with zero and negative factors; infinity needs the
    // second test.
    if (!(factor > 0) || !std::isfinite(factor))
        return kInvalidArgument;
    return YGuarded("YAudioPluginVST3Adapter::YEditor::setContentScaleFactor", kResultFalse,
                    [&]
                    {
                        // A host may send the scale before it attaches the view, so the editor is
                        // asked for here as well.
                        if (!Plugin().CreateEditor())
                            return kResultFalse;
                        YPluginEditorControl* editor = Plugin().GetEditor();
                        // The frame is asked for a resize only if the scale call reports true and
                        // the view is attached.
                        if (editor && editor->SetContentScale(factor) && attached_)
                            RequestResize(editor->GetSize());
                        return kResultOk;
                    });
}

void YAudioPluginVST3Adapter::YEditor::onFDIsSet(Linux::FileDescriptor)
{
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::onFDIsSet",
                 []
                 {
                     if (YPluginGuiLoop* loop = GetPluginGuiLoop())
                         loop->ProcessEvents();
                 });
}

void YAudioPluginVST3Adapter::YEditor::onTimer()
{
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::onTimer",
                 []
                 {
                     // Events the connection read while it waited for a reply
                     // sit in its queue with nothing left on the descriptor
                     // to wake the host.
                     RunPluginGuiLoopOnce();
                 });
}

bool YAudioPluginVST3Adapter::YEditor::RequestResize(const YPluginEditorSize& size)
{
    if (!frame_)
        return false;
    ViewRect rect{0, 0, size.width, size.height};
    // The host's answer is not passed on: true means only that a frame was there to ask.
    frame_->resizeView(this, &rect);
    return true;
}

void YAudioPluginVST3Adapter::YEditor::JoinRunLoop()
{
    YPluginGuiLoop* loop = GetPluginGuiLoop();
    // Returning here leaves runLoop_ null, which LeaveRunLoop takes as nothing to undo; the attach
    // itself still succeeds.
    if (!frame_ || !loop)
        return;
    void* answer = nullptr;
    if (frame_->queryInterface(Linux::IRunLoop::iid, &answer) != kResultOk || !answer)
        return;
    // queryInterface handed over a reference, which is kept until LeaveRunLoop releases it.
    runLoop_ = static_cast<Linux::IRunLoop*>(answer);
    const int descriptor = loop->GetEventFileDescriptor();
    // Each registration's success is recorded separately, so that only what the host accepted is
    // unregistered. A negative descriptor leaves the timer alone to drive the loop.
    if (descriptor >= 0)
        eventHandlerRegistered_ =
            runLoop_->registerEventHandler(static_cast<Linux::IEventHandler*>(this), descriptor) == kResultOk;
    // At least 1 ms, so that the host is never given a zero or negative interval.
    const auto interval = Linux::TimerInterval(std::max<int32_t>(loop->GetTimerIntervalMilliseconds(), 1));
    timerRegistered_ = runLoop_->registerTimer(static_cast<Linux::ITimerHandler*>(this), interval) == kResultOk;
}

void YAudioPluginVST3Adapter::YEditor::LeaveRunLoop() noexcept
{
    if (!runLoop_)
        return;
    // Guarded apart from the release below, so that a failure while unregistering does not cost
    // the reference.
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::LeaveRunLoop",
                 [this]
                 {
                     if (eventHandlerRegistered_)
                         runLoop_->unregisterEventHandler(static_cast<Linux::IEventHandler*>(this));
                     if (timerRegistered_)
                         runLoop_->unregisterTimer(static_cast<Linux::ITimerHandler*>(this));
                 });
    eventHandlerRegistered_ = false;
    timerRegistered_ = false;
    // The member is emptied before the release, so a call that re-enters during it finds no loop
    // and returns.
    Linux::IRunLoop* runLoop = std::exchange(runLoop_, nullptr);
    YGuardedVoid("YAudioPluginVST3Adapter::YEditor::LeaveRunLoop", [runLoop] { runLoop->release(); });
}
