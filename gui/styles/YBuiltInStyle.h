#pragma once

#include <cstdint>
#include <memory>

#include "framework/module/YResourcePackage.h"

// The shipped default style package compiled in (the build generates its
// bytes from the style folder's package): what the editor falls back on when
// no installed package and no package of the module can be used. Any thread.
extern const uint32_t kBuiltInStylePackageSize;
extern const uint8_t kBuiltInStylePackage[];

// The compiled-in package, read in place.
std::unique_ptr<YResourcePackage> LoadBuiltInStylePackage();
