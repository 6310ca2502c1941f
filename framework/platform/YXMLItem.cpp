#include "framework/platform/YXMLItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/core/YException.h"
#include "framework/core/YMemory.h"
#include "framework/core/YMessage.h"
#include "framework/core/YSort.h"
#include "framework/core/YSortedList.h"
#include "framework/platform/XMLNameCompare.h"
#include "framework/platform/XMLNameTable.h"

static_assert(alignof(YXMLItem) <= YLibraryInternals::kXMLNodeAlignment);
static_assert(alignof(YAttribute) <= YLibraryInternals::kXMLNodeAlignment);

namespace
{
int64_t CompareAttributeName(const YAttribute* attribute, const YString& name)
{
    return CompareXMLNames(attribute->name, name);
}

// CompareAttributeName(attribute, name) == 0, for a check where other names
// are met mostly: those of other lengths or last letters go at once, in
// line (only this one: inlining more here costs the writer beside it).
[[gnu::always_inline]] inline bool HasName(const YAttribute* attribute, const YString& name)
{
    return SameXMLName(attribute->name, name);
}

bool IsNamed(const YXMLItem* item, const YString& name)
{
    return SameXMLName(item->GetName(), name);
}

bool Contains(const YString& text, const YString& part)
{
    return text.FindNoCase(part, 0) >= 0;
}

bool IsInside(const YXMLItem* item, const YXMLItem* ancestor)
{
    for (; item; item = item->GetParent())
        if (item == ancestor)
            return true;
    return false;
}
} // namespace

namespace
{
// Deletes the attributes as a tree taken apart deletes its subitems', their
// nodes counted in one run: a root of settings holds dozens.
void DeleteAttributes(YAttributeList& attributes) noexcept
{
    YLibraryInternals::XMLReleaseRun run;
    for (int32_t i = attributes.Count(); i-- > 0;)
    {
        YAttribute* attribute = attributes.Take(i).release();
        if (!attribute)
            continue;
        run = YLibraryInternals::CountTextRelease(run, attribute->value);
        run = YLibraryInternals::CountTextRelease(run, attribute->name);
        run = YLibraryInternals::CountRelease(run, attribute);
    }
    YLibraryInternals::EndReleaseRun(run);
}
} // namespace

YXMLItem::~YXMLItem()
{
    if (!subitems_.IsEmpty())
        DeleteSubItems();
    if (!attributes_.IsEmpty())
        DeleteAttributes(attributes_);
}

void YXMLItem::DeleteSubItems() noexcept
{
    // Taken apart from the last leaf up, without recursion: a tree may nest
    // deeper than a stack of destructor calls could. The releases are counted
    // here, not in the thread's count: that look-up costs a call per node.
    YLibraryInternals::XMLReleaseRun run;
    YXMLItem* node = this;
    for (;;)
    {
        const int32_t count = node->subitems_.Count();
        if (count > 0)
        {
            YXMLItem* last = node->subitems_[count - 1];
            if (last && !last->subitems_.IsEmpty())
            {
                last->parent_ = node;
                node = last;
                continue;
            }
            if (YXMLItem* leaf = node->subitems_.Take(count - 1).release())
                run = DeleteLeaf(run, leaf);
            continue;
        }
        if (node == this)
            break;
        YXMLItem* parent = node->parent_;
        parent->subitems_.Take(parent->subitems_.Count() - 1).release();
        run = DeleteLeaf(run, node);
        node = parent;
    }
    YLibraryInternals::EndReleaseRun(run);
}

[[gnu::always_inline]] inline YLibraryInternals::XMLReleaseRun
YXMLItem::DeleteLeaf(YLibraryInternals::XMLReleaseRun run, YXMLItem* item) noexcept
{
    using YLibraryInternals::CountRelease;
    using YLibraryInternals::CountTextRelease;
    for (YAttribute* attribute : item->attributes_)
    {
        if (!attribute)
            continue;
        run = CountTextRelease(run, attribute->value);
        run = CountTextRelease(run, attribute->name);
        run = CountRelease(run, attribute);
    }
    run = CountRelease(run, item->attributes_.Items());
    run = CountRelease(run, item->subitems_.Items());
    run = CountTextRelease(run, item->text_);
    run = CountTextRelease(run, item->name_);
    return CountRelease(run, item);
}

