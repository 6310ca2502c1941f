#include "framework/platform/YModulePinning.h"

#include <dlfcn.h>

#include <mutex>

void PinThisModule() noexcept
{
    static std::once_flag pinned;
    std::call_once(pinned,
                   []
                   {
                       Dl_info info{};
                       if (dladdr(reinterpret_cast<void*>(&PinThisModule), &info) == 0 || !info.dli_fname)
                           return;
                       // The library is loaded already: this only marks it
                       // never to be unmapped. The handle is kept for good.
                       (void)dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                   });
}
