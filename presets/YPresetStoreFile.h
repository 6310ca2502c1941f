#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/YString.h"

class YXMLItem;

// The store file as writers share it (the preset managers and the online
// exchange): what tells that it changed, the lock that writers take around
// read-merge-write, its bytes, and the merge and write under that lock.
namespace YPresetStoreFile
{
// What changes whenever the file is replaced or rewritten: length, the
// modification time to the nanosecond, and the file's identity (every save
// renames a new file over the old one). Length -1: no file.
struct Stamp
{
    int64_t length = -1;
    int64_t modifiedNanoseconds = 0;
    uint64_t inode = 0;
    uint64_t device = 0;

    static Stamp Of(const YString& path) noexcept;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// An advisory lock (flock) on "<store>.lock" beside the store, held for its
// lifetime, so that writers in any process take turns. Where the lock file
// cannot be made (a read-only folder) nothing is held: the save then fails
// on its own, or has no one to race.
class WriteLock
{
public:
    explicit WriteLock(const YString& storePath) noexcept;
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int descriptor_ = -1;
};

// The whole file; throws on a file error ("File ... could not be open").
std::string ReadBytes(const YString& path);
// Parses store bytes into the root; false (the root unchanged) when they
// hold no document.
bool Parse(const std::string& bytes, YXMLItem& root);

// The two halves of every write of the store, both under the WriteLock:
// brings into the store in memory what another writer saved since
// knownBytes (the file as this writer last read or wrote it, empty for
// none), with the presets of all three compressed (YPresetStoreMerge); a
// file that is missing, unchanged, unreadable or damaged brings nothing.
// Returns the presets of the store renamed to give way to a twin of the file.
std::vector<YXMLItem*> MergeChangesOnDisk(const YString& path, YXMLItem& store, const std::string& knownBytes);
// Writes the store as UTF-8 XML through a new file renamed over the old
// one; returns the bytes written.
std::string Write(const YString& path, const YXMLItem& store);

// Removes the temporaries of saves killed in the store's folder.
void RemoveAbandonedTemporaries(const YString& storePath) noexcept;
} // namespace YPresetStoreFile