int32_t YXMLItem::FindAttributeIndex(const YString& name) const
{
    // The last candidate is checked for equality only.
    return FindSorted(
        0, attributes_.Count() - 1, attributes_, name,
        [](const YAttribute* attribute, const YString& key) { return CompareAttributeName(attribute, key); },
        [](const YAttribute* attribute, const YString& key) { return HasName(attribute, key); });
}

bool YXMLItem::HasAttribute(const YString& name)
{
    const int32_t index = FindAttributeIndex(name);
    cachedAttribute_ = index >= 0 ? attributes_[index] : nullptr;
    return cachedAttribute_ != nullptr;
}

const YString* YXMLItem::FindAttributeValue(const YString& name) const
{
    const int32_t index = FindAttributeIndex(name);
    return index >= 0 ? &attributes_[index]->value : nullptr;
}

void YXMLItem::FindAttributeValuesInOrder(const YString* const* names, int32_t count, const YString** values) const
{
    const int32_t size = attributes_.Count();
    // The first attribute from a place on that does not order before the name.
    auto firstNotBefore = [this, size](int32_t from, const YString& name)
    {
        const auto* items = attributes_.Items();
        return int32_t(std::lower_bound(items + from, items + size, name,
                                        [](const auto& attribute, const YString& key)
                                        { return CompareAttributeName(attribute, key) < 0; }) -
                       items);
    };
    // at: the first attribute that does not order before the name before.
    // held: that attribute is the name before, held once, so that the one
    // after it is known to order after that name.
    int32_t at = 0;
    bool held = false;
    for (int32_t k = 0; k < count; ++k)
    {
        const YString& name = *names[k];
        values[k] = nullptr;
        int64_t order = 1;
        if (held)
        {
            // The attribute after the one held decides first: names mostly
            // follow the attributes one by one.
            if (at + 1 < size)
                order = CompareAttributeName(attributes_[at + 1], name);
            if (order > 0)
            {
                // Between the one held and the next: the name before again,
                // or none.
                if (HasName(attributes_[at], name))
                    values[k] = &attributes_[at]->value;
                else
                {
                    ++at;
                    held = false;
                }
                continue;
            }
            ++at;
        }
        else if (at < size)
            order = CompareAttributeName(attributes_[at], name);
        if (order < 0)
        {
            at = firstNotBefore(at + 1, name);
            order = at < size ? CompareAttributeName(attributes_[at], name) : 1;
        }
        held = false;
        if (order != 0)
            continue;
        // Where the name is held twice, the look-up decides which one.
        const bool repeated = at + 1 < size && HasName(attributes_[at + 1], name);
        values[k] = &attributes_[repeated ? FindAttributeIndex(name) : at]->value;
        held = !repeated;
    }
}

YString YXMLItem::GetAttribute() const
{
    if (!cachedAttribute_)
        YThrowUntranslated(
            "There is no attribute in the cache. Previous call to HasAttribute probably did not succeed.");
    return cachedAttribute_->value;
}

YString YXMLItem::GetAttributeWithDefault(const YString& name, const YString& defaultValue) const
{
    const int32_t index = FindAttributeIndex(name);
    return index >= 0 ? attributes_[index]->value : defaultValue;
}

YString YXMLItem::GetRequiredAttribute(const YString& name) const
{
    const int32_t index = FindAttributeIndex(name);
    if (index < 0)
        YThrowMessage(YExceptionCode::General, "Could not find required attribute ({0}).", name);
    return attributes_[index]->value;
}

