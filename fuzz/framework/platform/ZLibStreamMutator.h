#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <zlib.h>

#include "fuzz/framework/platform/ZLibStreamFuzzing.h"

// A structure-aware mutator for the zlib stream target. Byte mutations rarely
// leave a deflate stream valid, so plain fuzzing stalls at the header and the
// first block checks and never reaches the inflate paths behind them. This
// mutator inflates the input (or takes it as the plain bytes when it does not
// inflate), mutates the plain bytes with libFuzzer's own mutations, deflates
// them again with parameters drawn from the seed (level, strategy, window and
// memory sizes, flushes and parameter changes in the middle, now and then a
// preset dictionary) and damages the result a little in a third of the cases.
// Most inputs are then valid streams of varied shapes, the rest near-valid
// ones; one in eight is mutated as raw bytes.

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

class ZLibStructuredMutation
{
public:
    explicit ZLibStructuredMutation(unsigned int seed) : random_(seed) {}

    size_t Mutate(uint8_t* data, size_t size, size_t maxSize)
    {
        if (Pick(8) == 0 || maxSize < 16)
            return LLVMFuzzerMutate(data, size, maxSize);
        const size_t plainCap = 4 * maxSize + 64;
        std::vector<uint8_t> plain;
        if (!ReferenceInflate(data, size, plainCap, plain))
            plain.assign(data, data + size);
        const size_t used = std::min(plain.size(), plainCap);
        plain.resize(plainCap);
        plain.resize(LLVMFuzzerMutate(plain.data(), used, plainCap));

        std::vector<uint8_t> stream;
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            stream = Deflate(plain);
            if (!stream.empty() && stream.size() <= maxSize)
                break;
            plain.resize(plain.size() / 2); // incompressible: try fewer bytes
            stream.clear();
        }
        if (stream.empty())
            return LLVMFuzzerMutate(data, size, maxSize);
        if (Pick(3) == 0)
            Damage(stream, maxSize);
        std::memcpy(data, stream.data(), stream.size());
        return stream.size();
    }

private:
    uint32_t Pick(uint32_t count) { return uint32_t(random_() % count); }

    std::vector<uint8_t> Deflate(const std::vector<uint8_t>& plain)
    {
        static const int kStrategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
        static const int kFlushes[] = {Z_NO_FLUSH, Z_SYNC_FLUSH, Z_FULL_FLUSH, Z_PARTIAL_FLUSH, Z_BLOCK};
        z_stream z{};
        const int level = int(Pick(11)) - 1;
        if (deflateInit2(&z, level, Z_DEFLATED, 9 + int(Pick(7)), 1 + int(Pick(9)), kStrategies[Pick(5)]) != Z_OK)
            return {};
        if (Pick(16) == 0 && !plain.empty())
            deflateSetDictionary(&z, plain.data(), uInt(std::min<size_t>(plain.size(), 1 + Pick(64))));

        std::vector<uint8_t> stream;
        uint8_t block[4096];
        const auto run = [&](const uint8_t* bytes, size_t count, int flush)
        {
            z.next_in = const_cast<Bytef*>(bytes);
            z.avail_in = uInt(count);
            int result;
            do
            {
                z.next_out = block;
                z.avail_out = sizeof block;
                result = deflate(&z, flush);
                stream.insert(stream.end(), block, block + (sizeof block - z.avail_out));
            } while (result == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
            return result;
        };
        // Up to four pieces, each ended by a flush of its own.
        const size_t pieces = 1 + Pick(4);
        size_t offset = 0;
        for (size_t i = 0; i + 1 < pieces && offset < plain.size(); ++i)
        {
            const size_t count = Pick(uint32_t(plain.size() - offset + 1));
            run(plain.data() + offset, count, kFlushes[Pick(5)]);
            offset += count;
            if (Pick(4) == 0)
            {
                // Changing parameters flushes what deflate holds; make room for it.
                z.next_out = block;
                z.avail_out = sizeof block;
                deflateParams(&z, int(Pick(10)), kStrategies[Pick(5)]);
                stream.insert(stream.end(), block, block + (sizeof block - z.avail_out));
            }
        }
        const int result = run(plain.data() + offset, plain.size() - offset, Z_FINISH);
        deflateEnd(&z);
        if (result != Z_STREAM_END)
            return {};
        return stream;
    }

    // One to three small changes: a bit flipped, a byte set, the end cut off
    // or bytes added after it.
    void Damage(std::vector<uint8_t>& stream, size_t maxSize)
    {
        const uint32_t edits = 1 + Pick(3);
        for (uint32_t i = 0; i < edits && !stream.empty(); ++i)
        {
            const size_t at = Pick(uint32_t(stream.size()));
            switch (Pick(4))
            {
            case 0:
                stream[at] ^= uint8_t(1u << Pick(8));
                break;
            case 1:
                stream[at] = uint8_t(Pick(256));
                break;
            case 2:
                stream.resize(at);
                break;
            default:
                for (uint32_t n = 1 + Pick(8); n > 0 && stream.size() < maxSize; --n)
                    stream.push_back(uint8_t(Pick(256)));
                break;
            }
        }
    }

    std::minstd_rand random_;
};
