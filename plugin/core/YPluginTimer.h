#pragma once

#include <cstdint>

// What the plug-in core needs of a timer on the host's main event loop: the
// GUI supplies one whose tick calls YAudioPlugin::OnTimer. The plug-in owns
// it. Main thread.
class YPluginTimer
{
public:
    virtual ~YPluginTimer() = default;

    virtual void Start(int32_t intervalMilliseconds) = 0;
    virtual void Stop() noexcept = 0;
};