void YXMLItem::SetAttribute(const YString& name, const YString& value)
{
    // One halving finds both a name to set and the place of a new one; only
    // a list that holds the name twice asks FindAttributeIndex which one.
    const int32_t count = attributes_.Count();
    const int32_t at = SortedInsertIndex(attributes_, name,
                                         [](const YAttribute* attribute, const YString& key)
                                         { return CompareAttributeName(attribute, key); });
    if (at < count && HasName(attributes_[at], name))
    {
        const bool repeated = at + 1 < count && HasName(attributes_[at + 1], name);
        attributes_[repeated ? FindAttributeIndex(name) : at]->value = value;
    }
    else
        attributes_.InsertAt(at, YMakeUnique<YAttribute>(YAttribute{name, value}));
}

void YXMLItem::SetAttributesInOrder(const YString* const* names, const YString* values, int32_t count)
{
    // Each name's place (the first attribute that does not order before it)
    // is at or after the place of the name before it: one walk finds them
    // all, with what SetAttribute does at each.
    // Once a name is set, the attribute at its place equals it, so the next
    // name, which does not order before it, is that one again or orders
    // after it: an equality check decides.
    int32_t at = 0;
    for (int32_t k = 0; k < count; ++k)
    {
        const YString& name = *names[k];
        const int32_t size = attributes_.Count();
        int64_t order = 1;
        if (k > 0)
        {
            if (HasName(attributes_[at], name))
                order = 0;
            else
                ++at;
        }
        while (order != 0 && at < size && (order = CompareAttributeName(attributes_[at], name)) < 0)
            ++at;
        if (at < size && order == 0)
        {
            const bool repeated = at + 1 < size && HasName(attributes_[at + 1], name);
            attributes_[repeated ? FindAttributeIndex(name) : at]->value = values[k];
        }
        else
            attributes_.InsertAt(at, YMakeUnique<YAttribute>(YAttribute{name, values[k]}));
    }
}

void YXMLItem::AddAttribute(const YString& name, const YString& value)
{
    AddSorted(attributes_, YMakeUnique<YAttribute>(YAttribute{name, value}),
              [](const YAttribute* item, const YAttribute* added) { return CompareXMLNames(item->name, added->name); });
}

void YXMLItem::RemoveAttribute(const YString& name)
{
    const int32_t index = FindAttributeIndex(name);
    if (index < 0)
        return;
    cachedAttribute_ = nullptr;
    attributes_.RemoveAt(index);
    attributes_.Resize();
}

bool YXMLItem::HasSubItem(const YString& name)
{
    cachedSubItem_ = FindSubItem(name);
    return cachedSubItem_ != nullptr;
}

bool YXMLItem::SearchRecursive(const YString& name)
{
    // Depth first in document order, without recursion. Every item searched
    // in vain forgets its cached subitem; on a hit, every item on the path
    // down to it caches the item found.
    struct Level
    {
        YXMLItem* item;
        int32_t next;
    };
    std::vector<Level> path{{this, 0}};
    YXMLItem* found = nullptr;
    while (!path.empty())
    {
        Level& level = path.back();
        if (level.next < level.item->subitems_.Count())
        {
            YXMLItem* subitem = level.item->subitems_[level.next++];
            if (IsNamed(subitem, name))
            {
                found = subitem;
                break;
            }
            path.push_back({subitem, 0});
            continue;
        }
        level.item->cachedSubItem_ = nullptr;
        path.pop_back();
    }
    for (const Level& level : path)
        level.item->cachedSubItem_ = found;
    return found != nullptr;
}

bool YXMLItem::HasSubItemRecursive(const YString& name)
{
    return SearchRecursive(name);
}

YXMLItem* YXMLItem::GetSubItem() const
{
    if (!cachedSubItem_)
        YThrowUntranslated("There is no subitem in the cache. Previous call to HasSubItem probably did not succeed.");
    return cachedSubItem_;
}

YXMLItem* YXMLItem::FindSubItem(const YString& name) const
{
    for (YXMLItem* subitem : subitems_)
        if (IsNamed(subitem, name))
            return subitem;
    return nullptr;
}

YXMLItem* YXMLItem::GetRequiredSubItem(const YString& name) const
{
    YXMLItem* subitem = FindSubItem(name);
    if (!subitem)
        YThrowMessage(YExceptionCode::General, "Could not find required subitem ({0}).", name);
    return subitem;
}

