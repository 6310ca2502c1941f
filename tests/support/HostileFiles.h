#pragma once

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Files at a path a reader would hang on or drown in: a FIFO without a
// writer, a link to /dev/zero, and a sparse 4 GiB file (a few kilobytes on
// disk) that starts with the given bytes, for example a header that claims
// the whole size. A reader must refuse each at once.
enum class HostileFile
{
    Fifo,
    DevZeroLink,
    Sparse4GiB,
};

inline constexpr HostileFile kHostileFiles[] = {HostileFile::Fifo, HostileFile::DevZeroLink, HostileFile::Sparse4GiB};

inline const char* HostileFileName(HostileFile kind)
{
    switch (kind)
    {
    case HostileFile::Fifo:
        return "FIFO";
    case HostileFile::DevZeroLink:
        return "link to /dev/zero";
    case HostileFile::Sparse4GiB:
        return "sparse 4 GiB file";
    }
    return "?";
}

// Replaces whatever is at the path by the hostile file; false on failure.
inline bool MakeHostileFile(const std::string& path, HostileFile kind, const std::string& head = std::string())
{
    unlink(path.c_str());
    switch (kind)
    {
    case HostileFile::Fifo:
        return mkfifo(path.c_str(), 0600) == 0;
    case HostileFile::DevZeroLink:
        return symlink("/dev/zero", path.c_str()) == 0;
    case HostileFile::Sparse4GiB:
    {
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return false;
        const bool made = write(descriptor, head.data(), head.size()) == ssize_t(head.size()) &&
                          ftruncate(descriptor, off_t(int64_t(4) << 30)) == 0;
        close(descriptor);
        return made;
    }
    }
    return false;
}

// A resource package header (little-endian 0, index size, data size) that
// claims two blocks of almost 2 GiB, as a 4 GiB package would hold.
inline std::string ClaimingPackageHeader()
{
    const uint32_t fields[3] = {0, 0x7FFFFFF0u, 0x7FFFFFF0u};
    std::string bytes;
    for (uint32_t field : fields)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char((field >> shift) & 0xFF));
    return bytes;
}
