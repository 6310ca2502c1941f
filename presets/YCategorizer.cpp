// Category states, item info, item files and the category cache.
#include "presets/YCategorizer.h"

#include "framework/core/YDateTimeText.h"
#include "framework/core/YException.h"
#include "framework/platform/YBlowfishStream.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"

namespace
{
constexpr const char* kCategoryState = "CategoryState";
constexpr const char* kCategoryItemInfo = "CategoryItemInfo";
constexpr const char* kSelected = "1";
constexpr const char* kEncoding = "utf-8";
constexpr int kBestCompression = 100;

// New items get this fixed time, so the time written to the cache does not tell when an item was
// saved.
YDateTime ItemEpoch() noexcept
{
    YDateTime time;
    time.date = YDate{1980, 1, 1};
    return time;
}

// Limits the categories to the 16 masks a state holds: with 20 categories the last four are
// neither stored, loaded nor filtered, and no mask is read past the array.
int32_t CategoryCount(const YCategorizer& categorizer) noexcept
{
    const int32_t count = categorizer.categories.Count();
    return count < YCategoryState::kMaxCategories ? count : YCategoryState::kMaxCategories;
}

// The least of the declared count, the 64 bits of a mask and the number of identifiers. A count of
// 70 with 10 identifiers gives 10, so callers can index identifiers and shift bits without further
// checks.
int32_t ItemCount(const YCategorizer::Category& category) noexcept
{
    int32_t count =
        category.itemCount < YCategorizer::kMaxCategoryItems ? category.itemCount : YCategorizer::kMaxCategoryItems;
    return count < category.identifiers.Count() ? count : category.identifiers.Count();
}

// The index must lie in 0 to 63. The one is widened before the shift, as shifting a plain int
// would fail for the upper items.
uint64_t Bit(int32_t index) noexcept
{
    return uint64_t(1) << index;
}

// Reads through a chain: the limit pulls from the inflater, which pulls from the cipher, which
// pulls from the stream. The limit keeps a small file from inflating without bound. A result
// without elements throws, which lets ReadCategorizedItem try the other formats.
void ReadEnciphered(const YCategorizer& categorizer, YStream& stream, YXMLItem& settings)
{
    YBlowfishStream cipher(&stream, false);
    cipher.SetKeyText(categorizer.key);
    YZLibStream inflater;
    inflater.Open(&cipher, false);
    YSizeLimitedStream limited(&inflater, YSizeLimitedStream::kMaxInflatedSize);
    if (!settings.Load(limited))
        YThrowTranslated("The XML does not contain any elements.");
}

void WriteItemFile(const YCategorizer& categorizer, const YString& path, const YXMLItem& settings)
{
    if (categorizer.key.IsEmpty())
    {
        settings.SaveToFile(path, false, kEncoding);
        return;
    }
    YFileStream file(path, YFileStream::kWrite | YFileStream::kCreate);
    YBlowfishStream cipher(&file, true);
    cipher.SetKeyText(categorizer.key);
    YZLibStream deflater;
    deflater.Open(&cipher, true, kBestCompression);
    settings.Save(deflater, true, kEncoding);
    // The order matters: Finish pushes the compressor's last output into the cipher, FlushBlock
    // then sends the cipher's last block to the file, and only then may the file close. Otherwise
    // the end of the item would be lost.
    deflater.Finish();
    deflater.Close();
    cipher.FlushBlock();
    file.Close();
}
} // namespace

// Names that differ only in blanks lead to the same element, so categories need names that differ
// in more than that.
YString YCategorizer::CategoryElementName(const Category& category)
{
    YString name(category.name);
    name.RemoveSpaces();
    return name;
}

void YCategorizer::SaveCategoryState(const uint64_t* masks, YXMLItem& settings) const
{
    YXMLItem& state = *settings.GetOrCreateSubItem(kCategoryState);
    // Loading tests only whether an attribute is there, so attributes of items no longer selected
    // must go before the current ones are written.
    state.Clear();
    for (int32_t c = 0; c < CategoryCount(*this); ++c)
    {
        const Category& category = *categories[c];
        YXMLItem& element = *state.GetOrCreateSubItem(CategoryElementName(category));
        // A mask of 5 writes the identifiers of items 0 and 2; unselected items get no attribute.
        for (int32_t j = 0; j < ItemCount(category); ++j)
            if (masks[c] & Bit(j))
                element.SetAttribute(category.identifiers[j], kSelected);
    }
}

