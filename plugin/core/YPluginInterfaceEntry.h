#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YException.h"
#include "plugin/core/YPlugin.h"
#include "plugin/core/YPluginRequest.h"

// The body of an effect's exported interface function: a null handle creates
// a new Effect (every time, so a caller keeps the handle it received);
// GetHandle answers the handle; every other request goes to the effect's
// Dispatch. A request without a record other than GetHandle answers −1 (and
// creates nothing). The whole call runs under the framework's guard: an
// exception never leaves it; the caller gets −1 and a foreign exception is
// reported under the label (the exported function's name). An effect created
// by a call that then fails is deleted again, as nobody holds its handle.
// Every other function a host or an outside caller calls (the format entry
// points) runs its body the same way, through YGuarded.
template <class Effect>
intptr_t YPluginInterfaceEntry(const char* label, void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YGuarded(label, intptr_t(-1),
                    [&]() -> intptr_t
                    {
                        const YPluginRequestCode requestCode{code};
                        if (requestCode != YPluginRequestCode::GetHandle && !request)
                            return -1;
                        std::unique_ptr<Effect> created;
                        if (!handle)
                        {
                            created = std::make_unique<Effect>();
                            handle = static_cast<YPlugin*>(created.get())->GetHandle();
                        }
                        if (requestCode == YPluginRequestCode::GetHandle)
                        {
                            created.release();
                            return reinterpret_cast<intptr_t>(handle);
                        }
                        if (requestCode == YPluginRequestCode::Destroy)
                            created.release(); // the request deletes the effect itself
                        const intptr_t answer = YPlugin::FromHandle(handle)->Dispatch(requestCode, *request);
                        created.release();
                        return answer;
                    });
}