YXMLItem* YXMLItem::AddSubItem(const YString& name)
{
    auto subitem = YMakeUnique<YXMLItem>(name);
    YXMLItem* added = subitem.get();
    added->parent_ = this;
    subitems_.Add(std::move(subitem));
    return added;
}

YXMLItem* YXMLItem::GetOrCreateSubItem(const YString& name)
{
    if (YXMLItem* subitem = FindSubItem(name))
        return subitem;
    return AddSubItem(name);
}

YXMLItem* YXMLItem::FindSubItemWithAttribute(const YString& name, const YString& attributeName, const YString& value)
{
    for (YXMLItem* subitem : subitems_)
        if (IsNamed(subitem, name) && subitem->HasAttribute(attributeName) &&
            YString::Compare(subitem->GetAttribute(), value) == 0)
            return subitem;
    return nullptr;
}

YXMLItem* YXMLItem::GetOrCreateSubItemWithAttribute(const YString& name, const YString& attributeName,
                                                    const YString& value)
{
    if (YXMLItem* subitem = FindSubItemWithAttribute(name, attributeName, value))
        return subitem;
    YXMLItem* subitem = AddSubItem(name);
    subitem->SetAttribute(attributeName, value);
    return subitem;
}

void YXMLItem::RemoveSubItems(const YString& name)
{
    cachedSubItem_ = nullptr;
    for (int32_t i = subitems_.Count() - 1; i >= 0; --i)
        if (IsNamed(subitems_[i], name))
            subitems_.RemoveAt(i);
    subitems_.Resize();
}

void YXMLItem::RemoveAllSubItems()
{
    YLibraryInternals::XMLReleaseBatch batch;
    cachedSubItem_ = nullptr;
    subitems_.Clear();
}

namespace
{
// Calls visit for every item below the root, without recursion (trees nest
// deeper than a stack of calls may).
template <class Visit>
void VisitDescendants(const YXMLItem& root, Visit&& visit)
{
    std::vector<const YXMLItem*> pending{&root};
    while (!pending.empty())
    {
        const YXMLItem* item = pending.back();
        pending.pop_back();
        for (const YXMLItem* subitem : item->SubItems())
        {
            visit(*subitem);
            if (!subitem->SubItems().IsEmpty())
                pending.push_back(subitem);
        }
    }
}
} // namespace

int YXMLItem::CountSubItemsRecursive(const YString& name) const
{
    int count = 0;
    VisitDescendants(*this, [&](const YXMLItem& subitem) { count += IsNamed(&subitem, name) ? 1 : 0; });
    return count;
}

int YXMLItem::CountSubItemsMatching(const YString& name, const YString& attributeA, const YString& textA,
                                    const YString& attributeB, const YString& textB) const
{
    int count = 0;
    VisitDescendants(*this,
                     [&](const YXMLItem& subitem)
                     {
                         if (IsNamed(&subitem, name) &&
                             (Contains(subitem.GetAttributeWithDefault(attributeA, YString()), textA) ||
                              Contains(subitem.GetAttributeWithDefault(attributeB, YString()), textB)))
                             ++count;
                     });
    return count;
}

void YXMLItem::SortSubItemsByAttribute(const YString& attributeName)
{
    SortArray(subitems_,
              [&attributeName](const YXMLItem* a, const YXMLItem* b)
              {
                  return YString::Compare(a->GetAttributeWithDefault(attributeName, YString()),
                                          b->GetAttributeWithDefault(attributeName, YString()));
              });
}

void YXMLItem::Delete()
{
    if (parent_)
    {
        YXMLItem* parent = parent_;
        const int32_t index = parent->subitems_.IndexOf(this);
        if (parent->cachedSubItem_ == this)
            parent->cachedSubItem_ = nullptr;
        if (index >= 0)
        {
            parent->subitems_.RemoveAt(index);
            parent->subitems_.Resize();
            return;
        }
    }
    delete this;
}

void YXMLItem::Clear() noexcept
{
    YLibraryInternals::XMLReleaseBatch batch;
    cachedAttribute_ = nullptr;
    cachedSubItem_ = nullptr;
    attributes_.Clear();
    text_.Clear();
    subitems_.Clear();
}

