// Deleting a folder tree. The walk goes through folder descriptors and opens
// every subfolder without following links, so a symbolic link (even one that
// replaces a folder while the walk runs) is removed itself and nothing outside
// the tree is touched; names reach the system exactly as listed.
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileSystem.h"

namespace
{
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class Descriptor
{
public:
    explicit Descriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    int Get() const noexcept { return descriptor_; }

private:
    int descriptor_;
};

bool IsLinkOrFile(int error) noexcept
{
    return error == ENOTDIR || error == ELOOP;
}

[[noreturn]] void ThrowRemoveFailed(const YString& path)
{
    YThrowMessage(YExceptionCode::General, "Could not remove directory \"{0}\".", path);
}

// The names in a folder, read before anything in it is deleted.
std::vector<std::string> NamesIn(int folder, const YString& path)
{
    const int duplicate = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* listing = duplicate >= 0 ? fdopendir(duplicate) : nullptr;
    if (!listing)
    {
        if (duplicate >= 0)
            close(duplicate);
        ThrowRemoveFailed(path);
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(listing);
    return names;
}

void DeleteContents(int folder, const YString& path)
{
    for (const std::string& name : NamesIn(folder, path))
    {
        const YString entryPath = YFile::AppendRelativePath(path, YString::FromUTF8Text(name.c_str()));
        const Descriptor subfolder(openat(folder, name.c_str(), kFolderFlags));
        if (subfolder.Get() < 0)
        {
            if (!IsLinkOrFile(errno))
                ThrowRemoveFailed(entryPath);
            if (unlinkat(folder, name.c_str(), 0) != 0)
                YThrowMessage(YExceptionCode::General, "Could not delete file \"{0}\".", entryPath);
            continue;
        }
        DeleteContents(subfolder.Get(), entryPath);
        if (unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0)
            ThrowRemoveFailed(entryPath);
    }
}
} // namespace

namespace YFile
{
void DeleteTree(const YString& folderPath)
{
    const YString absolute = MakeAbsolutePath(folderPath);
    const Descriptor folder(open(SystemPath(absolute).c_str(), kFolderFlags));
    if (folder.Get() < 0)
    {
        // A link or a file is removed itself; a missing path fails here.
        DeleteFile(folderPath);
        return;
    }
    DeleteContents(folder.Get(), absolute);
    RemoveDirectory(folderPath);
}
} // namespace YFile
