#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "framework/core/YCodePage.h"
#include "framework/platform/TextReader.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzTexts.h"

// Whether encoding the text promises to give it back when decoded: always,
// except for what UTF-8 gives back changed by design.
inline bool FuzzRoundTripPromised(const YEncoding::Codec& codec, const YString& text)
{
    return &codec != &YEncoding::UTF8Codec::Instance() || FuzzSurvivesUTF8(text);
}

// Encode's bytes decode to the text (where promised), and asking for a
// terminator adds one 0 unit of the codec and changes nothing else.
inline void FuzzCheckEncoding(const YEncoding::Codec& codec, const YString& text)
{
    const YCHARBuffer bytes = codec.Encode(text, false);
    const YCHARBuffer terminated = codec.Encode(text, true);
    const int32_t unit = &codec == &YEncoding::UTF16Codec::Instance() ? 2 : 1;
    FuzzCheck(terminated.Size() == bytes.Size() + unit &&
                  std::equal(bytes.Data(), bytes.Data() + bytes.Size(), terminated.Data()) &&
                  std::all_of(terminated.Data() + bytes.Size(), terminated.Data() + terminated.Size(),
                              [](char byte) { return byte == 0; }),
              "a terminated encoding differs by more than its terminator");
    if (FuzzRoundTripPromised(codec, text))
        FuzzCheck(codec.Decode(bytes) == text, "an encoded text decodes to another text");
}

// Feeds arbitrary bytes to every codec: line by line through a text reader
// over a memory stream, and whole through Decode, then Encode and Decode
// again.
inline void FuzzTextReaders(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    // The first byte picks the read buffer's size, so that refills fall anywhere.
    const int32_t bufferSize = size > 0 ? 1 + data[0] % 64 : 16;
    const YCHARBuffer whole = YCHARBuffer::Borrowing(reinterpret_cast<const char*>(data), int32_t(size));

    // Each codec under a name that finds it (the ASCII codec's is the empty one).
    const char* names[3 + kCodePageCount] = {"utf-8", "utf-16", ""};
    for (int page = 0; page < kCodePageCount; ++page)
        names[3 + page] = kCodePageTables[page].names[0];

    for (const char* name : names)
    {
        const YEncoding::Codec* codec = &FindCodecByName(name);
        YMemoryStream stream;
        stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
        TextReader reader;
        try
        {
            TextReaderOpen(reader, stream, name, bufferSize);
        }
        catch (const YException& e)
        {
            RethrowUnlessExpected(e, {"Invalid UTF8 header.", "Could not read required data from stream."});
            // Read the lines anyway, as from a stream without a mark.
            stream.Seek(0, YStream::kSeekFromStart);
            reader.buffer.stream = &stream;
            reader.buffer.bytes.Resize(bufferSize);
            reader.codec = codec;
        }
        YString line;
        int64_t characters = 0;
        while (reader.codec->ReadLine(reader.buffer, line))
            characters += line.Length();
        FuzzCheck(characters <= int64_t(size), "more characters than bytes");

        const YString text = codec->Decode(whole);
        FuzzCheck(text.Length() <= int(size), "decoded text longer than its bytes");
        FuzzCheckEncoding(*codec, text);
    }
}