YXMLItem& YXMLItem::Assign(const YXMLItem& other)
{
    if (&other == this)
        return *this;
    if (IsInside(&other, this))
    {
        // Clearing this item would delete the source: copy it out first.
        YXMLItem copy;
        copy.Assign(other);
        return Assign(copy);
    }
    Clear();
    name_ = other.name_;
    text_ = other.text_;
    AssignAttributeList(attributes_, other.attributes_);
    CopyXMLItemTree(*this, other, parent_);
    return *this;
}

void CopyXMLItemTree(YXMLItem& target, const YXMLItem& source, YXMLItem* parent)
{
    target.parent_ = parent;
    if (source.subitems_.IsEmpty())
        return; // no path to keep
    // Copies in document order, each item before its subitems, without
    // recursion: the source and the copy made so far, one level each.
    struct Level
    {
        YXMLItem* copy;
        const YXMLItem* source;
        int32_t next;
    };
    std::vector<Level> path{{&target, &source, 0}};
    while (!path.empty())
    {
        Level& level = path.back();
        if (level.next >= level.source->subitems_.Count())
        {
            path.pop_back();
            continue;
        }
        const YXMLItem* subitem = level.source->subitems_[level.next++];
        YXMLItem* copy = level.copy->AddSubItem(subitem->name_);
        copy->text_ = subitem->text_;
        CopyConstructAttributeList(copy->attributes_, subitem->attributes_);
        path.push_back({copy, subitem, 0});
    }
}

namespace
{
// Appends the units as bytes; false at a unit that is not plain ASCII.
template <class Unit>
bool PutASCII(char* target, const Unit* units, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const auto unit = uint16_t(YLibraryInternals::WidenedUnit(units[i]));
        if (unit == 0 || unit >= 0x80)
            return false;
        target[i] = char(unit);
    }
    return true;
}
} // namespace

YString XMLNameText(const char* prefix, const YString& suffix)
{
    using namespace YLibraryInternals;
    // Zeroed, so that a short name's bytes are its key as they stand.
    char bytes[kMaxKeptXMLNameLength] = {};
    const int prefixLength = int(std::strlen(prefix));
    const int count = prefixLength + suffix.Length();
    if (count <= kMaxKeptXMLNameLength)
    {
        std::memcpy(bytes, prefix, size_t(prefixLength));
        const bool ascii = suffix.IsBorrowed() ? PutASCII(bytes + prefixLength, suffix.BorrowedBytes(), suffix.Length())
                                               : PutASCII(bytes + prefixLength, suffix.OwnedUnits(), suffix.Length());
#if defined(__SSE2__)
        const char* kept =
            !ascii        ? nullptr
            : count <= 16 ? KeptXMLNameOfKey(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), bytes, count)
                          : KeptXMLNameOfLongName(bytes, count);
#else
        const char* kept = ascii ? KeptXMLName(bytes, count) : nullptr;
#endif
        if (kept)
            return YString::BorrowTextUnchecked(kept);
    }
    YString text(prefix);
    text.Append(suffix);
    return text;
}

YString IntegerAttributeText(int64_t value)
{
    static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return value >= 0 && value <= 9 ? YString(kDigits[value]) : YString::FromInteger(value);
}

void SetAttributeInteger(YXMLItem& item, const YString& name, int32_t value)
{
    item.SetAttribute(name, IntegerAttributeText(value));
}

void SetAttributeInteger64(YXMLItem& item, const YString& name, int64_t value)
{
    item.SetAttribute(name, IntegerAttributeText(value));
}

namespace
{
// The text "%.<digits>g" gives in the C locale (what YString::FromDouble
// prints), without printf's format parsing and locale switch: every state
// save writes hundreds of these.
YString GeneralText(double value, int digits)
{
    char text[40];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, digits);
    *end.ptr = '\0';
    return YString::CopyText(text);
}
} // namespace

