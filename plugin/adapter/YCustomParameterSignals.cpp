/*
 * Makes a parameter object's events on first use and sends value changes through them. Announce
 * runs on the changing thread: it queues an editor refresh with the plug-in and then calls the set
 * event's handlers itself, while PostChanged later hands the changed event to the global event
 * processor. The changed event's pointer is atomic because announcing threads read it while the
 * main thread may be making it, and changedShared_ says whether this object must delete it.
 */
#include "plugin/adapter/YCustomParameterSignals.h"

#include "framework/core/YObject.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YBlockScope.h"

YCustomParameterSignals::~YCustomParameterSignals()
{
    if (!changedShared_)
        delete changedEvent_.load(std::memory_order_acquire);
}

YCustomParameterSignals::Event& YCustomParameterSignals::GetChangedEvent()
{
    if (Event* const changed = changedEvent_.load(std::memory_order_acquire))
        return *changed;
    auto made = std::make_unique<Event>();
    Event* expected = nullptr;
    // On failure the exchange puts the winning pointer into expected, and made deletes the losing
    // event on return.
    if (!changedEvent_.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return *expected; // another thread's came first
    return *made.release();
}

void YCustomParameterSignals::ShareChangedEvent(Event& shared) noexcept
{
    Event* const previous = changedEvent_.exchange(&shared, std::memory_order_acq_rel);
    // Only an owned event is deleted, so sharing twice is harmless to the first shared one.
    // References that GetChangedEvent gave out for an owned event end here, along with its
    // handlers.
    if (!changedShared_)
        delete previous;
    changedShared_ = true;
}

YCustomParameterSignals::Event& YCustomParameterSignals::EventOf(YPublishedOnce<Event>& slot)
{
    // Test and publication are two separate steps, so one thread must do all the making.
    if (!slot.IsPublished())
        slot.Publish(std::make_unique<Event>());
    return *slot.Get();
}

void YCustomParameterSignals::SetTagIndex(int32_t index)
{
    tagObject_.reset();
    tagKind_ = YParameterTagKind::Index;
    tagIndex_ = index;
}

void YCustomParameterSignals::SetTagObject(std::unique_ptr<YObject> object)
{
    tagObject_ = std::move(object);
    // A null object leaves the tag empty, not an object tag holding nothing.
    tagKind_ = tagObject_ ? YParameterTagKind::Object : YParameterTagKind::None;
    tagIndex_ = 0;
}

void YCustomParameterSignals::Announce(YAutomationAdapter& parameter, bool quiet, bool showable)
{
    // Inside a block the handler count is not asked (its list lock waits):
    // the refresh is queued, and the main thread finds who listens.
    Event* const changed = changedEvent_.load(std::memory_order_acquire);
    if (!quiet && showable && (YBlockScope::IsInsideBlock() || (changed && changed->HandlerCount() > 0)))
        if (YAudioPlugin* plugin = parameter.GetPlugin())
            plugin->NeedUpdateEditor(&parameter);
    // Outside the quiet test: quiet spares only the editor refresh.
    if (Event* const set = setEvent_.Get())
    {
        YOnNotifyParams params;
        params.value = int64_t(reinterpret_cast<intptr_t>(&parameter));
        set->CallHandlers(params);
    }
}

void YCustomParameterSignals::PostChanged()
{
    if (Event* const changed = changedEvent_.load(std::memory_order_acquire))
        changed->PostSynchronized(GetGlobalEventProcessor(), YOnNotifyParams{});
}
