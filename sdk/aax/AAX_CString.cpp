/*
 * Implements the string's changes, with Set as the point where null becomes empty text and the
 * length limit is applied.
 */
#include "sdk/aax/AAX_CString.h"

void AAX_CString::Set(const char* text)
{
    mText = text != nullptr ? text : "";
    if (mText.size() > kMaxStringLength)
        mText.resize(kMaxStringLength);
}

AAX_CString& AAX_CString::operator=(const AAX_IString& other)
{
    Set(other.Get());
    return *this;
}

AAX_CString& AAX_CString::operator=(const char* text)
{
    Set(text);
    return *this;
}

AAX_CString& AAX_CString::operator=(const AAX_CString& other)
{
    // No cut is needed, since the other text already went through Set.
    mText = other.mText;
    return *this;
}

AAX_CString& AAX_CString::Append(const AAX_CString& other)
{
    return Append(other.Get());
}

AAX_CString& AAX_CString::Append(const char* text)
{
    // The joined text is a temporary, so appending a string to itself works.
    Set((mText + (text != nullptr ? text : "")).c_str());
    return *this;
}

AAX_CString& AAX_CString::Erase(uint32_t position, uint32_t count)
{
    // std::string::erase throws for a position past the end, hence the test; it limits count
    // itself.
    if (position < mText.size())
        mText.erase(position, count);
    return *this;
}
