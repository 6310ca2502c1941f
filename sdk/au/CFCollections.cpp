/*
 * Implements the array and dictionary calls on top of two object classes that hold raw pointers in
 * vectors. Whether a collection owns its contents is fixed at creation: non-null callbacks make it
 * retain what it stores, release it later and compare by content, while null callbacks make it
 * store and compare bare pointers. The public functions first check the type of the reference, so
 * a null or an object of another kind acts like an empty collection. Dictionaries are searched
 * linearly and keep their entries in insertion order.
 */
#include "sdk/au/CFObjects.h"

// The creation functions below test only whether a callbacks pointer is null and never read the
// contents, so the address of these objects is what matters.
const CFArrayCallBacks kCFTypeArrayCallBacks{0};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0};

namespace
{
// Returns null for a null reference or another kind of object. The reference must otherwise point
// to a live object, because its type field is read.
const CFArrayObject* ArrayOf(CFArrayRef array) noexcept
{
    const CFObject* o = CFObjectOf(array);
    return o != nullptr && o->typeID == CFArrayGetTypeID() ? array : nullptr;
}

// Removes const as well, so the reading and the changing calls can share this one check.
CFDictionaryObject* DictionaryOf(CFDictionaryRef dictionary) noexcept
{
    const CFObject* o = CFObjectOf(dictionary);
    return o != nullptr && o->typeID == CFDictionaryGetTypeID() ? const_cast<CFDictionaryObject*>(dictionary) : nullptr;
}

// Identical pointers match at once. Contents are compared only when the dictionary retains its
// keys, since otherwise a key may be any pointer and not an object at all.
bool SameKey(const void* a, const void* b, bool compareContents) noexcept
{
    return a == b || (compareContents && CFEqual(a, b));
}
} // namespace

// Arrays

CFArrayObject::CFArrayObject(std::vector<const void*> values, bool retains)
    : CFObject(CFTypeID(CFKind::Array)), values(std::move(values)), retains(retains)
{
    // this-> is needed here: the plain name means the parameter, which has just been moved from,
    // and looping over it would retain nothing.
    if (retains)
        for (const void* v : this->values)
            CFRetain(v);
}

CFArrayObject::~CFArrayObject()
{
    if (retains)
        for (const void* v : values)
            CFRelease(v);
}

// The static_cast relies on CFEqual having checked that both objects have the same type. Order
// counts, so the same values in another order are not equal.
bool CFArrayObject::Equals(const CFObject& other) const noexcept
{
    const auto& a = static_cast<const CFArrayObject&>(other);
    if (values.size() != a.values.size())
        return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (!(retains ? CFEqual(values[i], a.values[i]) : values[i] == a.values[i]))
            return false;
    return true;
}

// Copies the pointers, so the caller's array can go away afterwards. A null values pointer is
// accepted only with a count of zero.
CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count, const CFArrayCallBacks* callBacks)
{
    if (count < 0 || (values == nullptr && count > 0))
        return nullptr;
    return new CFArrayObject(std::vector<const void*>(values, values + count), callBacks != nullptr);
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const CFArrayObject* a = ArrayOf(array);
    return a != nullptr ? CFIndex(a->values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const CFArrayObject* a = ArrayOf(array);
    if (a == nullptr || index < 0 || index >= CFIndex(a->values.size()))
        return nullptr;
    return a->values[size_t(index)];
}

// Dictionaries

CFDictionaryObject::CFDictionaryObject(bool retainsKeys, bool retainsValues)
    : CFObject(CFTypeID(CFKind::Dictionary)), retainsKeys(retainsKeys), retainsValues(retainsValues)
{
}

CFDictionaryObject::~CFDictionaryObject()
{
    for (const auto& [key, value] : entries)
    {
        if (retainsKeys)
            CFRelease(key);
        if (retainsValues)
            CFRelease(value);
    }
}

// With equal sizes and no duplicate keys, finding each entry of one dictionary in the other is
// enough, and the insertion order does not matter. The const_cast is there only because Find is
// not const.
bool CFDictionaryObject::Equals(const CFObject& other) const noexcept
{
    auto& d = const_cast<CFDictionaryObject&>(static_cast<const CFDictionaryObject&>(other));
    if (entries.size() != d.entries.size())
        return false;
    for (const auto& [key, value] : entries)
    {
        const auto found = d.Find(key);
        if (found == d.entries.end() || !(retainsValues ? CFEqual(value, found->second) : value == found->second))
            return false;
    }
    return true;
}

std::vector<std::pair<const void*, const void*>>::iterator CFDictionaryObject::Find(const void* key)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (SameKey(it->first, key, retainsKeys))
            return it;
    return entries.end();
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    auto* d = new CFDictionaryObject(keyCallBacks != nullptr, valueCallBacks != nullptr);
    // The capacity is a hint and not a limit. A value outside 1 to 4095 is ignored, so an absurd
    // number reserves no memory.
    if (capacity > 0 && capacity < 4096)
        d->entries.reserve(size_t(capacity));
    return d;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    return d != nullptr ? CFIndex(d->entries.size()) : 0;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dictionary, const void* key)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    return d != nullptr && d->Find(key) != d->entries.end();
}

// A missing key and a stored null both give null here. Use CFDictionaryGetValueIfPresent to tell
// them apart.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    const void* value = nullptr;
    CFDictionaryGetValueIfPresent(dictionary, key, &value);
    return value;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    if (d == nullptr)
        return false;
    const auto found = d->Find(key);
    if (found == d->entries.end())
        return false;
    if (value != nullptr)
        *value = found->second;
    return true;
}

// Both arrays are filled in the same order, so keys[i] belongs to values[i]. Either may be null,
// and each one given needs room for CFDictionaryGetCount entries.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    if (d == nullptr)
        return;
    for (size_t i = 0; i < d->entries.size(); ++i)
    {
        if (keys != nullptr)
            keys[i] = d->entries[i].first;
        if (values != nullptr)
            values[i] = d->entries[i].second;
    }
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    if (d == nullptr)
        return;
    // Retained before the old value is released. If the same object is set again and the
    // dictionary holds its last reference, releasing first would destroy it.
    if (d->retainsValues)
        CFRetain(value);
    const auto found = d->Find(key);
    if (found != d->entries.end())
    {
        if (d->retainsValues)
            CFRelease(found->second);
        // Only the value changes. The key already stored stays, and the caller's equal key is not
        // retained.
        found->second = value;
        return;
    }
    if (d->retainsKeys)
        CFRetain(key);
    d->entries.emplace_back(key, value);
}

// Leaves an existing entry as it is, where CFDictionarySetValue would replace its value.
void CFDictionaryAddValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    if (!CFDictionaryContainsKey(dictionary, key))
        CFDictionarySetValue(dictionary, key, value);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionary, const void* key)
{
    CFDictionaryObject* d = DictionaryOf(dictionary);
    if (d == nullptr)
        return;
    const auto found = d->Find(key);
    if (found == d->entries.end())
        return;
    // Copied out because erase invalidates the iterator. The entry leaves the vector before the
    // releases, so the dictionary never holds a pointer to an object that has been destroyed.
    const auto [oldKey, oldValue] = *found;
    d->entries.erase(found);
    if (d->retainsKeys)
        CFRelease(oldKey);
    if (d->retainsValues)
        CFRelease(oldValue);
}
