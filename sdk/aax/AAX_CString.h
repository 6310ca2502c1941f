/*
 * Defines a string interface and an implementation that stores its text in a std::string. Text
 * from outside enters through Set, which the converting constructors and assignments share, so
 * null handling and the length limit are the same everywhere.
 */
#pragma once

#include "sdk/aax/AAX_Errors.h"

#include <cstdint>
#include <string>

// The text interface that AAX passes across (8-bit text, as plug-ins hand it
// to the host) and its string class.
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;
    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set(const char* text) = 0;
    virtual AAX_IString& operator=(const AAX_IString& other) = 0;
    virtual AAX_IString& operator=(const char* text) = 0;

protected:
    // Needed because declaring the copy constructor suppresses the implicit default one;
    // protected, so only derived classes can use it.
    AAX_IString() = default;
    AAX_IString(const AAX_IString&) = default;
};

class AAX_CString : public AAX_IString
{
public:
    // Texts longer than this are cut.
    static constexpr uint32_t kMaxStringLength = 1024;

    AAX_CString() = default;
    AAX_CString(const char* text) { Set(text); }
    // Passing c_str() means that the text ends at the first zero byte.
    AAX_CString(const std::string& text) { Set(text.c_str()); }
    AAX_CString(const AAX_CString& other) = default;
    AAX_CString(const AAX_IString& other) { Set(other.Get()); }

    // Counts bytes, so a multi-byte character counts more than once.
    uint32_t Length() const override { return uint32_t(mText.size()); }
    uint32_t MaxLength() const override { return kMaxStringLength; }
    // The pointer is valid only until the text changes or the string is destroyed.
    const char* Get() const override { return mText.c_str(); }
    void Set(const char* text) override;
    AAX_CString& operator=(const AAX_IString& other) override;
    AAX_CString& operator=(const char* text) override;
    // Written out because a generated copy assignment would assign the base through its pure
    // virtual operator=.
    AAX_CString& operator=(const AAX_CString& other);

    const std::string& StdString() const noexcept { return mText; }
    bool Empty() const noexcept { return mText.empty(); }
    void Clear() noexcept { mText.clear(); }
    AAX_CString& Append(const AAX_CString& other);
    AAX_CString& Append(const char* text);
    // Removes count characters from position on.
    AAX_CString& Erase(uint32_t position, uint32_t count);
    bool operator==(const AAX_CString& other) const noexcept { return mText == other.mText; }
    // Null equals nothing, not even an empty string.
    bool operator==(const char* text) const noexcept { return text != nullptr && mText == text; }

private:
    std::string mText;
};
