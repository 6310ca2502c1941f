#pragma once

#include <cstdint>

#include "framework/core/YBoundedQueue.h"

// What the audio thread (or any other thread) hands to the main thread
// without waiting or allocating: a bounded queue of small records with one
// consumer, the main thread (from the editor timer or the host's idle call).
// A full queue drops the record and counts it, so a stalled main thread costs
// notifications, never a block. No kind uses both extra and number, so they
// share their bytes, and the record is packed to four bytes: a queue cell
// (its sequence number and the record) takes 20 bytes, not 32.
#pragma pack(push, 4)
struct YPluginNotification
{
    enum class Kind : uint8_t
    {
        Program,          // a MIDI program change: value = the program
        Panic,            // processing starts afresh on the main thread
        EditorRefresh,    // value = the adapter's position, extra = the map generation
        Bypass,           // the bypass switch changed
        PresetChange,     // a preset trigger: value = the direction (-1 or +1)
        ControllerHeard,  // a MIDI controller arrived: value = channel, extra = source
        NoteHeard,        // a MIDI note arrived for a note controller: value = channel, extra = note
        GestureEnd,       // the format's host gesture of parameter id value ends (see YPluginNotificationSink)
        HostEdit,         // a block changed parameter value to number: the host hears it on its UI thread
        ModulatorBuffers, // an enabled modulator has no buffers yet: value = the modulator
        Custom,           // the plug-in's own: value and extra as it defines them
    };

    YPluginNotification() noexcept : number(0.0) {}
    YPluginNotification(Kind k, int32_t v, int32_t e = 0) noexcept : kind(k), value(v), number(0.0) { extra = e; }
    // A HostEdit record: parameter index moved to x.
    static YPluginNotification HostEdit(int32_t index, double x) noexcept
    {
        YPluginNotification edit(Kind::HostEdit, index);
        edit.number = x;
        return edit;
    }

    Kind kind = Kind::Custom;
    int32_t value = 0;
    union
    {
        int32_t extra; // the kinds above that name it
        double number; // HostEdit
    };
};
#pragma pack(pop)
static_assert(sizeof(YPluginNotification) == 16);

using YPluginNotifications = YBoundedQueue<YPluginNotification, 1024>;

// A format adapter's part of the deliveries: the records that speak to its
// host (gesture ends), and the end of each delivery, where the adapter ends
// by time the gestures that no block counts down. Main thread.
class YPluginNotificationSink
{
public:
    virtual void OnPluginNotification(const YPluginNotification& notification) = 0;
    virtual void OnNotificationsDelivered() {}

protected:
    ~YPluginNotificationSink() = default;
};
