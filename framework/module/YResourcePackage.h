#pragma once

#include <cstdint>

#include "framework/core/YBuffer.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"

// Named resources (images) in one byte sequence behind an XML index:
//   0 (reserved), index length n, data length m (32-bit little-endian),
//   the index (plain or zlib-compressed XML), then m data bytes.
// The index's root holds an element "resources" with one element per
// resource whose name starts with "resource", carrying "id", "offset",
// "size" and optionally "compressed".
//
// Packages are filled during start-up and only read afterwards; they take no
// lock. An entry's streams have a position, so one thread reads an entry at a
// time.

class YResourcePackage;

// One resource: its bytes inside the package's data block, read in place.
class YResourceEntry
{
public:
    YResourceEntry(const YString& id, YXMLItem* element, bool compressed, uint8_t* bytes, int32_t size);
    YResourceEntry(const YResourceEntry&) = delete;
    YResourceEntry& operator=(const YResourceEntry&) = delete;

    const YString& GetId() const noexcept { return id_; }
    // The index element the entry was read from.
    YXMLItem* GetElement() const noexcept { return element_; }
    bool IsCompressed() const noexcept { return compressed_; }

private:
    friend YStream& OpenPackagedResource(YResourceEntry& entry);
    friend void ClosePackagedResource(YResourceEntry& entry) noexcept;
    friend YMemoryStream& GetUncompressedResourceStream(YResourceEntry& entry);
    friend YResourceEntry& GetPackagedResource(YResourcePackage& package, const YString& id);

    YString id_;
    YMemoryStream bytes_; // for reading only: they may lie in read-only memory
    YZLibStream inflater_;
    YXMLItem* element_;
    bool compressed_;
};

// The index document (the package is its root item), the entries in index
// order and the data block, owned or borrowed.
class YResourcePackage : public YXMLItem
{
public:
    YResourcePackage() = default;
    YResourcePackage(const YResourcePackage&) = delete;
    YResourcePackage& operator=(const YResourcePackage&) = delete;
    ~YResourcePackage() { Reset(); }

    // Deletes the entries, empties the index and releases the data block.
    void Reset() noexcept;
    // True when the index has neither subitems nor attributes.
    bool IsEmpty() const noexcept { return SubItems().IsEmpty() && Attributes().IsEmpty(); }

    const YList<YResourceEntry>& Entries() const noexcept { return entries_; }
    const uint8_t* Data() const noexcept { return data_.Bytes(); }
    int32_t DataSize() const noexcept { return data_.Size(); }
    bool IsDataBorrowed() const noexcept { return data_.IsBorrowed(); }

private:
    friend void LoadResourcePackage(YResourcePackage& package, YStream& stream);
    friend void LoadResourcePackageInPlace(YResourcePackage& package, YMemoryStream& stream);

    // Builds one entry per resource element; a resource whose bytes do not lie
    // inside the data block is refused.
    void BuildEntries();
    // Takes a loaded index and data with the entries built from them. Out of
    // memory leaves this package as it was; a damaged entry ends the entries,
    // and the package keeps the ones before it.
    void AdoptLoaded(YResourcePackage& loaded);
    // Replaces index, entries and data by the other package's, leaving it empty.
    void TakeOver(YResourcePackage& other) noexcept;

    YList<YResourceEntry> entries_;
    YBufferBytes data_;
};

// Reads a package from any stream (the data block becomes the package's own).
// Throws "Could not read required data from stream." (code 256) when the
// stream ends early and the XML parser's errors for a bad index; the package
// is then as it was, and so it is after "Out of memory.". Otherwise the
// package holds the new index and data, and a resource that reaches outside
// the data ("Invalid position of resource ({0}) in the package.", code 256)
// or lacks an attribute ends the load with the entries before it.
void LoadResourcePackage(YResourcePackage& package, YStream& stream);
// The same for a memory stream holding the package from its position on,
// whose bytes outlive the package: nothing is copied, the data block borrows.
void LoadResourcePackageInPlace(YResourcePackage& package, YMemoryStream& stream);
// Writes the index as compressed compact XML ("utf-8"), then the data block.
void SaveResourcePackage(YResourcePackage& package, YStream& stream);

// Whether an entry's id equals the id (case and accents ignored).
bool HasPackagedResource(const YResourcePackage& package, const YString& id) noexcept;
// The first entry with the id, its bytes at position 0; throws "Cannot find
// requested resource ({0})." when there is none.
YResourceEntry& GetPackagedResource(YResourcePackage& package, const YString& id);
// A readable stream of the resource's content, decompressed when needed.
YStream& OpenPackagedResource(YResourceEntry& entry);
// Releases the decompressor (and its working memory) an open left with the
// entry; the entry can be opened again.
void ClosePackagedResource(YResourceEntry& entry) noexcept;

// An entry's content open for reading while it lives: a loaded resource
// keeps no decompressor, which would hold tens of kilobytes per entry.
class YOpenedResource
{
public:
    explicit YOpenedResource(YResourceEntry& entry) : entry_(entry), stream_(OpenPackagedResource(entry)) {}
    ~YOpenedResource() { ClosePackagedResource(entry_); }
    YOpenedResource(const YOpenedResource&) = delete;
    YOpenedResource& operator=(const YOpenedResource&) = delete;

    YStream& Stream() const noexcept { return stream_; }

private:
    YResourceEntry& entry_;
    YStream& stream_;
};
// The stored bytes at position 0; refuses a compressed entry.
YMemoryStream& GetUncompressedResourceStream(YResourceEntry& entry);