void YCategorizer::LoadCategoryState(uint64_t* masks, YXMLItem& settings) const
{
    YXMLItem& state = *settings.GetOrCreateSubItem(kCategoryState);
    for (int32_t c = 0; c < CategoryCount(*this); ++c)
    {
        const Category& category = *categories[c];
        YXMLItem& element = *state.GetOrCreateSubItem(CategoryElementName(category));
        uint64_t mask = 0;
        // Presence alone selects an item, whatever the attribute's value. Identifiers in the file
        // that the category does not know are ignored, so the mask holds known items only.
        for (int32_t j = 0; j < ItemCount(category); ++j)
            if (element.HasAttribute(category.identifiers[j]))
                mask |= Bit(j);
        masks[c] = mask;
    }
}

void YCategorizer::ClickCategoryItem(YCategoryState& state, int32_t c, int32_t i) const
{
    if (c < 0 || c >= CategoryCount(*this) || i < 0 || i >= kMaxCategoryItems)
        return;
    // With mask 5, a click on item 2 gives 1 in a multi-choice category and 4 in a single-choice
    // one. A second click there leaves the 4, so a click never empties a single-choice category.
    if (categories[c]->multiChoice)
        state.masks[c] ^= Bit(i);
    else
        state.masks[c] = Bit(i);
}

// Without a folder the name itself serves as the path.
YString YCategorizer::ItemPath(const YString& name) const
{
    return folder.IsEmpty() ? name : YFile::AppendRelativePath(folder, name);
}

// Uses the same comparison as the insertion in SaveCategorizedItem, so a name that counts as equal
// to a known one updates that item and adds no second.
int32_t YCategorizer::FindItem(const YString& name) const noexcept
{
    for (int32_t i = 0; i < items.Count(); ++i)
        if (YString::Compare(items[i]->name, name) == 0)
            return i;
    return -1;
}

void YCategorizer::LoadCategorizedItem(const YString& name, YXMLItem& settings) const
{
    YFileStream file(ItemPath(name), YFileStream::kRead);
    ReadCategorizedItem(file, settings);
}

void YCategorizer::ReadCategorizedItem(YStream& stream, YXMLItem& settings) const
{
    // The first attempt consumes bytes even when it fails, so the second needs this position to
    // start from.
    const int64_t start = stream.GetPosition();
    try
    {
        ReadEnciphered(*this, stream, settings);
        return;
    }
    catch (const YOutOfMemory&)
    {
        // Running out of memory says nothing about the file's format, so it is passed on and does
        // not lead to another reading attempt. This handler has to come before the general one.
        throw;
    }
    catch (const YException&)
    {
        // written without a key, or by an older version: read it as it is
    }
    stream.Seek(start, YStream::kSeekFromStart);
    settings.LoadCompressedOrPlain(stream);
}

void YCategorizer::SaveCategorizedItem(const YString& name, const YCategoryState& state, const YCategoryItemInfo& info,
                                       YXMLItem& settings)
{
    const int32_t known = FindItem(name);
    // Owns a new item until its file is written; if the writing throws, the item is freed and the
    // list stays as it was.
    std::unique_ptr<Item> created;
    Item* item = known >= 0 ? items[known] : nullptr;
    if (!item)
    {
        created = std::make_unique<Item>();
        created->name = name;
        created->time = ItemEpoch();
        item = created.get();
    }
    item->state = state;
    SaveCategoryState(state.masks, settings);
    SaveCategoryItemInfo(info, settings);
    WriteItemFile(*this, ItemPath(name), settings);
    if (created)
    {
        // Finds the first name that is not smaller: between "A" and "C" a new "B" goes in at index
        // 1. This keeps the list in name order without sorting it.
        int32_t at = 0;
        while (at < items.Count() && YString::Compare(items[at]->name, name) < 0)
            ++at;
        items.InsertAt(at, std::move(created));
    }
    SaveCache();
}

