#pragma once

#include <memory>

#include "framework/module/YModule.h"

// The product's module object: the library's one YModule, named for the
// product and reading its documentation from the effects' folder. The
// framework creates and initialises it once, under the module lock, through
// the factory that InstallProductModule installs.
class SolvimbraModule : public YModule
{
public:
    static constexpr const char* kProductName = "TarovineStudios Solvimbra";
    static constexpr const char* kDocumentationFolder = "DocEffects";

    SolvimbraModule();
    ~SolvimbraModule() override;

    // Documentation folder, the product defaults, the name, then the
    // framework's and the window system's start-up.
    void Initialize() override;
};

// Makes a product module; the first one made also runs the window system.
std::unique_ptr<YModule> CreateProductModule();
// Makes the framework create the product module as the library's module.
// Called once when the library loads, before any module exists.
void InstallProductModule() noexcept;
