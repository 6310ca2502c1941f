#include "framework/platform/YFileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kNameAttempts = 64;
constexpr char kTemporaryPrefix[] = ".ytmp-";
constexpr size_t kRandomLength = 10;
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";

bool IsTemporaryName(const char* name) noexcept
{
    const size_t prefix = sizeof kTemporaryPrefix - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 || std::strlen(name) != prefix + kRandomLength)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::strchr(kDigits, *c))
            return false;
    return true;
}

// Removes one abandoned temporary: a regular file nobody holds. A writer
// that created it just now waits for this lock and then sees it is gone.
bool RemoveIfAbandoned(int folder, const char* name) noexcept
{
    struct stat entry;
    if (fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode))
        return false;
    const int descriptor = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat opened;
    bool removed = false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &opened) == 0 && opened.st_ino == entry.st_ino &&
        opened.st_dev == entry.st_dev)
        removed = unlinkat(folder, name, 0) == 0;
    close(descriptor);
    return removed;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A short hidden name, so a long target name cannot push it over the limit.
std::string RandomTemporaryName()
{
    uint8_t random[kRandomLength] = {};
    if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
    {
        // No random source: the exclusive creation still keeps names apart.
        static unsigned counter = 0;
        for (uint8_t& byte : random)
            byte = uint8_t((unsigned(getpid()) + ++counter * 131u) & 0xFF);
    }
    std::string name = kTemporaryPrefix;
    for (uint8_t byte : random)
        name += kDigits[byte & 31];
    return name;
}
// Holds a temporary just created; true when a cleaner removed it first. A
// file system without locks leaves it unheld, and no cleaner can take it.
bool LockOrGone(int descriptor) noexcept
{
    int locked;
    do
        locked = flock(descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    struct stat created;
    return locked == 0 && fstat(descriptor, &created) == 0 && created.st_nlink == 0;
}
} // namespace

int YFileReplacement::Create(const std::string& targetPath, int accessFlags)
{
    Discard();
    struct stat info;
    if (targetPath.empty() || targetPath.back() == '/')
    {
        errno = ENOENT;
        return -1;
    }
    if (stat(targetPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        errno = EISDIR;
        return -1;
    }
    const std::string folder = FolderOf(targetPath);
    // What a killed writer left in this folder goes before a new one is made.
    RemoveAbandoned(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string candidate = folder + "/" + RandomTemporaryName();
        const int descriptor = open(candidate.c_str(), accessFlags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0)
        {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // The lock lives on a descriptor of its own, since the caller closes
        // its descriptor before the rename.
        const int lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (lock < 0)
        {
            const int error = errno;
            close(descriptor);
            unlink(candidate.c_str());
            errno = error;
            return -1;
        }
        if (LockOrGone(lock))
        {
            // Taken for abandoned by a cleaner in the instant before the
            // lock: gone already, so another name is tried.
            close(lock);
            close(descriptor);
            continue;
        }
        targetPath_ = targetPath;
        temporaryPath_ = candidate;
        lockDescriptor_ = lock;
        return descriptor;
    }
    return -1;
}

bool YFileReplacement::Commit() noexcept
{
    if (!IsPending())
        return false;
    const bool renamed = std::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0;
    if (!renamed)
        unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    Release();
    return renamed;
}

void YFileReplacement::Discard() noexcept
{
    if (!IsPending())
        return;
    unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    Release();
}

void YFileReplacement::Release() noexcept
{
    if (lockDescriptor_ >= 0)
        close(lockDescriptor_);
    lockDescriptor_ = -1;
}

int YFileReplacement::RemoveAbandoned(const std::string& folder) noexcept
{
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return 0;
    int removed = 0;
    while (const dirent* entry = readdir(listing))
        if (IsTemporaryName(entry->d_name) && RemoveIfAbandoned(dirfd(listing), entry->d_name))
            ++removed;
    closedir(listing);
    return removed;
}

bool YFileReplacement::SyncAndClose(int descriptor) noexcept
{
    const bool synced = fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    return synced && closed;
}
