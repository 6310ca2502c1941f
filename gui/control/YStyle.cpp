#include "gui/control/YStyle.h"

#include "framework/core/YPathName.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YSystemFolders.h"

YStyle::~YStyle() = default;

void YStyle::LoadResources(YStream&) {}

void YStyle::SetResources(std::unique_ptr<YResourcePackage>) {}

void YStyle::SaveResources(YStream&) {}

YString YStyle::GetResourcePath()
{
    if (!resourcePath_.IsEmpty())
        return resourcePath_;
    return YFile::AppendRelativePath(YFile::GetGlobalDataFolder(), "YStyles");
}
