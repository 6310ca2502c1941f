#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/core/YBuffer.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// Binary values of XML items read back from texts a file may hold: plain and
// deflated hexadecimal, into a buffer in every mode, into a stream, and the
// chain a compressed preset goes through (text, bytes, compressed or plain
// XML).
//
// Input: a flags byte, two bytes of buffer length, two bytes of edit position,
// an edit character, then the payload. The flags choose the compression (bit
// 0), where the text comes from (bits 1-2: the payload as a Latin-1 or, with
// bit 6, UTF-8 text; the payload written with SetBinaryData,
// SetBinaryDataFromStream, or SetBinaryData in lower case) and how a written
// text is damaged before it is read (bits 3-4: not at all, one character
// replaced, the text cut, one character inserted).

inline void RethrowUnlessBinaryFailure(const YException& e)
{
    RethrowUnlessExpected(e, {"Invalid character to be converted to a number.",
                              "Source compressed stream has invalid content.", "Value doesn't have correct format.",
                              "Invalid file contents. Uncompressed data is too large."});
}

struct FuzzBinaryText
{
    YString text;
    bool pristine = false; // written from the payload and left as it was
};

inline YString FuzzTextFromBytes(const uint8_t* bytes, size_t count, bool utf8)
{
    if (utf8)
        return YString::FromUTF8(YCHARBuffer::Borrowing(reinterpret_cast<const char*>(bytes), int32_t(count)));
    std::vector<YChar> units(bytes, bytes + count);
    return YString::FromWide(units.data(), int(units.size()));
}

inline FuzzBinaryText FuzzMakeBinaryText(uint8_t flags, bool compressed, int edit, int position, YChar character,
                                         const std::vector<uint8_t>& payload)
{
    FuzzBinaryText made;
    const int source = (flags >> 1) & 3;
    if (source == 0)
    {
        made.text = FuzzTextFromBytes(payload.data(), payload.size(), (flags & 0x40) != 0);
        return made;
    }
    YXMLItem writer("value");
    if (source == 2)
    {
        YMemoryStream stream;
        stream.Write(payload.data(), int32_t(payload.size()));
        writer.SetBinaryDataFromStream(stream, compressed);
        // Both ways of writing give the same text.
        YXMLItem direct("value");
        direct.SetBinaryData(payload.data(), int32_t(payload.size()), compressed);
        FuzzCheck(direct.GetText() == writer.GetText(), "stream and block write different texts");
    }
    else
        writer.SetBinaryData(payload.data(), int32_t(payload.size()), compressed);
    made.text = source == 3 ? writer.GetText().ToLowerASCII() : writer.GetText();
    made.pristine = edit == 0;
    if (made.text.IsEmpty() || edit == 0)
        return made;
    position %= made.text.Length();
    if (edit == 1)
    {
        made.text.Delete(position, 1);
        made.text.InsertChar(position, character);
    }
    else if (edit == 2)
        made.text = made.text.SubString(0, position);
    else
        made.text.InsertChar(position, character);
    return made;
}

// Reads the text into a buffer in each mode and checks what the modes promise
// and that they agree; returns the lenient count and bytes.
inline int32_t FuzzReadBinaryModes(const YXMLItem& item, bool compressed, int32_t length,
                                   std::vector<uint8_t>& lenientBytes)
{
    constexpr uint8_t kUntouched = 0xA5;
    std::vector<uint8_t> strict(size_t(length), kUntouched);
    bool strictRead = false;
    try
    {
        FuzzCheck(item.GetBinaryData(strict.data(), length, compressed, YXMLItem::kBinaryStrict) == length,
                  "strict mode delivered a short count");
        strictRead = true;
    }
    catch (const YException& e)
    {
        RethrowUnlessBinaryFailure(e);
        FuzzCheck(std::all_of(strict.begin(), strict.end(), [](uint8_t b) { return b == kUntouched; }),
                  "a failed strict read changed the buffer");
    }

    lenientBytes.assign(size_t(length), kUntouched);
    const int32_t count = item.GetBinaryData(lenientBytes.data(), length, compressed, YXMLItem::kBinaryLenient);
    FuzzCheck(count >= 0 && count <= length, "lenient count out of range");
    if (strictRead)
        FuzzCheck(count == length && lenientBytes == strict, "strict and lenient reads differ");

    std::vector<uint8_t> zeroFill(size_t(length), kUntouched);
    const int32_t filled = item.GetBinaryData(zeroFill.data(), length, compressed, YXMLItem::kBinaryZeroFill);
    FuzzCheck(filled == count, "zero-fill and lenient counts differ");
    FuzzCheck(std::equal(zeroFill.begin(), zeroFill.begin() + count, lenientBytes.begin()),
              "zero-fill and lenient bytes differ");
    FuzzCheck(std::all_of(zeroFill.begin() + count, zeroFill.end(), [](uint8_t b) { return b == 0; }),
              "zero fill left bytes after the count");
    return count;
}

