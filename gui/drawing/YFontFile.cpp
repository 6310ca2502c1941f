#include "gui/drawing/YFontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace
{
// The files mapped now, by path; an entry whose file is gone is dropped by
// the next open of its path.
std::map<std::string, std::weak_ptr<const YFontFile>>& OpenFiles()
{
    static std::map<std::string, std::weak_ptr<const YFontFile>> files;
    return files;
}

int64_t ModificationTime(const struct stat& status) noexcept
{
    return int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}
} // namespace

std::shared_ptr<const YFontFile> YFontFile::Open(const std::string& path)
{
    auto& files = OpenFiles();
    const auto known = files.find(path);
    std::shared_ptr<const YFontFile> shared = known != files.end() ? known->second.lock() : nullptr;
    struct stat status = {};
    if (shared && ::stat(path.c_str(), &status) == 0 && uint64_t(status.st_dev) == shared->device_ &&
        uint64_t(status.st_ino) == shared->inode_ && int64_t(status.st_size) == shared->size_ &&
        ModificationTime(status) == shared->modified_)
        return shared;

    // Made before the mapping, so that the mapping always has an owner.
    auto file = std::make_shared<YFontFile>(Key());
    // Non-blocking: a FIFO in a font folder cannot hold the open.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    {
        void* mapped = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED)
        {
            file->bytes_ = static_cast<const uint8_t*>(mapped);
            file->size_ = int64_t(status.st_size);
            file->device_ = uint64_t(status.st_dev);
            file->inode_ = uint64_t(status.st_ino);
            file->modified_ = ModificationTime(status);
        }
    }
    ::close(descriptor); // the mapping stays valid without it
    if (!file->bytes_)
        return nullptr;
    files[path] = file;
    return file;
}

YFontFile::~YFontFile()
{
    if (bytes_)
        ::munmap(const_cast<uint8_t*>(bytes_), size_t(size_));
}
