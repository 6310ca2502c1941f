#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "gui/drawing/YBitmap.h"
#include "tests/support/TestData.h"

// The bytes of a fixture under $YTEST_DATA_DIR (tests/data).
inline std::vector<uint8_t> ReadTestData(const std::string& relative)
{
    std::ifstream file(TestDataFolder() + "/" + relative, std::ios::binary);
    EXPECT_TRUE(file.good()) << relative;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A memory stream holding a copy of the bytes, at position 0.
class BytesStream : public YMemoryStream
{
public:
    explicit BytesStream(const std::vector<uint8_t>& bytes)
    {
        if (!bytes.empty())
            Write(bytes.data(), int32_t(bytes.size()));
        Seek(0, kSeekFromStart);
    }
};

// The colour of every pixel, row by row, as four bytes each.
inline std::vector<uint8_t> PixelBytes(const YBitmap& bitmap)
{
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
        {
            const YColor c = bitmap.GetPixel(x, y);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    return bytes;
}

// The message of the YException the call throws ("" when it throws none),
// and its code.
template <class Call>
std::string FailureOf(Call call, int32_t* code = nullptr)
{
    try
    {
        call();
    }
    catch (const YException& e)
    {
        if (code)
            *code = e.GetCode();
        return e.GetMessage().ToStdString();
    }
    return "";
}
