#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/core/YEventBase.h"
#include "framework/core/YList.h"

class YControl;

// One registered shortcut: a key code (as key messages carry it) with the
// modifier keys (YModifier bits) it needs.
struct YKeyboardShortcut
{
    uint32_t key = 0;
    uint8_t modifiers = 0;
    // Set: the pressed modifiers need only include the entry's; clear: they
    // must equal them.
    uint8_t looseModifiers = 0;
    // Set: matched while the window pre-processes the key, before the focused
    // control sees it (phase 1); clear: after the focused control left it
    // unhandled (phase 0).
    uint8_t beforeChildren = 0;
    // Handed to the handler in the parameters.
    int32_t value1 = 0;
    int64_t value2 = 0;
};

// What a shortcut handler receives: the control whose routing posted the
// key, the key with its modifiers (no mouse-button bits), the message's
// point (window coordinates), the phase (0 after, 1 before the focused
// control) and the matching entry's two values.
struct YOnKeyboardShortcutParams
{
    YEventProcessor* processor = nullptr;
    YControl* sender = nullptr;
    uint32_t key = 0;
    uint8_t modifiers = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t phase = 0;
    int32_t value1 = 0;
    int64_t value2 = 0;
};

// A control's keyboard-shortcut event: each handler is registered for one
// key with its modifiers, and a key is posted (and later delivered) only
// when an entry of the key's phase matches it; every matching handler is
// called. The message routing posts unhandled key presses to it and asks it
// whether a key release belongs to a shortcut. The lists are guarded by the
// global synchronizer, so any thread may register; handlers run on the
// thread of the event processor (the GUI thread).
class YOnKeyboardShortcut final : public YEventBase
{
public:
    YOnKeyboardShortcut() = default;
    ~YOnKeyboardShortcut() override;

    template <class Target, class Receiver>
    void AddHandler(Target* target, void (Receiver::*operation)(const YOnKeyboardShortcutParams&),
                    const YKeyboardShortcut& shortcut)
    {
        static_assert(std::is_base_of_v<YEventTarget, Target> && std::is_base_of_v<Receiver, Target>);
        Entry entry;
        entry.handler.target = target;
        entry.handler.receiver = static_cast<Receiver*>(target);
        entry.handler.operation = YMemberOperation::From(operation);
        entry.handler.thunk = &Call<Receiver>;
        entry.shortcut = shortcut;
        AddEntry(entry);
    }

    // Whether an entry of the phase matches the key and the modifiers as given.
    bool Matches(uint32_t key, uint8_t modifiers, uint8_t phase) const;
    // Queues the key when an entry of its phase matches it (the modifiers
    // without their button bits); false, and nothing queued, otherwise.
    bool Post(YEventProcessor* processor, const YOnKeyboardShortcutParams& parameters);
    int32_t EntryCount() const;

    void DeliverNextPost() override;
    void CancelPosts() override;
    void RemoveHandlersOf(YEventTarget* target) override;

private:
    struct Entry
    {
        YHandlerRecord handler;
        YKeyboardShortcut shortcut;
    };

    template <class Receiver>
    static void Call(void* receiver, const YMemberOperation& operation, const void* parameters)
    {
        using Member = void (Receiver::*)(const YOnKeyboardShortcutParams&);
        const auto member = operation.As<Member>();
        (static_cast<Receiver*>(receiver)->*member)(*static_cast<const YOnKeyboardShortcutParams*>(parameters));
    }

    static bool EntryMatches(const YKeyboardShortcut& shortcut, uint32_t key, uint8_t modifiers,
                             uint8_t phase) noexcept;
    void AddEntry(Entry entry);
    bool IsEntryLive(uint32_t serial) const;

    YArray<Entry> entries_;
    YArray<YOnKeyboardShortcutParams> posts_;
    uint32_t nextSerial_ = 1;
};
