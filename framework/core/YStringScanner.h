#pragma once

#include <cstdint>

#include "framework/core/YRefCountedObject.h"
#include "framework/core/YString.h"

struct YStringScannerData
{
    static constexpr int kTokenCount = 32;
    struct Token
    {
        YString text;
        uint8_t flags = 0;
    };

    int32_t references = 1;
    Token tokens[kTokenCount];
    YString source;
    int32_t placeholderCount = 0;
    int32_t highestNumber = 0; // largest placeholder number + 1
    int32_t next = 0;
};

// The inverse of YStringFormatter: matches a text against a pattern with
// numbered placeholders and hands the captured tokens out as numbers, token 0
// first. A mismatch only limits the tokens that can be read; callers compare
// GetCount() with the number of reads they made.
class YStringScanner : public YRefCountedObject<YStringScannerData>
{
public:
    YStringScanner(const YString& pattern, const YString& text);

    YStringScanner& ReadInteger64(int64_t& value);
    YStringScanner& ReadInteger(int32_t& value);
    YStringScanner& ReadShort(int16_t& value);
    YStringScanner& ReadByte(uint8_t& value);
    YStringScanner& ReadDouble(double& value);
    YStringScanner& ReadFloat(float& value);
    int32_t GetCount() const noexcept { return data_->placeholderCount; }

private:
    void Match(const YString& pattern, const YString& text);
    // Converts the next token; false when none is left.
    bool NextInteger(int64_t& value, bool& hadDigits);
};
