#pragma once

#include <cstdint>
#include <memory>

#include "framework/module/YModule.h"
#include "gui/window/YWindowsTick.h"

class YStyle;

// The module base of every GUI-carrying library: a YModule that is also
// the GUI's heartbeat (YWindowsTick). Initialising it starts the 25 ms tick
// and offers three services to other libraries: "YWindowsConfiguration"
// (a library loaded by this one takes over this library's window manager),
// "YWindowsCreateStyle" and "YWindowsRegisterStyle". A library it loads is
// handed its window manager; at the end it deletes the window manager it
// created (one received from another library is left alone).
//
// Threads: created and destroyed under the module lock; the tick, the
// services and DLLLoaded run on the host's main thread.
class YWindowsModule : public YModule, public YWindowsTick
{
public:
    YWindowsModule();
    ~YWindowsModule() override;

    void DLLLoaded(YLibraryRecord& library) override;
    void Initialize() override;
    // An application module may make a style by its name; none here.
    virtual std::unique_ptr<YStyle> CreateStyle(const YString& name);
    // An application module may react; nothing here.
    virtual void RegisterStyle(bool flag, YServiceRequest& request);

    // The services, as other libraries call them.
    // Slot 0: the window manager (a YWindowsCore) of the calling library. It
    // is taken only while this library has none and it is not null: 0 when
    // taken, 1 when refused.
    int64_t ConfigurationService(YServiceRequest& request);
    // Slot 0: the style's name as 8-bit text (null: empty); the new style
    // (owned by the caller) as an integer, 0 for none.
    int64_t CreateStyleService(YServiceRequest& request);
    // The flag is whether slot 0 is set; 0.
    int64_t RegisterStyleService(YServiceRequest& request);
};
