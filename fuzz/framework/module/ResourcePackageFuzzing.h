#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/module/YResourcePackage.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItemIterator.h"
#include "fuzz/FuzzExpectations.h"

// A package read from arbitrary bytes, from a stream and in place, may only
// fail with the errors its readers document. Every entry it accepts lies
// inside the data block and reads to its end; a package of the shape this
// system writes saves and loads again with the same entries and bytes.

// The documented failures of a package, its index and its entries; several
// carry a name, so they are matched by their fixed beginning.
inline void RethrowUnlessPackageFailure(const YException& e)
{
    static const char* const kBeginnings[] = {
        "Could not read required data from stream.",
        "Invalid position of resource (",
        "Could not find required attribute (",
        "Invalid file contents. ",
        "Text outside of any element.",
        "The XML does not contain any elements.",
        "Elements are nested too deeply.",
        "No codec found for encoding ",
        "Uncompressed data is too large.",
        "Source compressed stream has invalid content.",
    };
    const std::string message = e.GetMessage().ToStdString();
    for (const char* beginning : kBeginnings)
        if (message.rfind(beginning, 0) == 0)
            return;
    throw std::logic_error("unexpected failure: " + message);
}

// The entry's content, at most a cap of inflated bytes.
inline std::string FuzzEntryContent(YResourceEntry& entry)
{
    constexpr size_t kCap = size_t(4) << 20;
    std::string content;
    char piece[4096];
    try
    {
        YStream& stream = OpenPackagedResource(entry);
        for (int32_t got; content.size() < kCap && (got = stream.Read(piece, sizeof piece)) > 0;)
            content.append(piece, size_t(got));
    }
    catch (const YException& e)
    {
        RethrowUnlessPackageFailure(e);
        content += "<damaged>";
    }
    return content;
}

inline void FuzzCheckEntriesInside(YResourcePackage& package)
{
    const uint8_t* begin = package.Data();
    const uint8_t* end = begin + package.DataSize();
    for (YResourceEntry* entry : package.Entries())
    {
        YStream& opened = OpenPackagedResource(*entry);
        auto* bytes = dynamic_cast<YMemoryStream*>(entry->IsCompressed() ? opened.GetSubStream() : &opened);
        FuzzCheck(bytes != nullptr, "an entry does not read from its bytes");
        if (bytes->GetSize() > 0)
            FuzzCheck(bytes->GetCurrentData() >= begin && bytes->GetCurrentData() + bytes->GetSize() <= end,
                      "an entry reaches outside the data block");
        FuzzEntryContent(*entry);
    }
}

// Whether the item's (sorted) attributes hold one name twice.
inline bool HasDuplicateAttributes(const YXMLItem& item)
{
    const YAttributeList& attributes = item.Attributes();
    for (int32_t i = 1; i < attributes.Count(); ++i)
        if (YString::Compare(attributes[i - 1]->name, attributes[i]->name) == 0)
            return true;
    return false;
}

// The round trip holds for indexes of the shape this system writes: a root
// "resources", no element named like a processing instruction ("<?xml
// .../>" without an encoding is read as an element, but written back as an
// instruction that reading skips) and no attribute given twice (duplicates
// change their order with each save and load).
inline bool IsWrittenShape(YResourcePackage& package)
{
    if (!(package.GetName() == "resources") || HasDuplicateAttributes(package))
        return false;
    YXMLItemTreeIterator items;
    items.Init(&package);
    while (YXMLItem* item = items.Next())
        if (item->GetName().CharAt(0) == u'?' || HasDuplicateAttributes(*item))
            return false;
    return true;
}

inline void FuzzResourcePackage(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    for (const bool inPlace : {false, true})
    {
        YMemoryStream stream;
        stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
        YResourcePackage package;
        bool loaded = true;
        try
        {
            if (inPlace)
                LoadResourcePackageInPlace(package, stream);
            else
                LoadResourcePackage(package, stream);
        }
        catch (const YException& e)
        {
            RethrowUnlessPackageFailure(e);
            loaded = false;
        }
        FuzzCheckEntriesInside(package);
        if (!loaded || inPlace || !IsWrittenShape(package))
            continue;

        YMemoryStream saved;
        SaveResourcePackage(package, saved);
        saved.Seek(0, YStream::kSeekFromStart);
        YResourcePackage again;
        LoadResourcePackage(again, saved);
        FuzzCheck(again.Entries().Count() == package.Entries().Count(), "a saved package has other entries");
        for (int32_t i = 0; i < package.Entries().Count(); ++i)
        {
            YResourceEntry& before = *package.Entries()[i];
            YResourceEntry& after = *again.Entries()[i];
            FuzzCheck(before.GetId() == after.GetId(), "a saved entry changes its id");
            FuzzCheck(before.IsCompressed() == after.IsCompressed(), "a saved entry changes its compression");
            FuzzCheck(FuzzEntryContent(before) == FuzzEntryContent(after), "a saved entry changes its bytes");
        }
    }
}
