/*
 * Shares one window manager between libraries: DLLLoaded lends this library's manager to each
 * library it loads, whose ConfigurationService installs it. The other two services pass requests
 * on to the virtual CreateStyle and RegisterStyle.
 */
#include "gui/window/YWindowsModule.h"

#include "framework/core/YException.h"
#include "framework/module/YDynamicLibrary.h"
#include "gui/control/YStyle.h"
#include "gui/window/YWindows.h"

YWindowsModule::YWindowsModule() = default;

YWindowsModule::~YWindowsModule()
{
    // The tick ends first, while the window manager still exists.
    Stop();
    // Deletes the window manager only when Initialize made it here.
    YWindows::Shutdown();
}

void YWindowsModule::Initialize()
{
    YModule::Initialize();
    RegisterService("YWindowsConfiguration", static_cast<ServiceMethod>(&YWindowsModule::ConfigurationService));
    RegisterService("YWindowsCreateStyle", static_cast<ServiceMethod>(&YWindowsModule::CreateStyleService));
    RegisterService("YWindowsRegisterStyle", static_cast<ServiceMethod>(&YWindowsModule::RegisterStyleService));
    Start(kIntervalMs);
}

void YWindowsModule::DLLLoaded(YLibraryRecord& library)
{
    YModule::DLLLoaded(library);
    YWindowsCore* manager = YWindowsCore::GetInstance();
    // Before a window manager exists there is nothing to lend, and this call is not repeated later
    // for the library.
    if (!manager)
        return;
    YGuardedVoid("YWindowsModule::DLLLoaded",
                 [&]
                 {
                     YServiceRequest request;
                     // The answer is ignored: a library that already has a manager returns 1 and
                     // keeps it.
                     request.Lend(0, manager);
                     CallModuleService(library, "YWindowsConfiguration", request);
                 });
}

std::unique_ptr<YStyle> YWindowsModule::CreateStyle(const YString& /*name*/)
{
    return nullptr;
}

void YWindowsModule::RegisterStyle(bool /*flag*/, YServiceRequest& /*request*/) {}

int64_t YWindowsModule::ConfigurationService(YServiceRequest& request)
{
    // The cast from an untyped pointer holds only if the caller lent a YWindowsCore*, as DLLLoaded
    // does.
    auto* manager = static_cast<YWindowsCore*>(request.GetPointer(0));
    // Any caller could otherwise swap the window manager under live windows.
    if (!manager || YWindowsCore::GetInstance())
        return 1;
    YWindowsCore::SetInstance(manager);
    return 0;
}

int64_t YWindowsModule::CreateStyleService(YServiceRequest& request)
{
    const auto* text = static_cast<const char*>(request.GetPointer(0));
    std::unique_ptr<YStyle> style = CreateStyle(text ? YString::FromUTF8Text(text) : YString());
    // After release() only the returned integer refers to the style, so a caller that drops it
    // leaks the style.
    return int64_t(reinterpret_cast<intptr_t>(style.release()));
}

int64_t YWindowsModule::RegisterStyleService(YServiceRequest& request)
{
    RegisterStyle(request.GetPointer(0) != nullptr, request);
    return 0;
}
