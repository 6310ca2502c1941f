#pragma once

#include <cstdint>

#include "framework/core/YBoundedQueue.h"

// What the audio thread (or any other thread) hands to the main thread
// without waiting or allocating: a bounded queue of small records with one
// consumer, the main thread (from the editor timer or the host's idle call).
// A full queue drops the record and counts it, so a stalled main thread costs
// notifications, never a block. The record is packed to four bytes so that
// a queue cell (its sequence number and the record) takes 24 bytes, not 32.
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

    Kind kind = Kind::Custom;
    int32_t value = 0;
    int32_t extra = 0;
    double number = 0.0;
};
#pragma pack(pop)
static_assert(sizeof(YPluginNotification) == 20);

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
