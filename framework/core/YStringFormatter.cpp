/*
 * Turns a format into its literal text plus a table of insertion points, then inserts the
 * arguments into that text as they arrive. Parsing runs once, in the constructor, and notes in a
 * slot where each numbered placeholder stood. An Arg call converts its value by the options of the
 * current slot, inserts it and shifts the slots still to be filled, so the text can be read after
 * any call. Arguments must come in number order, because a running counter is all that ties them
 * to slots.
 */
#include "framework/core/YStringFormatter.h"

#include "framework/core/BufferedStringWriter.h"
#include "framework/core/YMemory.h"
#include "framework/core/YPlaceholder.h"

YStringFormatter::YStringFormatter(const YString& format) : YRefCountedObject(YMakeUnique<YStringFormatterData>())
{
    Parse(format);
}

void YStringFormatter::Parse(const YString& format)
{
    YStringFormatterData& data = *data_;
    BufferedStringWriter writer(data.result);
    int i = 0;
    for (;;)
    {
        const YChar c = format.CharAt(i);
        if (c == 0)
            break;
        const YChar next = format.CharAt(i + 1);
        if (c == u'{' && next == u'{')
        {
            writer.PutChar(u'{');
            i += 2;
        }
        else if (c == u'{')
        {
            YPlaceholderSpec spec;
            i = ParsePlaceholder(format, i, spec);
            // ParsePlaceholder has already moved i on, so skipping the placeholder cannot loop.
            if (spec.number < 0 || spec.number >= YStringFormatterData::kSlotCount)
                continue; // no slot for it: its argument has no place
            if (data.slotCount < spec.number + 1)
                data.slotCount = spec.number + 1;
            YStringFormatterData::Slot& slot = data.slots[spec.number];
            // A number used twice keeps only its last position.
            slot.position = writer.Position();
            // Adjacent placeholders share a position, so order records which came first. In
            // "{1}{0}" both stand at 0, slot 1 with order 0 and slot 0 with order 1. Unseen slots
            // hold -1 and never match.
            for (int j = 0; j < data.slotCount; ++j)
                if (j != spec.number && data.slots[j].position == slot.position)
                    ++slot.order;
            slot.flags = spec.flags;
            slot.width = spec.width;
            slot.fill = spec.fill;
            slot.decimals = spec.decimals;
        }
        else if (c == u'}')
        {
            // The character after a '}' is taken literally ("}}" gives '}'); a
            // final '}' is kept and ends the format.
            if (next == 0)
            {
                writer.PutChar(u'}');
                break;
            }
            writer.PutChar(next);
            i += 2;
        }
        else
        {
            writer.PutChar(c);
            ++i;
        }
    }
    writer.Flush();
}

const YStringFormatterData::Slot* YStringFormatter::CurrentSlot() const
{
    // Null once every slot is used up; surplus arguments are then ignored.
    const int k = data_->current;
    if (k < 0 || k >= data_->slotCount)
        return nullptr;
    return &data_->slots[k];
}

YStringFormatter& YStringFormatter::InsertArgument(const YString& text)
{
    const YStringFormatterData::Slot* slot = CurrentSlot();
    if (!slot)
        return *this;
    // In "{0} {2}" slot 1 has no position: the second argument is dropped but still counted, so
    // that the third reaches {2}.
    if (slot->position < 0)
    {
        ++data_->current; // the format has no such placeholder
        return *this;
    }
    data_->result.Insert(slot->position, text);
    NextArgument(text.Length());
    return *this;
}

void YStringFormatter::NextArgument(int insertedLength)
{
    YStringFormatterData& data = *data_;
    const int k = data.current;
    const YStringFormatterData::Slot& inserted = data.slots[k];
    // Earlier slots are already filled, so only later ones move. At an equal position the order
    // decides: in "{1}{0}" slot 1 stays at 0 and its text lands before that of slot 0.
    for (int j = k + 1; j < data.slotCount; ++j)
    {
        YStringFormatterData::Slot& slot = data.slots[j];
        if (slot.position > inserted.position || (slot.position == inserted.position && slot.order > inserted.order))
            slot.position += insertedLength;
    }
    data.current = k + 1;
}

YStringFormatter& YStringFormatter::ArgText(const char* text)
{
    return InsertArgument(YString(text));
}

YStringFormatter& YStringFormatter::ArgString(const YString& text)
{
    return InsertArgument(text);
}

YStringFormatter& YStringFormatter::ArgInteger(int64_t value)
{
    const YStringFormatterData::Slot* slot = CurrentSlot();
    if (!slot)
        return *this;
    const bool hexadecimal = slot->flags & YPlaceholderSpec::kHexadecimal;
    YString text = YString::FromInteger(value, hexadecimal ? 16 : 10, slot->width, slot->fill);
    // The plus is added after padding and so comes on top of the width: 42 with width 5 and fill
    // '0' gives "+00042". Zero gets no sign.
    if ((slot->flags & YPlaceholderSpec::kSign) && value > 0)
        text.Insert(0, "+");
    return InsertArgument(text);
}

YStringFormatter& YStringFormatter::ArgUnsigned(uint64_t value)
{
    const YStringFormatterData::Slot* slot = CurrentSlot();
    if (!slot)
        return *this;
    const bool hexadecimal = slot->flags & YPlaceholderSpec::kHexadecimal;
    YString text = YString::FromUnsigned(value, hexadecimal ? 16 : 10, slot->width, slot->fill);
    if ((slot->flags & YPlaceholderSpec::kSign) && value != 0)
        text.Insert(0, "+");
    return InsertArgument(text);
}

YStringFormatter& YStringFormatter::ArgDouble(double value)
{
    const YStringFormatterData::Slot* slot = CurrentSlot();
    if (!slot)
        return *this;
    // Width and fill are not applied to doubles.
    YString text = YString::FromDouble(value, slot->decimals);
    if ((slot->flags & YPlaceholderSpec::kSign) && value > 1e-20)
        text.Insert(0, "+");
    return InsertArgument(text);
}
