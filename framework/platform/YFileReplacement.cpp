#include "framework/platform/YFileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kNameAttempts = 64;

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
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
    uint8_t random[10] = {};
    if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
    {
        // No random source: the exclusive creation still keeps names apart.
        static unsigned counter = 0;
        for (uint8_t& byte : random)
            byte = uint8_t((unsigned(getpid()) + ++counter * 131u) & 0xFF);
    }
    std::string name = ".ytmp-";
    for (uint8_t byte : random)
        name += kDigits[byte & 31];
    return name;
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
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string candidate = folder + "/" + RandomTemporaryName();
        const int descriptor = open(candidate.c_str(), accessFlags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
        {
            targetPath_ = targetPath;
            temporaryPath_ = candidate;
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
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
    return renamed;
}

void YFileReplacement::Discard() noexcept
{
    if (!IsPending())
        return;
    unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

bool YFileReplacement::SyncAndClose(int descriptor) noexcept
{
    const bool synced = fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    return synced && closed;
}
