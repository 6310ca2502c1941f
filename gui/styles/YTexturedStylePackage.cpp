// Choosing the style package: the style the settings name, else the
// default choice of the folder index "settings.xml" for the screen size,
// else the first package of the folder. A name reaches the file system only
// when it is a bare file name that the folder's listing holds.
#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/core/YSort.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YXMLFile.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YStyleFolder.h"
#include "gui/styles/YTexturedStyle.h"

namespace
{
constexpr const char* kPackageExtension = "ystyle";
constexpr const char* kLastResortExtension = "yrf";
constexpr int32_t kUnlimited = 2147483647;

// The sorted file names of the folder with the extension.
YStringList ListPackages(const YString& folder, const YString& extension)
{
    YStringList files;
    YStyleFolder::AppendFilesWithExtension(folder, extension, files);
    SortStrings(files);
    return files;
}

// The folder's own spelling of a style's package file, or the empty text
// when the name is not a bare file name or no such package is listed.
YString FindPackage(const YString& folder, const YString& style)
{
    if (!YFile::IsSingleFileName(style))
        return YString();
    const YStringList files = ListPackages(folder, kPackageExtension);
    for (const YString& file : files)
        if (YFile::ExtractFileTitle(file).Equals(style))
            return file;
    return YString();
}

// The screen the default choice is made for: the main screen's work area
// as the window manager's system reports it, 1024 x 748 before there is one.
YSize ScreenSize(YWindowsCore* owner)
{
    YWindowsCore* manager = owner ? owner : YWindowsCore::GetInstance();
    YWindowSystem* system = manager ? manager->GetWindowSystem() : nullptr;
    if (!system)
        return YSize{1024, 748};
    const YRect area = system->GetScreenWorkArea(nullptr);
    return YSize{area.right - area.left + 1, area.bottom - area.top + 1};
}
} // namespace

void YTexturedStyle::LoadStyle(YXMLItem& settings)
{
    const YString folder = GetResourcePath();
    // Loads the package file of the folder; the style takes its listed name.
    auto load = [&](const YString& file)
    {
        YFileStream stream(YFile::AppendRelativePath(folder, file), YFileStream::kRead, YFileSizeLimit::kStylePackage);
        LoadResources(stream);
        style_ = YFile::ExtractFileTitle(file);
    };
    // The package of a named style, when the folder lists it; a failure to
    // read it keeps the package loaded before.
    auto tryLoadNamed = [&](const YString& name)
    {
        bool loaded = false;
        YGuardedVoid("Load style",
                     [&]
                     {
                         const YString file = FindPackage(folder, name);
                         if (!file.IsEmpty())
                         {
                             load(file);
                             loaded = true;
                         }
                     });
        return loaded;
    };

    style_ = settings.GetAttributeWithDefault("Style", "");
    if (!YFile::IsSingleFileName(style_))
        style_ = YString();
    if (!style_.IsEmpty() && tryLoadNamed(style_))
        return;

    try
    {
        YXMLItem index;
        if (!LoadXMLFile(index, YFile::AppendRelativePath(folder, "settings.xml"), YFileSizeLimit::kConfiguration))
            YThrowTranslated("The style folder index could not be read.");
        const YSize screen = ScreenSize(GetOwner());
        for (YXMLItem* choice : index.SubItems())
        {
            if (!choice->GetName().Equals("Default") || !YFile::IsSingleFileName(choice->GetText()))
                continue;
            const int32_t maxX = YStyleAttributes::ReadInteger(*choice, "MaxX", kUnlimited);
            const int32_t maxY = YStyleAttributes::ReadInteger(*choice, "MaxY", kUnlimited);
            if (screen.width <= maxX && screen.height <= maxY)
            {
                style_ = choice->GetText();
                tryLoadNamed(style_);
            }
        }
    }
    catch (const YException&)
    {
        YStringList files = ListPackages(folder, kPackageExtension);
        if (files.Count() == 0)
            files = ListPackages(folder, kLastResortExtension);
        if (files.Count() == 0)
            YThrowTranslated("No styles are available. Please reinstall the software.");
        load(files[0]);
    }
}
