#include "framework/module/YFrameworkStartup.h"

#include <cstdlib>
#include <mutex>

#include "framework/module/YModuleInstance.h"

namespace
{
// Never destroyed: the at-exit action and late static destructors use it.
YStartupSequence& FrameworkSequence()
{
    static YStartupSequence* sequence = []
    {
        auto* created = new YStartupSequence;
        AddFrameworkStartupSteps(*created);
        return created;
    }();
    return *sequence;
}

void RegisterAtExitOnce()
{
    // Registered after the globals are built, so it runs before the
    // destructors of the function-local objects those steps created.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(ShutdownFrameworkGlobals); });
}
} // namespace

void RegisterStartupStep(const YStartupStep& step)
{
    FrameworkSequence().Add(step);
}

void InitFrameworkGlobals()
{
    if (FrameworkSequence().Run())
        RegisterAtExitOnce();
}

void ShutdownFrameworkGlobals() noexcept
{
    YStartupSequence& sequence = FrameworkSequence();
    if (!sequence.IsRunning())
        return;
    DestroyModuleAtExit();
    sequence.Shutdown();
}