namespace
{
// "%.<P>g" of a value, from its shortest text where that text's digits are
// the ones "%.<P>g" prints, P being twelve or seventeen:
// - P = 12 where the shortest text has at most twelve significant digits:
//   the nearest twelve-digit decimal is then the shortest text's decimal
//   (two twelve-digit decimals that both read back as one double are one
//   decimal), so "%g" prints those digits, without its trailing zeros;
// - P = 17 where it has seventeen: every seventeen-digit decimal nearest to
//   a double reads back, so the shortest text (the nearest that reads back)
//   is that decimal.
// Otherwise false, with the shortest text's count of significant digits in
// shortestDigits (1 where the value is far from 1, where exponents of three
// digits could make that text longer than needed and the round trip
// decides). out takes at most 32 characters and a zero.
bool ShortestDigitText(double value, char (&out)[40], int& shortestDigits)
{
    shortestDigits = 1;
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-90 && magnitude <= 1e90) && value != 0.0)
        return false;
    char shortest[32];
    const std::to_chars_result end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    const char* e = std::find(shortest, end.ptr, 'e');
    if (e == end.ptr)
        return false;
    const bool negative = shortest[0] == '-';
    char digits[20];
    int count = 0;
    for (const char* c = shortest + (negative ? 1 : 0); c < e; ++c)
        if (*c >= '0' && *c <= '9')
        {
            if (count == int(sizeof digits))
                return false;
            digits[count++] = *c;
        }
    shortestDigits = count;
    const int precision = count <= 12 ? 12 : 17;
    int exponent = 0;
    if (count == 0 || (count > 12 && count != 17) ||
        std::from_chars(e + 1 + (e[1] == '+'), end.ptr, exponent).ec != std::errc())
        return false;
    if (exponent < -4 || exponent >= precision)
    {
        // Scientific, as the shortest text already is.
        *std::copy(shortest, end.ptr, out) = '\0';
        return true;
    }
    // Fixed: a sign, then at most 25 characters.
    char* o = out;
    if (negative)
        *o++ = '-';
    if (exponent < 0)
    {
        *o++ = '0';
        *o++ = '.';
        for (int z = exponent + 1; z < 0; ++z)
            *o++ = '0';
        o = std::copy(digits, digits + count, o);
    }
    else
    {
        for (int d = 0; d <= exponent; ++d)
            *o++ = d < count ? digits[d] : '0';
        if (count > exponent + 1)
        {
            *o++ = '.';
            o = std::copy(digits + exponent + 1, digits + count, o);
        }
    }
    *o = '\0';
    return true;
}
} // namespace

YString SettingsDoubleText(double value)
{
    // Whole numbers below 10^12 ("%.12g" prints them as their digits) are
    // most of a state's values (zeros, ones, steps): no double is converted,
    // and a single digit is a text that needs no allocation. -0 keeps its sign.
    if (value > -1e12 && value < 1e12 && value == std::trunc(value) && !(value == 0.0 && std::signbit(value)))
        return IntegerAttributeText(int64_t(value));
    // Most other values of a state are short, or need every digit: one
    // shortest text gives them.
    char text[40];
    int shortestDigits = 1;
    if (ShortestDigitText(value, text, shortestDigits))
        return YString::CopyText(text);
    // Twelve significant digits are the traditional form; longer texts only
    // where twelve would not read back as the same double. Lengths below
    // the shortest text's are not tried.
    for (int digits = std::max(12, shortestDigits); digits < 17; ++digits)
    {
        YString text = GeneralText(value, digits);
        if (!std::isfinite(value) || YString::ToDouble(text) == value)
            return text;
    }
    return GeneralText(value, 17);
}

void SetAttributeDouble(YXMLItem& item, const YString& name, double value)
{
    item.SetAttribute(name, SettingsDoubleText(value));
}

void AssignAttributeList(YAttributeList& target, const YAttributeList& source)
{
    target.Clear();
    CopyConstructAttributeList(target, source);
}

void CopyConstructAttributeList(YAttributeList& target, const YAttributeList& source)
{
    for (const YAttribute* attribute : source)
        target.Add(YMakeUnique<YAttribute>(*attribute));
}

void MoveAttributeList(YAttributeList& from, YAttributeList& to)
{
    to.TakeAllFrom(from);
}
