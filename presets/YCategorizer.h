#pragma once

#include <cstdint>

#include "framework/core/YDateTime.h"
#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/core/YStringList.h"
#include "framework/platform/YFileIterator.h"

class YStream;
class YXMLItem;
struct YStoreContext;

// Which items of each category apply to a stored item: bit j of mask c set
// means item j of category c. The real number travels with the masks.
struct YCategoryState
{
    static constexpr int32_t kMaxCategories = 16;
    uint64_t masks[kMaxCategories] = {};
    double value = 0.5;
};

// Who made an item. The record shown and edited may be another one (the
// owner's current info), then marked shared.
struct YCategoryItemInfo
{
    YCategoryItemInfo() = default;
    // A copy holds the texts and shows itself.
    YCategoryItemInfo(const YCategoryItemInfo& other)
        : author(other.author), www(other.www), email(other.email), info(other.info)
    {
    }
    YCategoryItemInfo& operator=(const YCategoryItemInfo& other)
    {
        author = other.author;
        www = other.www;
        email = other.email;
        info = other.info;
        return *this;
    }

    YString author;
    YString www;
    YString email;
    YString info;
    YCategoryItemInfo* shown = this;
    bool shared = false;
};

// Tags stored items (the plug-in's active presets) with categories, reads
// and writes their item files (settings with category state and item info,
// enciphered and compressed under a key text, plain XML without one), keeps
// the list of known items in name order with its write-only cache
// "cache.dat", and filters the list by category. GUI thread.
class YCategorizer
{
public:
    static constexpr int32_t kMaxCategoryItems = 64;
    static constexpr const char* kCacheFile = "cache.dat";

    struct Category
    {
        YString name;
        YStringList captions;
        int32_t itemCount = 0;
        YStringList identifiers;
        bool multiChoice = false;
        // 0: an item's mask must equal the filter; 1: the same, only for a
        // non-empty filter; 2: it must hold the filter's bits (non-empty filter).
        int32_t filterMode = 0;
    };

    struct Item
    {
        YString name;
        YCategoryState state;
        YDateTime time;
        bool visible = false;
    };

    YList<Category> categories;
    YList<Item> items; // in name order
    YString unused;
    YFileTypeList fileTypes;
    YString folder;
    YString key;
    YString version;

    // The element name of a category in "CategoryState": its name without
    // blanks and control characters.
    static YString CategoryElementName(const Category& category);

    void SaveCategoryState(const uint64_t* masks, YXMLItem& settings) const;
    // Reads the masks of the categories; missing elements are created empty.
    void LoadCategoryState(uint64_t* masks, YXMLItem& settings) const;
    // What a click on item i of category c does: a multi-choice category
    // toggles its bit, a single-choice one keeps exactly that bit.
    void ClickCategoryItem(YCategoryState& state, int32_t c, int32_t i) const;

    // Reads the item file (deciphered and inflated, else compressed, else
    // plain XML) into the element; throws what the plain reading throws.
    void LoadCategorizedItem(const YString& name, YXMLItem& settings) const;
    // The same from a stream that can seek back to where it stands.
    void ReadCategorizedItem(YStream& stream, YXMLItem& settings) const;
    // Records the item's state, stores state and info into the settings and
    // writes them as the item file (replaced only when complete), then the
    // cache. A failed write throws; a new item then stays out of the list,
    // a known one keeps the copied state, and the cache is not written.
    void SaveCategorizedItem(const YString& name, const YCategoryState& state, const YCategoryItemInfo& info,
                             YXMLItem& settings);
    // Writes "cache.dat"; never throws.
    void SaveCache() const noexcept;
    // Sets each item's visible flag by the filter masks.
    void FilterCategorizedItems(const uint64_t* filterMasks);

    // The item of that name, or -1.
    int32_t FindItem(const YString& name) const noexcept;
    YString ItemPath(const YString& name) const;
};

// "Author", "WWW", "EMail" and "Info": storing writes all four, loading
// replaces the ones present.
void StoreCategoryItemInfo(YCategoryItemInfo& info, YStoreContext& context);
void SaveCategoryItemInfo(const YCategoryItemInfo& info, YXMLItem& settings);
void LoadCategoryItemInfo(YCategoryItemInfo& info, YXMLItem& settings);
// Author, web address, e-mail and info in turn, ignoring case and accents.
int64_t CompareCategoryItemInfo(const YCategoryItemInfo& a, const YCategoryItemInfo& b) noexcept;
