/*
 * Turns a loaded XML index and its data block into entries that read straight from that block, and
 * finds them by id. A load fills a separate package first; AdoptLoaded builds the entries there,
 * then moves index, entries and data over together. Opening an entry rewinds its one stream and,
 * if it is compressed, routes it through the entry's inflater until the entry is closed.
 */
#include "framework/module/YResourcePackage.h"

#include "framework/core/YMemory.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YXMLItemIterator.h"

namespace
{
// Ten digits are enough for 2147483647, the largest 32-bit size, and keep the parsed value far
// inside 64 bits.
constexpr int kMaxExtentDigits = 10;
constexpr int kInflateQuality = 100;

// A decimal offset or size within the data block, or -1 when the text is not one.
int64_t ParseExtent(const YString& text, int32_t dataSize) noexcept
{
    if (text.IsEmpty() || text.Length() > kMaxExtentDigits || !text.IsDigits())
        return -1;
    const int64_t value = YString::ToInteger(text);
    return value <= dataSize ? value : -1;
}

[[noreturn]] void ThrowInvalidPosition(const YString& id)
{
    YThrowMessage(YExceptionCode::StreamData, "Invalid position of resource ({0}) in the package.", id);
}
} // namespace

YResourceEntry::YResourceEntry(const YString& id, YXMLItem* element, bool compressed, uint8_t* bytes, int32_t size)
    : id_(id), element_(element), compressed_(compressed)
{
    bytes_.SetData(bytes, size);
}

void YResourcePackage::Reset() noexcept
{
    // Entries go first, since they point at index elements and data bytes that the next two
    // statements give up.
    entries_.Clear();
    Clear();
    data_ = YBufferBytes();
}

void YResourcePackage::TakeOver(YResourcePackage& other) noexcept
{
    Reset();
    TakeOverContent(other);
    entries_ = std::move(other.entries_);
    data_ = std::move(other.data_);
    other.Reset();
}

void YResourcePackage::AdoptLoaded(YResourcePackage& loaded)
{
    try
    {
        loaded.BuildEntries();
    }
    catch (const YOutOfMemory&)
    {
        // Rethrown without the takeover, so the package keeps its old content.
        throw;
    }
    catch (const YException&)
    {
        // If the third resource is damaged, the package still receives the first two, and the
        // caller gets the exception as well.
        TakeOver(loaded);
        throw;
    }
    TakeOver(loaded);
}

void YResourcePackage::BuildEntries()
{
    YXMLItemIterator resources(GetOrCreateSubItem("resources"), "resource");
    while (YXMLItem* element = resources.NextWithPrefix())
    {
        const YString id = element->GetRequiredAttribute("id");
        const bool compressed = YString::ToInteger(element->GetAttributeWithDefault("compressed", "0")) != 0;
        const int64_t offset = ParseExtent(element->GetRequiredAttribute("offset"), data_.Size());
        const int64_t size = ParseExtent(element->GetRequiredAttribute("size"), data_.Size());
        // Checks the end as well as each part: with 100 data bytes, offset 60 and size 50 both
        // pass ParseExtent, but their end at 110 does not fit. The sum is 64-bit and cannot
        // overflow.
        if (offset < 0 || size < 0 || offset + size > data_.Size())
            ThrowInvalidPosition(id);
        entries_.Add(YMakeUnique<YResourceEntry>(id, element, compressed, data_.Bytes() + offset, int32_t(size)));
    }
}

bool HasPackagedResource(const YResourcePackage& package, const YString& id) noexcept
{
    for (const YResourceEntry* entry : package.Entries())
        if (entry->GetId().Equals(id))
            return true;
    return false;
}

YResourceEntry& GetPackagedResource(YResourcePackage& package, const YString& id)
{
    for (YResourceEntry* entry : package.Entries())
    {
        if (entry->GetId().Equals(id))
        {
            entry->bytes_.Seek(0, YStream::kSeekFromStart);
            return *entry;
        }
    }
    YThrowMessage(YExceptionCode::General, "Cannot find requested resource ({0}).", id);
}

YStream& OpenPackagedResource(YResourceEntry& entry)
{
    entry.bytes_.Seek(0, YStream::kSeekFromStart);
    if (!entry.compressed_)
        return entry.bytes_;
    entry.inflater_.Open(&entry.bytes_, false, kInflateQuality);
    return entry.inflater_;
}

void ClosePackagedResource(YResourceEntry& entry) noexcept
{
    entry.inflater_.Close(); // an inflating stream closes without throwing
}

YMemoryStream& GetUncompressedResourceStream(YResourceEntry& entry)
{
    entry.bytes_.Seek(0, YStream::kSeekFromStart);
    if (entry.compressed_)
        YThrowUntranslated("Attempt to attach compressed resource using memory-stream.");
    return entry.bytes_;
}
