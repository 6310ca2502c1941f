/*
 * Measures, renames and copies files on top of the system calls and YFileStream. RenameFile works
 * out the real target first and leaves the move to RenameWithoutReplacing, which returns an error
 * number instead of throwing. ThrowRenameError turns that number into the message, with the paths
 * as the caller gave them.
 */
#include "framework/platform/YFileOperations.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"

namespace
{
// rename(2) that refuses to replace an existing target, like moving and
// renaming through the file manager; file systems without the flag get the
// check beforehand.
int RenameWithoutReplacing(const std::string& from, const std::string& to) noexcept
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL comes from a file system that does not know the flag, ENOSYS from a kernel without
    // the call. Any other error, such as EEXIST, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat info;
    // lstat also finds a symbolic link whose own target is missing, so such a link counts as
    // existing.
    if (lstat(to.c_str(), &info) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

[[noreturn]] void ThrowRenameError(const YString& oldPath, const YString& newPath, int code)
{
    YThrowMessage(YExceptionCode::General, "Could not rename file \"{0}\" to \"{1}\" (code {2}).", oldPath, newPath,
                  code);
}
} // namespace

namespace YFile
{
int64_t GetFileSize(const YString& path)
{
    try
    {
        YFileStream file(path, YFileStream::kRead);
        return file.GetSize();
    }
    catch (const YException&)
    {
        return -1;
    }
}

void RenameFile(const YString& oldPath, const YString& newPath)
{
    if (YString::CompareIgnoringAccents(oldPath, 0, newPath, 0) == 0)
        return;
    const YString oldAbsolute = MakeAbsolutePath(oldPath);
    const YString newAbsolute = MakeAbsolutePath(newPath);
    struct stat info;
    // lstat looks at a link itself, so a dangling link can still be renamed.
    if (lstat(SystemPath(oldAbsolute).c_str(), &info) != 0)
        ThrowRenameError(oldPath, newPath, errno);

    // Folder and name change separately, each only when it differs in more
    // than letter case or accents.
    const YString oldFolder = ExtractFilePath(oldAbsolute);
    const YString newFolder = ExtractFilePath(newAbsolute);
    const YString oldName = ExtractFileName(oldAbsolute);
    const YString newName = ExtractFileName(newAbsolute);
    // Moving "/Music/a.txt" to "/music/b.txt" keeps the old folder and takes the new name, giving
    // "/Music/b.txt".
    const YString folder = YString::Compare(oldFolder, newFolder) != 0 ? newFolder : oldFolder;
    const YString name = YString::Compare(oldName, newName) != 0 ? newName : oldName;
    const YString target = AppendRelativePath(folder, name);
    if (target == oldAbsolute)
        return;
    if (const int code = RenameWithoutReplacing(SystemPath(oldAbsolute), SystemPath(target)))
        ThrowRenameError(oldPath, newPath, code);
}
} // namespace YFile

void CopyFile(const YString& source, const YString& target)
{
    // The source is opened first, so a missing one throws before a temporary is created for the
    // target.
    YFileStream input(source, YFileStream::kRead);
    YFileStream output(target, YFileStream::kWrite | YFileStream::kCreate);
    input.CopyToStream(output);
    input.Close();
    output.Close();
}
