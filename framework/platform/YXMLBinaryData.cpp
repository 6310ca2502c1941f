// Binary values stored as the hexadecimal text of an XML item.
#include <algorithm>
#include <cstring>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/platform/YHexaStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"

namespace
{
constexpr int kQuality = 100;

// The hexadecimal digits collected in a memory stream, as text.
YString DigitsOf(YMemoryStream& digits)
{
    const uint8_t zero = 0;
    digits.Write(&zero, 1);
    digits.Seek(0, YStream::kSeekFromStart);
    return YString::CopyText(reinterpret_cast<const char*>(digits.GetCurrentData()));
}

// Hexadecimal digits deflated from whatever write fills the zlib stream.
template <class Fill>
YString CompressedDigits(Fill&& fill)
{
    YMemoryStream digits;
    YHexaStream hexa(&digits);
    YZLibStream zlib;
    zlib.Open(&hexa, true, kQuality);
    fill(zlib);
    zlib.Finish();
    zlib.Close();
    return DigitsOf(digits);
}

// Reads the inflated bytes of a compressed text through a hexadecimal stream.
class CompressedTextReader
{
public:
    explicit CompressedTextReader(const YString& text) : bytes_(text.ToPlainCHARBuffer(false)), hexa_(&source_)
    {
        source_.SetData(const_cast<char*>(bytes_.Data()), bytes_.Size()); // only read
        zlib_.Open(&hexa_, false, kQuality);
    }

    YStream& Inflated() noexcept { return zlib_; }

private:
    YCHARBuffer bytes_;
    YMemoryStream source_;
    YHexaStream hexa_;
    YZLibStream zlib_;
};

// Decodes into the bytes (which hold the caller's buffer); the count delivered.
int32_t DecodeBinary(const YString& text, bool compressed, YMemoryBlock& bytes)
{
    const int32_t length = bytes.Size();
    if (compressed)
    {
        CompressedTextReader reader(text);
        const int32_t got = length > 0 ? reader.Inflated().Read(bytes.Bytes(), length) : 0;
        return std::clamp(got, 0, length);
    }
    // Only the digits that fit; a shorter text leaves the rest as it was.
    YMemoryStream target;
    target.SetData(bytes.Bytes(), length);
    const int64_t digits = std::min<int64_t>(text.Length(), 2 * int64_t(length));
    target.WriteHexText(digits < text.Length() ? text.SubString(0, int(digits)) : text);
    return length;
}
} // namespace

void YXMLItem::SetBinaryData(const void* data, int32_t length, bool compressed)
{
    length = std::max(length, 0);
    if (compressed)
    {
        text_ = CompressedDigits([&](YStream& zlib) { zlib.Write(data, length); });
        return;
    }
    YMemoryStream digits;
    YHexaStream hexa(&digits);
    hexa.Write(data, length);
    text_ = DigitsOf(digits);
}

void YXMLItem::SetBinaryDataFromStream(YStream& stream, bool compressed)
{
    if (!compressed)
    {
        text_ = stream.ReadAllAsHexText(true);
        return;
    }
    stream.Seek(0, YStream::kSeekFromStart);
    text_ = CompressedDigits([&](YStream& zlib) { stream.CopyToStream(zlib); });
}

int32_t YXMLItem::GetBinaryData(void* buffer, int32_t length, bool compressed, int mode) const
{
    length = std::max(length, 0);
    auto* target = static_cast<uint8_t*>(buffer);
    // Decoded aside, so that a strict failure leaves the caller's bytes alone.
    YMemoryBlock bytes;
    bytes.CopyFrom(target, length);
    int32_t count = 0;
    try
    {
        count = DecodeBinary(text_, compressed, bytes);
    }
    catch (const YOutOfMemory&)
    {
        throw; // not a bad text
    }
    catch (const YException&)
    {
        if (mode == kBinaryStrict)
            throw;
        std::fill(target, target + length, uint8_t(0));
        return 0;
    }
    if (count != length && mode == kBinaryStrict)
        YThrowUntranslated("Value doesn't have correct format.");
    std::copy(bytes.Bytes(), bytes.Bytes() + count, target);
    if (mode == kBinaryZeroFill)
        std::fill(target + count, target + length, uint8_t(0));
    return count;
}

void YXMLItem::GetBinaryDataToStream(YStream& stream, bool compressed) const
{
    // Decoded aside first, so that a failure writes nothing.
    YMemoryStream decoded;
    if (compressed)
    {
        CompressedTextReader reader(text_);
        YSizeLimitedStream limited(&reader.Inflated(), YSizeLimitedStream::kMaxInflatedSize);
        limited.CopyToStream(decoded);
    }
    else
        decoded.WriteHexText(text_);
    decoded.Seek(0, YStream::kSeekFromStart);
    const int64_t position = stream.GetPosition();
    stream.Write(decoded.GetCurrentData(), int32_t(decoded.GetSize()));
    stream.Seek(position, YStream::kSeekFromStart);
}
