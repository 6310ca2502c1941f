#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/platform/YBlowfishStream.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"

// Enciphered streams read back: a key (56 bytes read from the stream, or a key
// text) and then any bytes, deciphered through the Blowfish stream in pieces of
// two alternating sizes, from a substream that may hand out only a few bytes
// at a time. The stream delivers exactly as many bytes as it was given,
// enciphering them again with the same key gives the input back, and what it
// enciphers deciphers to the same bytes.
//
// Input: a flags byte (bit 0: the key is read from the stream, else bits 1-6
// give the key text's length; bit 7: the substream trickles), two piece sizes,
// the substream's largest read, then the key and the enciphered bytes.

// Hands out at most a given number of bytes per read, as a socket may.
class FuzzTricklingStream : public YStream
{
public:
    FuzzTricklingStream(const uint8_t* data, size_t size, int32_t largestRead) noexcept
        : data_(data), size_(size), largestRead_(largestRead)
    {
    }

    int32_t Read(void* bytes, int32_t count) override
    {
        const size_t got = std::min({size_t(std::max(count, 0)), size_t(largestRead_), size_ - position_});
        if (got > 0)
            std::memcpy(bytes, data_ + position_, got);
        position_ += got;
        return int32_t(got);
    }

    size_t Position() const noexcept { return position_; }

private:
    const uint8_t* data_;
    size_t size_;
    int32_t largestRead_;
    size_t position_ = 0;
};

// Reads the stream to its end in pieces of the two sizes, in turn.
inline std::vector<uint8_t> FuzzReadAll(YStream& stream, const int32_t (&pieces)[2])
{
    std::vector<uint8_t> all;
    std::vector<uint8_t> block(size_t(std::max(pieces[0], pieces[1])));
    for (int turn = 0;; turn ^= 1)
    {
        const int32_t got = stream.Read(block.data(), pieces[turn]);
        FuzzCheck(got >= 0 && got <= pieces[turn], "read count out of range");
        all.insert(all.end(), block.begin(), block.begin() + got);
        if (got < pieces[turn])
            break;
    }
    FuzzCheck(stream.Read(block.data(), pieces[0]) == 0, "bytes after the end");
    return all;
}

inline std::vector<uint8_t> FuzzEncipher(const uint8_t* key, const std::vector<uint8_t>& plain,
                                         const int32_t (&pieces)[2])
{
    YMemoryStream keyStream;
    keyStream.Write(key, YBlowfishStream::kKeySize);
    keyStream.Seek(0, YStream::kSeekFromStart);
    YMemoryStream target;
    YBlowfishStream writer(&target, true);
    writer.ReadKey(keyStream);
    size_t offset = 0;
    for (int turn = 0; offset < plain.size(); turn ^= 1)
    {
        const size_t count = std::min(plain.size() - offset, size_t(pieces[turn]));
        writer.Write(plain.data() + offset, int32_t(count));
        offset += count;
    }
    writer.FlushBlock();
    target.Seek(0, YStream::kSeekFromStart);
    return std::vector<uint8_t>(target.GetCurrentData(), target.GetCurrentData() + target.GetSize());
}

inline void FuzzBlowfishStream(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (size_t(64) << 10))
        return;
    const uint8_t flags = data[0];
    const int32_t pieces[2] = {1 + data[1], 1 + data[2] * 17};
    const int32_t largestRead = (flags & 0x80) ? 1 + data[3] % 16 : 1 << 30;
    data += 4;
    size -= 4;

    // The key as the reader would get it.
    uint8_t key[YBlowfishStream::kKeySize] = {};
    size_t keyBytes = 0;
    if (flags & 1)
    {
        keyBytes = std::min(size, size_t(YBlowfishStream::kKeySize));
        std::memcpy(key, data, keyBytes);
    }
    else
    {
        keyBytes = std::min(size, size_t((flags >> 1) & 63));
        std::memcpy(key, data, std::min(keyBytes, sizeof key)); // the text's low bytes
    }

    FuzzTricklingStream source(data, size, largestRead);
    YBlowfishStream reader(&source, false);
    if (flags & 1)
    {
        try
        {
            reader.ReadKey(source);
        }
        catch (const YException& e)
        {
            RethrowUnlessExpected(e, {"Could not read required data from stream."});
            FuzzCheck(keyBytes < size_t(YBlowfishStream::kKeySize), "a whole key failed to read");
            return;
        }
        FuzzCheck(source.Position() == size_t(YBlowfishStream::kKeySize), "the key took other bytes");
    }
    else
    {
        std::vector<YChar> text(data, data + keyBytes);
        reader.SetKeyText(YString::FromWide(text.data(), int(text.size())));
        uint8_t skipped;
        for (size_t i = 0; i < keyBytes; ++i)
            source.Read(&skipped, 1); // the text is not part of the stream
    }
    const std::vector<uint8_t> enciphered(data + keyBytes, data + size);

    const std::vector<uint8_t> plain = FuzzReadAll(reader, pieces);
    FuzzCheck(plain.size() == enciphered.size(), "deciphering changed the length");
    FuzzCheck(FuzzEncipher(key, plain, pieces) == enciphered, "deciphered bytes encipher to other bytes");

    // The input taken as plain bytes survives enciphering and deciphering.
    const std::vector<uint8_t> again = FuzzEncipher(key, enciphered, pieces);
    FuzzCheck(again.size() == enciphered.size(), "enciphering changed the length");
    FuzzTricklingStream againSource(again.data(), again.size(), largestRead);
    YBlowfishStream againReader(&againSource, false);
    YMemoryStream keyStream;
    keyStream.Write(key, YBlowfishStream::kKeySize);
    keyStream.Seek(0, YStream::kSeekFromStart);
    againReader.ReadKey(keyStream);
    FuzzCheck(FuzzReadAll(againReader, pieces) == enciphered, "enciphered bytes decipher to other bytes");
}
