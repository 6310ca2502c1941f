#pragma once

#include "sdk/au/AudioUnitUtilities.h"

#include <string>
#include <vector>

// The host's side of this layer: a registered component and an open instance.
// The instance record keeps what the unit told its host (events and property
// changes), so tests read back what an adapter asked of the host.

// A component registered with AudioComponentRegister.
struct OpaqueAudioComponent
{
    AudioComponentDescription description{};
    std::string name;
    UInt32 version = 0;
    AudioComponentFactoryFunction factory = nullptr;
    // Set by a test to make AudioComponentGetDescription fail with this code.
    OSStatus descriptionError = noErr;
};

namespace AUHost
{
// A property change the unit announced (AUBase::PropertyChanged).
struct PropertyNotice
{
    AudioUnitPropertyID id;
    AudioUnitScope scope;
    AudioUnitElement element;
};
} // namespace AUHost

// One open instance. Threads: events may arrive from the audio thread; tests
// read the record between calls, never while a call runs.
struct ComponentInstanceRecord
{
    AudioComponent component = nullptr;
    AudioComponentPlugInInterface* plugIn = nullptr;
    // The unit made through the Component Manager entry (COMPONENT_ENTRY).
    void* componentStorage = nullptr;

    // Everything sent through AUEventListenerNotify for this unit, in order.
    std::vector<AudioUnitEvent> events;
    // Every property change the unit announced, in order.
    std::vector<AUHost::PropertyNotice> propertyChanges;
};
