#pragma once

#include "sdk/au/MusicDeviceBase.h"

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// How a host reaches a unit: the component factory's plug-in interface (the
// AudioComponent way) and the Component Manager entry. Every call runs inside
// a guard, so no exception reaches the host: a thrown OSStatus becomes the
// result, running out of memory kAudio_MemFullError, anything else -1.

template <typename Call>
OSStatus AUCallGuarded(Call&& call) noexcept
{
    try
    {
        return call();
    }
    catch (OSStatus status)
    {
        return status;
    }
    catch (const std::bad_alloc&)
    {
        return kAudio_MemFullError;
    }
    catch (...)
    {
        return -1;
    }
}

// The block a factory hands the host: the plug-in interface and room for one
// unit. The host's self pointer is the interface; the block is found from it
// by a cast to the derived type, which holds whatever the layout.
struct AUPlugInInstance : AudioComponentPlugInInterface
{
    std::unique_ptr<AUBase> mUnit;
    MusicDeviceBase* mMusicDevice = nullptr;

    static AUPlugInInstance& From(void* self) noexcept
    {
        return *static_cast<AUPlugInInstance*>(static_cast<AudioComponentPlugInInterface*>(self));
    }
    static AudioComponentPlugInInterface* Make(OSStatus (*open)(void*, AudioComponentInstance),
                                               AudioComponentMethod (*lookup)(SInt16));
    // Deletes the unit (after its PreDestructor) and the block.
    static OSStatus Close(void* self);

    // The unit of an open block; throws kAudioUnitErr_Uninitialized when none.
    AUBase& Unit();
    MusicDeviceBase& MusicDevice();
};

// Selector tables: the Audio Unit calls, and those plus the music-device calls.
struct AUBaseLookup
{
    static AudioComponentMethod Lookup(SInt16 selector);
};
struct AUMusicLookup
{
    static AudioComponentMethod Lookup(SInt16 selector);
};

template <class Class, class LookupType>
struct AUPlugInFactory
{
    static AudioComponentPlugInInterface* Factory(const AudioComponentDescription*)
    {
        try
        {
            return AUPlugInInstance::Make(&Open, &LookupType::Lookup);
        }
        catch (...)
        {
            return nullptr;
        }
    }

    static OSStatus Open(void* self, AudioComponentInstance instance)
    {
        AUPlugInInstance& block = AUPlugInInstance::From(self);
        return AUCallGuarded(
            [&]
            {
                auto unit = std::make_unique<Class>(instance);
                unit->PostConstructor();
                if constexpr (std::is_base_of_v<MusicDeviceBase, Class>)
                    block.mMusicDevice = unit.get();
                block.mUnit = std::move(unit);
                return noErr;
            });
    }
};

template <class Class>
using AUBaseFactory = AUPlugInFactory<Class, AUBaseLookup>;
template <class Class>
using AUMusicDeviceFactory = AUPlugInFactory<Class, AUMusicLookup>;

// The Component Manager's call record: params holds the call's arguments.
struct ComponentParameters
{
    UInt8 flags;
    UInt8 paramSize;
    SInt16 what;
    UInt32 padding;
    long params[1];
};

// The Component Manager entry of a unit. It opens (params[0] is the instance)
// and closes the unit and answers its version and which selectors it can do;
// the Audio Unit calls themselves go through the plug-in interface, so every
// other selector gives badComponentSelector.
OSStatus AUComponentEntryDispatch(ComponentParameters* params, AUBase* unit,
                                  std::unique_ptr<AUBase> (*make)(AudioComponentInstance));

template <class Class>
struct ComponentEntryPoint
{
    static OSStatus Dispatch(ComponentParameters* params, Class* unit)
    {
        return AUComponentEntryDispatch(params, unit, &Make);
    }
    static std::unique_ptr<AUBase> Make(AudioComponentInstance instance) { return std::make_unique<Class>(instance); }
};

// The exported entries of a unit class: ClassEntry (Component Manager) and
// ClassFactory (AudioComponent factory).
#define COMPONENT_ENTRY(Class)                                                                                         \
    extern "C" OSStatus Class##Entry(ComponentParameters* params, Class* obj);                                         \
    extern "C" OSStatus Class##Entry(ComponentParameters* params, Class* obj)                                          \
    {                                                                                                                  \
        return ComponentEntryPoint<Class>::Dispatch(params, obj);                                                      \
    }

#define AUDIOCOMPONENT_ENTRY(FactoryType, Class)                                                                       \
    extern "C" AudioComponentPlugInInterface* Class##Factory(const AudioComponentDescription* inDesc);                 \
    extern "C" AudioComponentPlugInInterface* Class##Factory(const AudioComponentDescription* inDesc)                  \
    {                                                                                                                  \
        return FactoryType<Class>::Factory(inDesc);                                                                    \
    }
