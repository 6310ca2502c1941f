#include "effect/SolvimbraModule.h"

#include "effect/YWindowSystemModuleHooks.h"
#include "framework/module/YModuleInstance.h"

SolvimbraModule::SolvimbraModule()
{
    OfferWindowSystemModule(this);
}

SolvimbraModule::~SolvimbraModule()
{
    if (GetWindowSystemModule() == this)
    {
        const YWindowSystemModuleHooks hooks = GetWindowSystemModuleHooks();
        if (hooks.shutdown)
            hooks.shutdown(*this);
    }
    WithdrawWindowSystemModule(this);
}

void SolvimbraModule::Initialize()
{
    SetDocumentationFolder(kDocumentationFolder);
    const YWindowSystemModuleHooks hooks = GetWindowSystemModuleHooks();
    if (hooks.switchOnProductDefaults)
        hooks.switchOnProductDefaults();
    SetName(kProductName);
    YModule::Initialize();
    if (hooks.initialize)
        hooks.initialize(*this);
}

std::unique_ptr<YModule> CreateProductModule()
{
    return std::make_unique<SolvimbraModule>();
}

void InstallProductModule() noexcept
{
    SetModuleFactory(&CreateProductModule);
}
