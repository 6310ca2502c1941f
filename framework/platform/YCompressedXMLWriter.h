#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class YStream;
class YString;
class YXMLItem;

// Writes compressed XML as YXMLItem::SaveCompressed does, and keeps the last
// text it compressed with the bytes zlib made of it: saving the same text
// again (a host saves an unchanged state again and again) writes the same
// bytes without compressing it again. Any thread; saves take turns.
class YCompressedXMLWriter
{
public:
    void Save(const YXMLItem& item, YStream& stream, const YString& encoding);

    // A longer text is compressed every time rather than kept.
    static constexpr size_t kMaxKeptText = size_t(1) << 20;

private:
    std::mutex mutex_;
    std::vector<uint8_t> text_;   // the text last compressed
    std::vector<uint8_t> packed_; // what zlib made of it
};
