/*
 * Holds characters back until 255 are pending; callers must finish with Flush, since destroying
 * the writer drops what is still pending.
 */
#include "framework/core/BufferedStringWriter.h"

void BufferedStringWriter::PutChar(YChar c)
{
    buffer_[pending_++] = c;
    if (pending_ >= kCapacity - 1)
        Flush();
}

void BufferedStringWriter::PutString(const YString& text)
{
    for (int i = 0; i < text.Length(); ++i)
        PutChar(text.CharAt(i));
}

void BufferedStringWriter::Flush()
{
    if (pending_ == 0)
        return;
    target_.AppendWide(buffer_, pending_);
    pending_ = 0;
}