// Decodes the text into a stream that already holds bytes, at its end; on
// success returns true with the decoded bytes.
inline bool FuzzReadBinaryStream(const YXMLItem& item, bool compressed, std::vector<uint8_t>& decoded)
{
    static const uint8_t kBefore[] = {'a', 'b', 'c'};
    constexpr int64_t kStart = int64_t(sizeof kBefore);
    YMemoryStream target;
    target.Write(kBefore, int32_t(kStart));
    try
    {
        item.GetBinaryDataToStream(target, compressed);
    }
    catch (const YException& e)
    {
        RethrowUnlessBinaryFailure(e);
        FuzzCheck(target.GetSize() == kStart && target.GetPosition() == kStart,
                  "a failed stream read wrote to the stream");
        return false;
    }
    FuzzCheck(target.GetPosition() == kStart, "the stream is not back where it was");
    decoded.assign(target.GetCurrentData(), target.GetCurrentData() + (target.GetSize() - kStart));
    target.Seek(0, YStream::kSeekFromStart);
    FuzzCheck(std::memcmp(target.GetCurrentData(), kBefore, sizeof kBefore) == 0, "the stream lost its bytes");
    return true;
}

// What a compressed preset does with the decoded bytes: compressed or plain
// XML, which may only fail as XML does.
inline void FuzzLoadDecodedXML(const std::vector<uint8_t>& decoded)
{
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(decoded.data()), int32_t(decoded.size())); // only read
    YXMLItem document;
    try
    {
        document.LoadCompressedOrPlain(stream);
    }
    catch (const YException& e)
    {
        RethrowUnlessXMLFailure(e);
    }
}

inline void FuzzXMLBinaryData(const uint8_t* data, size_t size)
{
    if (size < 6 || size > (size_t(64) << 10))
        return;
    const uint8_t flags = data[0];
    const bool compressed = (flags & 1) != 0;
    const int32_t length = int32_t((data[1] | data[2] << 8) % 8192);
    const int position = data[3] | data[4] << 8;
    const int edit = (flags >> 3) & 3;
    const std::vector<uint8_t> payload(data + 6, data + size);
    const FuzzBinaryText made = FuzzMakeBinaryText(flags, compressed, edit, position, YChar(data[5]), payload);

    YXMLItem item("value");
    item.SetText(made.text);
    std::vector<uint8_t> lenient;
    const int32_t count = FuzzReadBinaryModes(item, compressed, length, lenient);
    if (made.pristine)
    {
        const size_t expected = compressed ? std::min(payload.size(), size_t(length)) : size_t(length);
        const size_t common = std::min(payload.size(), size_t(length));
        FuzzCheck(size_t(count) == expected, "a written value reads back a different count");
        FuzzCheck(std::equal(payload.begin(), payload.begin() + common, lenient.begin()),
                  "a written value reads back different bytes");
    }

    std::vector<uint8_t> decoded;
    if (!FuzzReadBinaryStream(item, compressed, decoded))
    {
        FuzzCheck(!made.pristine, "a written value does not decode");
        return;
    }
    if (made.pristine)
        FuzzCheck(decoded == payload, "a written value decodes to other bytes");
    // A buffer read agrees with the whole decoded value.
    const size_t common = std::min(decoded.size(), size_t(length));
    FuzzCheck(std::equal(decoded.begin(), decoded.begin() + common, lenient.begin()), "buffer and stream reads differ");
    if (compressed)
        FuzzCheck(size_t(count) == common, "buffer and stream reads differ in length");

    // The decoded bytes written again (in the other form too) read back the same.
    YMemoryStream again;
    again.Write(decoded.data(), int32_t(decoded.size()));
    YXMLItem rewritten("value");
    rewritten.SetBinaryDataFromStream(again, !compressed);
    std::vector<uint8_t> redecoded;
    FuzzCheck(FuzzReadBinaryStream(rewritten, !compressed, redecoded) && redecoded == decoded,
              "decoded bytes do not survive being written again");

    FuzzLoadDecodedXML(decoded);
}
