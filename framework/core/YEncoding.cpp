/*
 * Ends a line through WriteText too, so the line feed gets the codec's own encoding.
 */
#include "framework/core/YEncoding.h"

namespace YEncoding
{
void Codec::WriteLine(TextWriteBuffer& buffer, const YString& text) const
{
    WriteText(buffer, text);
    WriteText(buffer, YString("\n"));
}
} // namespace YEncoding