// The function is noexcept, so an exception from the file system must be stopped by the guard or
// it would end the process.
void YCategorizer::SaveCache() const noexcept
{
    // A cache nobody reads back: a failed write loses nothing.
    YGuardedVoid("SaveCache",
                 [this]
                 {
                     YXMLItem cache("Cache");
                     cache.SetAttribute("Version", version);
                     for (const Item* item : items)
                     {
                         YXMLItem& element = *cache.AddSubItem("Item");
                         element.SetAttribute("Name", item->name);
                         element.SetAttribute("Time", DateTimeToText(item->time));
                         for (int32_t c = 0; c < CategoryCount(*this); ++c)
                         {
                             // The attributes are numbered by category, C0 for the first, and hold
                             // the whole mask as one number, unlike the item files, which name
                             // each selected item.
                             YString name("C");
                             name.Append(YString::FromInteger(c));
                             element.SetAttribute(name, YString::FromUnsigned(item->state.masks[c]));
                         }
                     }
                     cache.SaveCompressedToFile(ItemPath(kCacheFile), kEncoding);
                 });
}

void YCategorizer::FilterCategorizedItems(const uint64_t* filterMasks)
{
    // Every item starts visible and a category can only hide it, so an item stays visible only if
    // it passes all the categories.
    for (Item* item : items)
        item->visible = true;
    for (int32_t c = 0; c < CategoryCount(*this); ++c)
    {
        const uint64_t filter = filterMasks[c];
        const int32_t mode = categories[c]->filterMode;
        // Mode 0 filters even with an empty filter, and then only items without a selection in
        // this category pass. An empty filter in modes 1 and 2, or an unknown mode, leaves the
        // category out.
        if (mode != 0 && (filter == 0 || (mode != 1 && mode != 2)))
            continue;
        for (Item* item : items)
        {
            const uint64_t mask = item->state.masks[c];
            // With filter 5, an item mask of 7 passes in mode 2, as it holds bits 0 and 2, but
            // fails in modes 0 and 1, which want exactly 5.
            const bool passes = mode == 2 ? (mask & filter) == filter : mask == filter;
            if (!passes)
                item->visible = false;
        }
    }
}

void StoreCategoryItemInfo(YCategoryItemInfo& info, YStoreContext& context)
{
    YXMLItem& element = *context.item;
    const struct
    {
        const char* name;
        YString* field;
    } fields[] = {{"Author", &info.author}, {"WWW", &info.www}, {"EMail", &info.email}, {"Info", &info.info}};
    for (const auto& field : fields)
    {
        // GetAttribute takes no name: it returns the attribute that HasAttribute has just found,
        // so the two calls must stay together. A missing attribute leaves its field untouched.
        if (context.IsStoring())
            element.SetAttribute(field.name, *field.field);
        else if (element.HasAttribute(field.name))
            *field.field = element.GetAttribute();
    }
}

void SaveCategoryItemInfo(const YCategoryItemInfo& info, YXMLItem& settings)
{
    // The shared routine works in both directions and so needs a record it may change; the copy
    // keeps the caller's const.
    YCategoryItemInfo copy(info);
    YStoreContext context{true, settings.GetOrCreateSubItem(kCategoryItemInfo)};
    StoreCategoryItemInfo(copy, context);
}

void LoadCategoryItemInfo(YCategoryItemInfo& info, YXMLItem& settings)
{
    YStoreContext context{false, settings.GetOrCreateSubItem(kCategoryItemInfo)};
    StoreCategoryItemInfo(info, context);
}

// The first field that differs decides, and 0 means that all four are equal. The shown pointer and
// the shared mark play no part.
int64_t CompareCategoryItemInfo(const YCategoryItemInfo& a, const YCategoryItemInfo& b) noexcept
{
    int64_t difference = YString::Compare(a.author, b.author);
    if (difference == 0)
        difference = YString::Compare(a.www, b.www);
    if (difference == 0)
        difference = YString::Compare(a.email, b.email);
    if (difference == 0)
        difference = YString::Compare(a.info, b.info);
    return difference;
}
