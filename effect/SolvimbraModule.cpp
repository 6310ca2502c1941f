/*
 * Gives the module its folder and name before base start-up, and builds it.
 */
#include "effect/SolvimbraModule.h"

void SolvimbraModule::Initialize()
{
    SetDocumentationFolder(kDocumentationFolder);
    SetName(kProductName);
    YModule::Initialize();
}

std::unique_ptr<YModule> CreateProductModule()
{
    return std::make_unique<SolvimbraModule>();
}
