#pragma once

#include <cstdint>

#include "framework/module/YModule.h"
#include "plugin/core/YPluginRequest.h"

class YAdapterFactory;

// What a plug-in module carries: the product's names and version, its effect
// and the module object it runs on. The formats know no product: they read it
// here, and the product's own code, linked into each module beside the
// formats, defines GetPluginProduct. Any thread; the description never changes.
struct YPluginProductDescription
{
    const char* name;        // reported to hosts, names parameters and preset managers
    const char* maker;       // the vendor
    const char* versionText; // "8.10"
    int32_t version;         // major in the third byte, minor in the second
    const char* productPage;
    const char* contactAddress;                 // the vendor's support e-mail address
    YPluginInterfaceFunction interfaceFunction; // the effect
    // Makes the product's module object: the format entries pass it to the
    // framework with each plug-in they count (null: a plain YModule).
    YModuleFactory moduleFactory;
    // Gives the plug-ins their editor; called before each plug-in is counted
    // (null: plug-ins without an editor).
    void (*installEditor)() noexcept;
    // The factory of the objects the plug-ins' adapters own (modulators,
    // meters...); null: the modulation's own.
    YAdapterFactory& (*adapterFactory)() noexcept = nullptr;
};

const YPluginProductDescription& GetPluginProduct() noexcept;
