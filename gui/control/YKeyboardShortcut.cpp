/*
 * Queues key presses that match an entry and later hands each to the handlers. Post copies the
 * press into posts_ and adds this event to the processor; DeliverNextPost takes the oldest press
 * and calls the matching handlers outside its own guard. The serial that AddEntry gives an entry
 * lets delivery check that an entry from its snapshot is still registered.
 */
#include "gui/control/YKeyboardShortcut.h"

#include "framework/core/YEventProcessor.h"
#include "framework/core/YGlobalSynchronizer.h"
#include "gui/control/YControlMessage.h"

YOnKeyboardShortcut::~YOnKeyboardShortcut()
{
    YGlobalSynchronizerGuard guard;
    CancelPosts();
    for (const Entry& entry : entries_)
        entry.handler.target->UnregisterEvent(this);
    entries_.Clear(true);
}

bool YOnKeyboardShortcut::EntryMatches(const YKeyboardShortcut& shortcut, uint32_t key, uint8_t modifiers,
                                       uint8_t phase) noexcept
{
    if ((shortcut.beforeChildren != 0) != (phase != 0) || shortcut.key != key)
        return false;
    // With 1 required and 3 pressed, a loose entry matches (3 & 1 is 1), while a strict one fails
    // because 3 differs from 1.
    return shortcut.looseModifiers ? (modifiers & shortcut.modifiers) == shortcut.modifiers
                                   : modifiers == shortcut.modifiers;
}

void YOnKeyboardShortcut::AddEntry(Entry entry)
{
    YGlobalSynchronizerGuard guard;
    entry.handler.serial = nextSerial_++;
    entries_.Add(entry);
    entry.handler.target->RegisterEvent(this);
}

bool YOnKeyboardShortcut::Matches(uint32_t key, uint8_t modifiers, uint8_t phase) const
{
    YGlobalSynchronizerGuard guard;
    for (const Entry& entry : entries_)
        if (EntryMatches(entry.shortcut, key, modifiers, phase))
            return true;
    return false;
}

int32_t YOnKeyboardShortcut::EntryCount() const
{
    YGlobalSynchronizerGuard guard;
    return entries_.Count();
}

bool YOnKeyboardShortcut::Post(YEventProcessor* processor, const YOnKeyboardShortcutParams& parameters)
{
    YGlobalSynchronizerGuard guard;
    if (entries_.IsEmpty() || !processor)
        return false;
    YOnKeyboardShortcutParams post = parameters;
    post.processor = processor;
    // A strict entry compares for equality, so a mouse button held during the key press would
    // otherwise prevent the match.
    post.modifiers = uint8_t(post.modifiers & ~YModifier::Buttons);
    // Matches takes the guard again, so the synchronizer must allow nested entry by the same
    // thread.
    if (!Matches(post.key, post.modifiers, post.phase))
        return false;
    posts_.Add(post);
    processor_ = processor;
    processor->AddEvent(this);
    return true;
}

void YOnKeyboardShortcut::DeliverNextPost()
{
    YOnKeyboardShortcutParams post;
    YArray<Entry> snapshot;
    {
        YGlobalSynchronizerGuard guard;
        if (posts_.IsEmpty())
            return;
        // The press leaves the queue and the entries are copied before any handler runs, so a
        // handler may post, register or remove without disturbing the loop below.
        post = posts_[0];
        posts_.RemoveAt(0, true);
        snapshot = entries_;
    }
    const uint8_t modifiers = uint8_t(post.modifiers & ~YModifier::Buttons);
    for (const Entry& entry : snapshot)
    {
        // A handler may remove others (or their owners) meanwhile.
        if (!EntryMatches(entry.shortcut, post.key, modifiers, post.phase) || !IsEntryLive(entry.handler.serial))
            continue;
        YOnKeyboardShortcutParams call = post;
        call.value1 = entry.shortcut.value1;
        call.value2 = entry.shortcut.value2;
        entry.handler.thunk(entry.handler.receiver, entry.handler.operation, &call);
    }
}

void YOnKeyboardShortcut::CancelPosts()
{
    YGlobalSynchronizerGuard guard;
    if (posts_.IsEmpty())
        return;
    // The processor is asked to drop this event only while presses are queued; an empty queue
    // returned above.
    if (processor_)
        processor_->RemoveEvent(this);
    posts_.Clear(true);
}

void YOnKeyboardShortcut::RemoveHandlersOf(YEventTarget* target)
{
    YGlobalSynchronizerGuard guard;
    bool removed = false;
    // Walks backwards because RemoveAt shifts later entries down, and a forward loop would skip
    // the one after each removal.
    for (int32_t i = entries_.Count() - 1; i >= 0; --i)
        if (entries_[i].handler.target == target)
        {
            entries_.RemoveAt(i);
            removed = true;
        }
    if (removed)
        target->UnregisterEvent(this);
}

bool YOnKeyboardShortcut::IsEntryLive(uint32_t serial) const
{
    YGlobalSynchronizerGuard guard;
    for (const Entry& entry : entries_)
        if (entry.handler.serial == serial)
            return true;
    return false;
}
