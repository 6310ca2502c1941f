#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "framework/platform/YMemoryStream.h"

// Resource packages assembled byte by byte, as a writer of another program
// would lay them out.

struct TestResource
{
    std::string kind; // element name, "resource" + a kind tag
    std::string id;
    std::string bytes; // stored bytes (zlib data when compressed)
    bool compressed = false;
};

inline std::string LittleEndian32(uint32_t value)
{
    return {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF), char(value >> 24)};
}

inline std::string PackageOf(const std::string& index, const std::string& data)
{
    return LittleEndian32(0) + LittleEndian32(uint32_t(index.size())) + LittleEndian32(uint32_t(data.size())) + index +
           data;
}

inline std::string ZLibCompress(const std::string& text)
{
    uLongf size = compressBound(uLong(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             uLong(text.size()));
    out.resize(size);
    return out;
}

// A package with a plain index holding the resources at consecutive offsets.
inline std::string PackageWith(const std::vector<TestResource>& resources)
{
    std::string elements;
    std::string data;
    for (const TestResource& resource : resources)
    {
        elements += "<" + resource.kind + " id=\"" + resource.id + "\" offset=\"" + std::to_string(data.size()) +
                    "\" size=\"" + std::to_string(resource.bytes.size()) + "\"" +
                    (resource.compressed ? " compressed=\"1\"" : "") + "/>";
        data += resource.bytes;
    }
    return PackageOf("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources><resources>" + elements +
                         "</resources>\n</resources>\n",
                     data);
}

// A memory stream holding the bytes, at position 0.
inline void FillStream(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, YStream::kSeekFromStart);
}

// The rest of a stream.
inline std::string ReadAll(YStream& stream)
{
    std::string text;
    char piece[512];
    for (int32_t got; (got = stream.Read(piece, sizeof piece)) > 0;)
        text.append(piece, size_t(got));
    return text;
}
