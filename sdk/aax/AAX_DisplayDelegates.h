/*
 * Defines the interface between real values and their text, with one implementation for two-state
 * values and one for numbers. A parameter clones the delegate it is given and then calls
 * ValueToString to show a value and StringToValue to read one. In both implementations a null
 * output pointer makes the call return false, and text that can't be read leaves the output
 * unchanged.
 */
#pragma once

#include "sdk/aax/AAX_CString.h"

#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

// Display delegates turn a parameter's real value into text and back. Number
// texts never depend on the process locale.
class AAX_IDisplayDelegateBase
{
public:
    // Virtual so that deleting a clone through a base pointer runs the right destructor.
    virtual ~AAX_IDisplayDelegateBase() = default;
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    // Returns a new object that the caller owns; AAX_CParameter keeps it in a unique_ptr.
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    virtual bool ValueToString(T value, AAX_CString* valueString) const = 0;
    // At most maxNumChars characters.
    virtual bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const = 0;
    virtual bool StringToValue(const AAX_CString& valueString, T* value) const = 0;
};

// One text for false, one for true; reading compares ASCII letters without case.
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    // Null texts become empty strings, because a std::string can't be built from null.
    AAX_CBinaryDisplayDelegate(const char* falseString, const char* trueString)
        : mFalse(falseString != nullptr ? falseString : ""), mTrue(trueString != nullptr ? trueString : "")
    {
    }

    AAX_CBinaryDisplayDelegate* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        valueString->Set((value ? mTrue : mFalse).c_str());
        return true;
    }

    // Cuts the full text: "Bypass" with a limit of 3 becomes "Byp". A negative limit means no
    // limit.
    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (!ValueToString(value, valueString))
            return false;
        if (maxNumChars >= 0 && valueString->Length() > uint32_t(maxNumChars))
            valueString->Erase(uint32_t(maxNumChars), valueString->Length());
        return true;
    }

    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;
        // The true text is tested first, so it wins if both texts are the same.
        if (SameText(valueString.StdString(), mTrue))
            *value = T(true);
        else if (SameText(valueString.StdString(), mFalse))
            *value = T(false);
        else
            return false;
        return true;
    }

private:
    // Adding 32 turns 'A' (65) into 'a' (97). Bytes outside A to Z must match exactly, so accented
    // letters are not folded.
    static bool SameText(const std::string& a, const std::string& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
        {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y))
                return false;
        }
        return true;
    }

    std::string mFalse;
    std::string mTrue;
};

// A number with Precision decimals followed by SpaceAfter blanks. When the
// text must be shorter, decimals are dropped first, then characters cut.
template <typename T, uint32_t Precision = 2, uint32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate(*this); }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        valueString->Set(Format(value, int(Precision)).c_str());
        return true;
    }

    // Formats again with one decimal fewer until the text fits. With Precision 2 and no blanks,
    // 123.46 gives "123.5" for a limit of 5, "123" for 4 and, by cutting, "12" for 2. Trailing
    // blanks count towards the limit, and a negative limit means none.
    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        if (valueString == nullptr)
            return false;
        std::string text = Format(value, int(Precision));
        for (int decimals = int(Precision) - 1; maxNumChars >= 0 && text.size() > size_t(maxNumChars) && decimals >= 0;
             --decimals)
            text = Format(value, decimals);
        if (maxNumChars >= 0 && text.size() > size_t(maxNumChars))
            text.resize(size_t(maxNumChars));
        valueString->Set(text.c_str());
        return true;
    }

    // Reads the number at the start and ignores what follows, so " +3.5 dB" gives 3.5 for a
    // floating-point T. Text without a leading number, or with one out of range for the parser,
    // returns false.
    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        if (value == nullptr)
            return false;
        const char* first = valueString.Get();
        const char* last = first + valueString.Length();
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped
        // here.
        while (first != last && *first == ' ')
            ++first;
        if (first != last && *first == '+')
            ++first;
        if constexpr (std::is_floating_point_v<T>)
        {
            double parsed = 0.0;
            const auto [end, error] = std::from_chars(first, last, parsed);
            if (error != std::errc() || end == first)
                return false;
            *value = T(parsed);
        }
        else
        {
            long long parsed = 0;
            const auto [end, error] = std::from_chars(first, last, parsed);
            if (error != std::errc() || end == first)
                return false;
            *value = T(parsed);
        }
        return true;
    }

private:
    // For integer types decimals has no effect, so shortening them comes down to cutting
    // characters.
    static std::string Format(T value, int decimals)
    {
        char buffer[64];
        std::to_chars_result result;
        if constexpr (std::is_floating_point_v<T>)
            result = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, decimals);
        else
            result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        // If the number doesn't fit the buffer, the range is empty and the text consists only of
        // the blanks added below.
        std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
        text.append(SpaceAfter, ' ');
        return text;
    }
};
