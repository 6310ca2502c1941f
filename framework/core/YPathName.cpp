/*
 * Cuts paths into folder, name, title and extension, and joins paths or relates one to another.
 * The cutting functions start from LastSeparator, where any '\' takes precedence over '/', while
 * joining and relating split at '/' alone. MakeRelativePath builds its result step by step through
 * AppendRelativePath and depends on how that treats an empty folder and one ending in "..".
 */
#include "framework/core/YPathName.h"

#include "framework/core/YStringList.h"

namespace
{
// The last '\', or without one the last '/', or -1.
int LastSeparator(const YString& path) noexcept
{
    const int backslash = path.FindLastChar(u'\\', path.Length() - 1);
    return backslash >= 0 ? backslash : path.FindLastChar(u'/', path.Length() - 1);
}

// A name that merely begins with two dots, such as "..a", is no step: the dots must end the text
// or be followed by '/'.
bool StartsWithParentStep(const YString& relative) noexcept
{
    if (relative.Length() < 2 || relative.CharAt(0) != u'.' || relative.CharAt(1) != u'.')
        return false;
    return relative.Length() == 2 || relative.CharAt(2) == u'/';
}

// The folder ends with '/'; true when its last component is "..".
bool EndsWithParentComponent(const YString& folder) noexcept
{
    const int end = folder.Length() - 1;
    if (end < 2 || folder.CharAt(end - 1) != u'.' || folder.CharAt(end - 2) != u'.')
        return false;
    return end == 2 || folder.CharAt(end - 3) == u'/';
}
} // namespace

namespace YFile
{
YString ExtractFilePath(const YString& path)
{
    const int separator = LastSeparator(path);
    // No separator (-1) and a separator at the very start (0) both give the root; otherwise the
    // separator itself is left out, so "a/b" gives "a".
    if (separator <= 0)
        return "/";
    return path.SubString(0, separator);
}

YString ExtractFileName(const YString& path)
{
    const int separator = LastSeparator(path);
    if (separator < 0)
        return path;
    // The count asks for more than is left and SubString cuts it down; a path ending in a
    // separator gives the empty text.
    return path.SubString(separator + 1, path.Length());
}

YString ExtractFileTitle(const YString& path)
{
    const YString name = ExtractFileName(path);
    const int dot = name.FindLastChar(u'.', name.Length() - 1);
    return dot < 0 ? name : name.SubString(0, dot);
}

YString ExtractExtension(const YString& path)
{
    const YString name = ExtractFileName(path);
    const int dot = name.FindLastChar(u'.', name.Length() - 1);
    return dot < 0 ? YString() : name.SubString(dot + 1, name.Length());
}

YString ChangeExtension(YString& path, const YString& extension)
{
    const int separator = LastSeparator(path);
    const int nameStart = separator < 0 ? 0 : separator;
    const int dot = path.FindLastChar(u'.', path.Length() - 1);
    // A dot before the name belongs to a folder: in "v1.2/song" the dot is at 2 and the separator
    // at 4, so the extension is added, not replaced.
    if (dot < nameStart)
        path.AppendChar(u'.');
    else
        path = path.SubString(0, dot + 1);
    path.Append(extension);
    return path;
}

YString AppendRelativePath(const YString& folder, const YString& relative)
{
    if (folder.IsEmpty())
        return relative;
    if (relative.IsEmpty())
        return folder;
    YString head(folder), tail(relative);
    if (head.CharAt(head.Length() - 1) != u'/')
        head.AppendChar(u'/');
    if (tail.CharAt(0) == u'/')
        tail.Delete(0, 1);
    // Each turn trades one leading ".." for the last folder component: "a/b/" with "../c" becomes
    // "a/" with "c". A head of just "/" or an empty one cannot climb, so remaining steps stay in
    // the result.
    while (head.Length() > 1 && StartsWithParentStep(tail))
    {
        // A ".." in the folder cannot be cancelled by another one; without this stop, "../" joined
        // with ".." would shrink to nothing instead of giving "../..".
        if (EndsWithParentComponent(head))
            break;
        tail.Delete(0, 3);
        const int parentEnd = head.FindLastChar(u'/', head.Length() - 2);
        head = parentEnd < 0 ? YString() : head.SubString(0, parentEnd + 1);
    }
    head.Append(tail);
    return head;
}

YString MakeRelativePath(const YString& path, const YString& base)
{
    if (YString::Compare(path, base) == 0)
        return YString();
    YStringList pathParts, baseParts;
    path.SplitAtChar(u'/', pathParts);
    base.SplitAtChar(u'/', baseParts);
    const int shorter = pathParts.Count() < baseParts.Count() ? pathParts.Count() : baseParts.Count();
    int common = 0;
    while (common < shorter && YString::Compare(pathParts[common], baseParts[common]) == 0)
        ++common;
    if (common == 0)
        return path;
    YString result;
    // One ".." for each base component past the common ones, then the rest of the path: "a/b/c"
    // against "a/d" shares "a" and gives "../b/c".
    for (int i = common; i < baseParts.Count(); ++i)
        result = AppendRelativePath(result, "..");
    for (int i = common; i < pathParts.Count(); ++i)
        result = AppendRelativePath(result, pathParts[i]);
    return result;
}

YString AddMissingExtension(const YString& name, const YString& extension)
{
    if (YString::Compare(ExtractExtension(name), extension) == 0)
        return name;
    YString result = name;
    result.AppendChar(u'.');
    result.Append(extension);
    return result;
}

bool IsSingleFileName(const YString& name) noexcept
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    for (int i = 0; i < name.Length(); ++i)
    {
        const YChar c = name.CharAt(i);
        if (c == u'/' || c == u'\\' || c == 0)
            return false;
    }
    return true;
}
} // namespace YFile
