#pragma once

#include <memory>

#include "framework/module/YModule.h"

// The product's module object: the library's one YModule, named for the
// product and reading its documentation from the effects' folder. The
// framework creates and initialises it once, under the module lock, through
// the module factory; a library with the editor makes its own kind of it.
class SolvimbraModule : public YModule
{
public:
    static constexpr const char* kProductName = "TarovineStudios Solvimbra";
    static constexpr const char* kDocumentationFolder = "DocEffects";

    // Documentation folder, the name, then the framework's start-up.
    void Initialize() override;
};

// Makes a product module without an editor.
std::unique_ptr<YModule> CreateProductModule();
