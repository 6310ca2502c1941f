// The store file's change stamp, its writers' lock and its bytes.
#include "presets/YPresetStoreFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/YException.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YFileReplacement.h"
#include "framework/platform/YFileSizeLimits.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetStoreMerge.h"

namespace YPresetStoreFile
{
namespace
{
// The lock goes on a file beside the store, so "a.xml" is guarded by "a.xml.lock". A flock belongs
// to the opened file and would not carry over to a new file put in the store's place.
constexpr const char* kLockSuffix = ".lock";
constexpr int32_t kReadChunk = 1 << 16;
constexpr const char* kStoreEncoding = "utf-8";
} // namespace

// A path that cannot be resolved or queried gives the default stamp, without an error.
Stamp Stamp::Of(const YString& path) noexcept
{
    Stamp stamp;
    struct stat info;
    const std::string system = YFile::SystemPath(path);
    if (system.empty() || stat(system.c_str(), &info) != 0)
        return stamp;
    stamp.length = int64_t(info.st_size);
    stamp.modifiedNanoseconds = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    // Inode and device tell a replaced file from the old one even when length and time agree.
    stamp.inode = uint64_t(info.st_ino);
    stamp.device = uint64_t(info.st_dev);
    return stamp;
}

WriteLock::WriteLock(const YString& storePath) noexcept
{
    const std::string system = YFile::SystemPath(storePath);
    if (system.empty())
        return;
    // A child process must not inherit the descriptor, since its copy would keep the lock held
    // after the close here. A symbolic link at the lock's path makes the open fail, and the
    // constructor then returns without a lock.
    descriptor_ = open((system + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor_ < 0)
        return;
    // Waits until the present holder lets go; a signal that interrupts the wait only starts it
    // again.
    while (flock(descriptor_, LOCK_EX) != 0)
    {
        if (errno != EINTR)
            break; // a file system without locks: nothing to hold
    }
}

WriteLock::~WriteLock()
{
    if (descriptor_ >= 0)
        close(descriptor_); // releases the lock
}

std::string ReadBytes(const YString& path)
{
    YFileStream file(path, YFileStream::kRead, YFileSizeLimit::kPresetStore);
    std::string bytes;
    // A file of known size comes in one read (one byte more tells its end);
    // one that grows meanwhile goes on in chunks.
    const int64_t known = file.GetKnownSize();
    // With 1000 known bytes the first read asks for 1001 and gets 1000, which ends the loop. If it
    // gets all 1001, the file has grown and reading goes on in chunks of 65536.
    int32_t chunk = known >= 0 && known < YFileSizeLimit::kPresetStore ? int32_t(known) + 1 : kReadChunk;
    for (;;)
    {
        const size_t had = bytes.size();
        bytes.resize(had + size_t(chunk));
        const int32_t got = file.Read(bytes.data() + had, chunk);
        bytes.resize(had + size_t(got > 0 ? got : 0));
        if (got < chunk)
            break;
        chunk = kReadChunk;
    }
    file.Close();
    return bytes;
}

bool Parse(const std::string& bytes, YXMLItem& root)
{
    // The stream takes a 32-bit length, so larger input is refused before the cast could cut it.
    if (bytes.size() > size_t(INT32_MAX))
        return false;
    YMemoryStream stream;
    stream.SetData(const_cast<char*>(bytes.data()), int32_t(bytes.size())); // only read
    return root.Load(stream);
}

// A three-way merge: knownBytes is the common base, the file holds their side and store holds
// ours. The result is empty when nothing was merged.
std::vector<YXMLItem*> MergeChangesOnDisk(const YString& path, YXMLItem& store, const std::string& knownBytes)
{
    if (!YFile::Exists(path))
        return {};
    std::string bytes;
    YXMLItem theirs;
    try
    {
        bytes = ReadBytes(path);
        if (bytes == knownBytes || !Parse(bytes, theirs))
            return {}; // unchanged, or damaged and kept aside: the write replaces it
    }
    catch (const YOutOfMemory&)
    {
        // Caught ahead of YException so that lack of memory is not taken for an unreadable file,
        // which the caller may overwrite.
        throw;
    }
    catch (const YException&)
    {
        return {};
    }
    YXMLItem base;
    if (!knownBytes.empty())
        Parse(knownBytes, base);
    // All three trees are brought to the same form before they are compared.
    YPresetStore::CompressPresets(store);
    YPresetStore::CompressPresets(theirs);
    YPresetStore::CompressPresets(base);
    return YPresetStoreMerge::MergeTheirChanges(store, base, theirs);
}

// The text is completed in memory before the file is opened, so a failed save leaves the file
// alone. The returned bytes can serve as knownBytes in a later merge.
std::string Write(const YString& path, const YXMLItem& store)
{
    YMemoryStream stream;
    store.Save(stream, false, kStoreEncoding);
    std::string bytes(size_t(stream.GetSize()), '\0');
    // Saving leaves the position at the end, where a read would find nothing.
    stream.Seek(0, YStream::kSeekFromStart);
    stream.Read(bytes.data(), int32_t(bytes.size()));
    YFileStream file(path, YFileStream::kWrite | YFileStream::kCreate);
    file.Write(bytes.data(), int32_t(bytes.size()));
    file.Close();
    return bytes;
}

void RemoveAbandonedTemporaries(const YString& storePath) noexcept
{
    std::string folder = YFile::SystemPath(storePath);
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return;
    // "/a/b.xml" gives "/a", while "/b.xml" keeps its slash and gives "/", not an empty path.
    folder.resize(slash == 0 ? 1 : slash);
    YFileReplacement::RemoveAbandoned(folder);
}
} // namespace YPresetStoreFile
