/*
 * Turns characters into the bytes of an eight-bit code page by searching a reverse map, built from
 * the page's forward table on first need. The low bits of the character pick a bucket, which is
 * kept sorted for the search. Clearing a page's map only makes its next lookup beyond ASCII build
 * it again.
 */
#include "framework/core/YCodePage.h"

#include <array>
#include <utility>

#include "framework/core/YSortedList.h"

namespace
{
template <size_t... Index>
std::array<CodePage, sizeof...(Index)> MakeCodePages(std::index_sequence<Index...>)
{
    // Each element is constructed directly from its table, so CodePage needs no default
    // constructor.
    return {CodePage(kCodePageTables[Index])...};
}
} // namespace

int CodePage::ByteOf(YChar character)
{
    if (character < 0x80)
        return character;
    // The count doubles as the built flag: 0 before, 128 once bytes 0x80 to 0xFF are in. No lock
    // guards the build.
    if (reverseCount_ == 0)
        BuildReverseMap();
    const YArray<ReverseEntry>& bucket = buckets_[character & (kBucketCount - 1)];
    const int32_t index =
        FindSorted(0, bucket.Count() - 1, bucket, character,
                   [](const ReverseEntry& entry, YChar key) { return int(entry.character) - int(key); });
    return index < 0 ? -1 : bucket[index].byte;
}

void CodePage::BuildReverseMap()
{
    try
    {
        for (int byte = 0x80; byte <= 0xFF; ++byte)
        {
            const ReverseEntry entry{table_.characters[byte - 0x80], uint16_t(byte)};
            AddSorted(buckets_[entry.character & (kBucketCount - 1)], entry,
                      [](const ReverseEntry& item, const ReverseEntry& added)
                      { return int(item.character) - int(added.character); });
            ++reverseCount_;
        }
    }
    catch (...)
    {
        ClearReverseMap(); // a half-built map would be taken for a whole one
        throw;
    }
}

void CodePage::ClearReverseMap() noexcept
{
    for (YArray<ReverseEntry>& bucket : buckets_)
        bucket.Clear(true);
    reverseCount_ = 0;
}

CodePage& GetCodePage(int index)
{
    static std::array<CodePage, kCodePageCount> pages = MakeCodePages(std::make_index_sequence<kCodePageCount>());
    // The index is not checked and must lie in 0..kCodePageCount - 1.
    return pages[size_t(index)];
}

void ClearCodePageReverseMap(CodePage& page) noexcept
{
    page.ClearReverseMap();
}
