/*
 * Lists a folder's files by extension and builds package file names; a listing that fails part way
 * keeps the names already added.
 */
#include "gui/styles/YStyleFolder.h"

#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/platform/YFileIterator.h"

namespace YStyleFolder
{
void AppendFilesWithExtension(const YString& folder, const YString& extension, YStringList& list)
{
    try
    {
        YFileIterator files(folder, false, true, nullptr);
        YFileIterator::Entry entry;
        while (files.Next(entry))
            if (!entry.isFolder && YFile::ExtractExtension(entry.name).Equals(extension))
                list.Add(entry.name);
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory must not pass for an unreadable folder, so it leaves before the
        // handler below.
        throw;
    }
    catch (const YException&)
    {
    }
}

YString PackageFileName(const YString& style, const YString& extension)
{
    YString name = style;
    name.AppendChar(u'.');
    name.Append(extension);
    return name;
}
} // namespace YStyleFolder
