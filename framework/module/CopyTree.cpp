/*
 * Recurses depth first: anything but a real folder is copied at once, while a folder is created
 * before its entries, so each copy finds its parent in place and an empty folder still appears.
 */
#include "framework/module/CopyTree.h"

#include "framework/core/YStringList.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileSystem.h"

void CopyTree(const YString& source, const YString& target)
{
    if (!YFile::IsRealDirectory(source))
    {
        CopyFile(source, target);
        return;
    }
    YFile::CreatePath(target);
    YStringList names;
    YString base = source;
    YString folder = source;
    YFile::GetFileList(true, true, base, folder, false, names);
    for (const YString& name : names)
        CopyTree(YFile::AppendRelativePath(source, name), YFile::AppendRelativePath(target, name));
}
