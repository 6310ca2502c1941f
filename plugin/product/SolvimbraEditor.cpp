#include "plugin/product/SolvimbraEditor.h"

#include "effect/SolvimbraModule.h"
#include "effect/YWindowSystemModuleHooks.h"
#include "framework/core/YException.h"
#include "plugin/editors/YPluginEditorSideImpl.h"

namespace
{
// The window-system part of the module's start-up: the GUI heartbeat.
void StartWindowSystemOfModule(YModule& /*module*/)
{
    YGuardedVoid("YWindowsModule::Initialize", [] { InstallPluginEditorSide().StartHeartbeat(); });
}
} // namespace

void InstallProductModuleWithEditor() noexcept
{
    YGuardedVoid("InstallProductModuleWithEditor",
                 []
                 {
                     InstallPluginEditorSide();
                     YWindowSystemModuleHooks hooks = GetWindowSystemModuleHooks();
                     hooks.initialize = &StartWindowSystemOfModule;
                     InstallWindowSystemModuleHooks(hooks);
                 });
    InstallProductModule();
}
