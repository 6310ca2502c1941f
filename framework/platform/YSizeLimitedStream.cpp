/*
 * Counts the bytes read through the underlying stream and throws once their total is above the
 * limit; exactly the limit still passes.
 */
#include "framework/platform/YSizeLimitedStream.h"

#include "framework/platform/YMLInput.h"

int32_t YSizeLimitedStream::Read(void* bytes, int32_t count)
{
    const int32_t got = underlying_->Read(bytes, count);
    if (got > 0)
        total_ += got;
    if (total_ > limit_)
    {
        exceeded_ = true;
        ThrowMarkupError("Uncompressed data is too large.");
    }
    return got;
}
