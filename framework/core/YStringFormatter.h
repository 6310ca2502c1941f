#pragma once

#include <cstdint>

#include "framework/core/YRefCountedObject.h"
#include "framework/core/YString.h"

struct YStringFormatterData
{
    static constexpr int kSlotCount = 32;
    struct Slot
    {
        int32_t position = -1;
        uint8_t flags = 0;
        int8_t width = 0;
        YChar fill = u' ';
        int8_t decimals = 4;
        int8_t order = 0;
    };

    int32_t references = 1;
    Slot slots[kSlotCount];
    YString result;
    int32_t slotCount = 0;
    int32_t current = 0;
};

// Fills the numbered "{n}" placeholders of a format with arguments given in
// number order ({0} first). The format is parsed once, when the formatter is
// made; options: 'x' hexadecimal, '+' explicit sign, '.n' decimals, '0n' and
// ' n' fill and width. Copies share their data; one thread at a time.
class YStringFormatter : public YRefCountedObject<YStringFormatterData>
{
public:
    explicit YStringFormatter(const YString& format);

    YStringFormatter& ArgText(const char* text);
    YStringFormatter& ArgString(const YString& text);
    YStringFormatter& ArgInteger(int64_t value);
    YStringFormatter& ArgUnsigned(uint64_t value);
    YStringFormatter& ArgDouble(double value);
    YString GetText() const { return data_->result; }

private:
    void Parse(const YString& format);
    YStringFormatter& InsertArgument(const YString& text);
    void NextArgument(int insertedLength);
    const YStringFormatterData::Slot* CurrentSlot() const;
};
