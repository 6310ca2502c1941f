#pragma once

#include "sdk/au/CoreFoundation.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

// The objects behind this layer's Core Foundation references. Every reference
// points at a CFObject (single inheritance keeps the base at the object's
// address), so a CFTypeRef converts back with CFObjectOf.
struct CFObject
{
    explicit CFObject(CFTypeID type) noexcept;
    virtual ~CFObject();
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;

    virtual bool Equals(const CFObject& other) const noexcept = 0;

    const CFTypeID typeID;
    std::atomic<CFIndex> retainCount{1};
    bool immortal = false;
};

// This layer's type identifiers (Core Foundation assigns its own at run time).
enum class CFKind : CFTypeID
{
    String = 1,
    Number,
    Data,
    Array,
    Dictionary,
    URL
};

const CFObject* CFObjectOf(CFTypeRef ref) noexcept;

struct CFStringObject final : CFObject
{
    explicit CFStringObject(std::string utf8);
    bool Equals(const CFObject& other) const noexcept override;
    const std::string text; // UTF-8
};

struct CFNumberObject final : CFObject
{
    CFNumberObject(CFNumberType type, SInt64 integer, Float64 real, bool isReal) noexcept;
    bool Equals(const CFObject& other) const noexcept override;
    const CFNumberType type;
    const SInt64 integer;
    const Float64 real;
    const bool isReal;
};

struct CFDataObject final : CFObject
{
    explicit CFDataObject(std::vector<UInt8> bytes);
    bool Equals(const CFObject& other) const noexcept override;
    const std::vector<UInt8> bytes;
};

// Holds its values retained when made with the CF type callbacks.
struct CFArrayObject final : CFObject
{
    CFArrayObject(std::vector<const void*> values, bool retains);
    ~CFArrayObject() override;
    bool Equals(const CFObject& other) const noexcept override;
    const std::vector<const void*> values;
    const bool retains;
};

struct CFDictionaryObject final : CFObject
{
    CFDictionaryObject(bool retainsKeys, bool retainsValues);
    ~CFDictionaryObject() override;
    bool Equals(const CFObject& other) const noexcept override;
    std::vector<std::pair<const void*, const void*>>::iterator Find(const void* key);
    std::vector<std::pair<const void*, const void*>> entries;
    const bool retainsKeys;
    const bool retainsValues;
};

struct CFURLObject final : CFObject
{
    CFURLObject(std::string path, bool isDirectory);
    bool Equals(const CFObject& other) const noexcept override;
    const std::string path;
    const bool isDirectory;
};
