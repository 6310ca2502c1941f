/*
 * Turns framework paths into system paths and runs POSIX calls on them. Paths pass through
 * SystemPath, and so through MakeAbsolutePath, before they reach the system. The tests answer
 * false on failure, while the operations that change something throw. File times are moved from
 * the Unix epoch to 1904 before they are split into date and time.
 */
#include "framework/platform/YFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"

namespace
{
constexpr const char* kCreatePathFailed = "Could not create path \"{0}\".";

// Seconds from 1904-01-01 to 1970-01-01, both at 00:00 UTC.
constexpr int64_t kSeconds1904To1970 = 2082844800;

// A failure of any kind, such as a folder that may not be searched, gives false just like a
// missing path.
bool StatPath(const YString& path, struct stat& info, bool followLink)
{
    const std::string systemPath = YFile::SystemPath(path);
    return (followLink ? stat(systemPath.c_str(), &info) : lstat(systemPath.c_str(), &info)) == 0;
}

YDateTime DateTimeFrom1904Seconds(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds - days * 86400;
    // Division rounds toward zero, so a time before 1904 leaves a negative remainder: -1 gives day
    // 0 and second -1, corrected here to day -1 and second 86399.
    if (secondOfDay < 0)
    {
        --days;
        secondOfDay += 86400;
    }
    YDateTime result;
    DateFromDays(result.date, days, 1904);
    result.hour = uint8_t(secondOfDay / 3600);
    result.minute = uint8_t(secondOfDay / 60 % 60);
    result.second = uint8_t(secondOfDay % 60);
    result.microsecond = 0;
    return result;
}

YDateTime FromSystemTime(int64_t unixSeconds)
{
    // Unix time 0 becomes 2082844800 seconds, which is day 24107 at 00:00.
    return DateTimeFrom1904Seconds(unixSeconds + kSeconds1904To1970);
}
} // namespace

namespace YFile
{
YString MakeAbsolutePath(const YString& path)
{
    if (path.IsEmpty())
        return "/";
    YString result(path);
    result.ReplaceChar(u'\\', "/");
    // The length test keeps the root "/" from becoming empty, which the CharAt(0) calls below rely
    // on.
    if (result.Length() > 1 && result.CharAt(result.Length() - 1) == u'/')
        result.Delete(result.Length() - 1, 1);
    if (result.CharAt(0) == u'~')
    {
        result.Delete(0, 1);
        result.Insert(0, YString::FromUTF8Text(std::getenv("HOME")));
    }
    else if (result.CharAt(0) != u'/')
    {
        // The slash goes in first and the folder before it: "a" in "/tmp" becomes "/a", then
        // "/tmp/a".
        result.Insert(0, "/");
        result.Insert(0, GetCurrentDirectory());
    }
    return result;
}

std::string SystemPath(const YString& path)
{
    const YCHARBuffer bytes = MakeAbsolutePath(path).ToUTF8(false);
    const std::string result(bytes.Data(), size_t(bytes.Size()));
    // A system call would stop at the NUL and act on a shorter, different path; the empty string
    // makes it fail instead.
    return result.find('\0') == std::string::npos ? result : std::string();
}

bool Exists(const YString& path)
{
    struct stat info;
    return StatPath(path, info, true);
}

bool IsDirectory(const YString& path)
{
    struct stat info;
    return StatPath(path, info, true) && S_ISDIR(info.st_mode);
}

bool IsRealDirectory(const YString& path)
{
    struct stat info;
    return StatPath(path, info, false) && S_ISDIR(info.st_mode);
}

void CreatePath(const YString& path)
{
    if (path.IsEmpty() || IsDirectory(path))
        return;
    // Starting at index 1 skips the root slash. For "/a/b/c" the loop creates "/a" and "/a/b", and
    // the call after it creates the full path.
    for (int slash = path.FindChar(u'/', 1); slash >= 0; slash = path.FindChar(u'/', slash + 1))
        CreateDir(path.SubString(0, slash));
    CreateDir(path);
    if (!IsDirectory(path))
        YThrowMessage(YExceptionCode::General, kCreatePathFailed, path);
}

YString GetCurrentDirectory()
{
    // With a null buffer and size 0, getcwd allocates the memory itself, so it must be released
    // with free.
    char* folder = getcwd(nullptr, 0);
    if (!folder)
        return "/";
    const YString result = YString::FromUTF8Text(folder);
    std::free(folder);
    return MakeAbsolutePath(result);
}

void GetFileTimes(const YString& path, YDateTime* creation, YDateTime* modification, YDateTime* access)
{
    struct statx info;
    const std::string systemPath = SystemPath(path);
    if (statx(AT_FDCWD, systemPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        YThrowMessage(YExceptionCode::General, "Cannot retrieve file time of  \"{0}\".", path);
    // File systems without a birth time: the last change of the content is the
    // latest the file can have been made.
    if (creation)
        *creation = FromSystemTime((info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec);
    if (modification)
        *modification = FromSystemTime(info.stx_mtime.tv_sec);
    if (access)
        *access = FromSystemTime(info.stx_atime.tv_sec);
}

void SetFileAttributes(const YString& path, uint16_t mode)
{
    struct stat info;
    // Tested first so that a missing path returns quietly instead of reaching the throw below.
    if (!StatPath(path, info, true))
        return;
    if (chmod(SystemPath(path).c_str(), mode_t(mode)) != 0)
        YThrowMessage(YExceptionCode::General, "Cannot change file attributes for \"{0}\".", path);
}

void DeleteFile(const YString& path)
{
    // For a symbolic link, unlink removes the link and leaves its target.
    if (unlink(SystemPath(path).c_str()) != 0)
        YThrowMessage(YExceptionCode::General, "Could not delete file \"{0}\".", path);
}

void RemoveDirectory(const YString& path)
{
    if (rmdir(SystemPath(path).c_str()) != 0)
        YThrowMessage(YExceptionCode::General, "Could not remove directory \"{0}\".", path);
}
} // namespace YFile

// Checks the parent on the absolute path, so that a relative name has one to check. When another
// process creates the same folder between the test and mkdir, EEXIST followed by a successful
// folder test counts as success.
void CreateDir(const YString& path)
{
    if (YFile::IsDirectory(path))
        return;
    const YString absolute = YFile::MakeAbsolutePath(path);
    if (!YFile::IsDirectory(YFile::ExtractFilePath(absolute)))
        YThrowMessage(YExceptionCode::General, kCreatePathFailed, path);
    // The umask decides who may use the folder.
    if (mkdir(YFile::SystemPath(absolute).c_str(), 0777) != 0 && !(errno == EEXIST && YFile::IsDirectory(absolute)))
        YThrowMessage(YExceptionCode::General, kCreatePathFailed, path);
}
