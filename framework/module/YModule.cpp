/*
 * Gives the module its life cycle: the constructor starts FreeType, Initialize settles the path,
 * resources and name, and the destructor stops what the module used. Resources come from the
 * registered built-in package first, and a package file near the library is tried only when that
 * leaves none.
 */
#include "framework/module/YModule.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

#include "framework/core/YCodePage.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YFreeTypeLibrary.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"

namespace
{
// The file of the library this code was linked into: the shared library of
// the plug-in, or the program itself when linked statically.
YString LibraryFilePath()
{
    Dl_info info{};
    // The function's own address leads dladdr to the binary that contains it, which for a plug-in
    // is the shared library and not the host program.
    if (dladdr(reinterpret_cast<void*>(&LibraryFilePath), &info) != 0 && info.dli_fname && *info.dli_fname)
        return YFile::MakeAbsolutePath(YString::FromUTF8Text(info.dli_fname));
    char program[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back for the zero added below.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return YString();
    program[length] = 0;
    return YString::FromUTF8Text(program);
}

// The code pages themselves stay registered and only their reverse maps are emptied. Passing null
// takes out the installed translation dictionary.
void StopFrameworkSubsystems() noexcept
{
    YFreeTypeLibrary::Stop();
    ReleaseCodecNameMap();
    for (int page = 0; page < kCodePageCount; ++page)
        ClearCodePageReverseMap(GetCodePage(page));
    InstallTranslationDictionary(nullptr);
}
} // namespace

YModule::YModule() : documentationFolder_("Doc")
{
    YGuardedVoid("InitYLibrarySubSystems",
                 [this]
                 {
                     YFreeTypeLibrary::Start();
                     serviceCount_ = 0;
                 });
}

YModule::~YModule()
{
    // The module's members, its resources among them, still exist here, as they are destroyed
    // after this body.
    StopFrameworkSubsystems();
}

void YModule::Initialize()
{
    YGuardedVoid("YModule::Initialize",
                 [this]
                 {
                     // A path or name set before Initialize is kept. The path has to be known
                     // first, since both the name and the search for a package file derive from
                     // it.
                     if (path_.IsEmpty())
                         path_ = LibraryFilePath();
                     YLoadGlobalResources(*this);
                     if (name_.IsEmpty())
                         name_ = YFile::ExtractFileTitle(path_);
                     if (resources_.IsEmpty())
                         LoadResourcesBesideLibrary();
                 });
}

void YModule::RegisterAllPlugins(const char*) {}

// "<library>.yrf" beside the library, else inside its bundle folder.
void YModule::LoadResourcesBesideLibrary()
{
    // For "/lib/Foo.so" this looks for "/lib/Foo.yrf", then for
    // "/lib/Foo.so/Contents/Resources/Foo.yrf". Finding neither is no error and leaves the
    // resources empty.
    YString candidate = path_;
    YFile::ChangeExtension(candidate, "yrf");
    if (!YFile::Exists(candidate))
    {
        const YString bundleResources = YFile::AppendRelativePath(path_, "Contents/Resources");
        candidate = YFile::AppendRelativePath(bundleResources, YFile::ExtractFileName(candidate));
    }
    if (!YFile::Exists(candidate))
        return;
    YFileStream file(candidate, YFileStream::kRead, YFileSizeLimit::kStylePackage);
    LoadResourcePackage(resources_, file);
}

void YLoadGlobalResources(YModule& module) noexcept
{
    YGuardedVoid("YLoadGlobalResources",
                 [&module]
                 {
                     const YRegisteredResources registered = GetRegisteredBuiltInResources();
                     // The stream takes a signed 32-bit size, so a larger package is skipped
                     // rather than passed on as a negative length.
                     if (!registered.bytes || registered.size > uint32_t(INT32_MAX))
                         return;
                     YMemoryStream bytes;
                     // Read in place, never written.
                     bytes.SetData(const_cast<uint8_t*>(registered.bytes), int32_t(registered.size));
                     LoadResourcePackageInPlace(module.GetResources(), bytes);
                 });
}
