/*
 * Wraps the compiled-in style bytes in a memory stream, loads a resource package from them in
 * place and gives the caller ownership.
 */
#include "gui/styles/YBuiltInStyle.h"

#include "framework/platform/YMemoryStream.h"

std::unique_ptr<YResourcePackage> LoadBuiltInStylePackage()
{
    auto package = std::make_unique<YResourcePackage>();
    YMemoryStream bytes;
    // Read in place, never written.
    bytes.SetData(const_cast<uint8_t*>(kBuiltInStylePackage), int32_t(kBuiltInStylePackageSize));
    LoadResourcePackageInPlace(*package, bytes);
    return package;
}
