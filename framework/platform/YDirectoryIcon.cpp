/*
 * Loads PNG files into a bitmap, either directly from a path or by searching a folder and its
 * ancestors for an icon.
 */
#include "framework/platform/YDirectoryIcon.h"

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"

void LoadBitmapFromFile(YPNGTarget& bitmap, const YString& path)
{
    YFileStream file(path, YFileStream::kRead);
    bitmap.LoadPNG(file);
}

namespace YFile
{
void LoadDirectoryIcon(const YString& folder, YPNGTarget& bitmap)
{
    if (!IsDirectory(folder))
        return;
    // For "/a/b" this tries "/a/b", then "/a", and stops at "/". The path must be absolute for the
    // climb to end there; finding no icon is not an error.
    for (YString path = MakeAbsolutePath(folder); path != "/"; path = ExtractFilePath(path))
    {
        const YString candidate = AppendRelativePath(path, ".directoryicon");
        if (!Exists(candidate))
            continue;
        try
        {
            LoadBitmapFromFile(bitmap, candidate);
            return;
        }
        catch (const YException&)
        {
            // A damaged icon: look further up.
        }
    }
}
} // namespace YFile
