#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/TextBuffers.h"
#include "framework/core/YStreamBase.h"

// The bytes of a UTF-8 text reader's stream, taken a line at a time exactly
// as the reader's codec would take them (the same reads of the stream, none
// ahead of the line it needs), for the byte parser of XML. A line holding a
// byte that the byte parser leaves to the general parser (non-ASCII, 0 or a
// carriage return) is refused. Rewind hands everything read back to the
// reader: it then reads the same chunks again, followed by the rest of the
// stream, so that the stream sees the reads it would have seen without the
// byte parser. One thread at a time.
class XMLLineCapture final : public YStreamBase
{
public:
    // Reads through the buffer's stream, with the buffer's capacity.
    explicit XMLLineCapture(TextReadBuffer& buffer) noexcept;
    XMLLineCapture(const XMLLineCapture&) = delete;
    XMLLineCapture& operator=(const XMLLineCapture&) = delete;
    ~XMLLineCapture() override;

    // Makes at least the next line available (line feeds included): every
    // complete line read so far, before a refused one. False at the end of
    // the input or when the next line is refused.
    bool FetchLine();
    // The bytes fetched; the kReadablePadding bytes after the last one may be
    // read as well (they are zero), so that searches can take whole blocks.
    const char* Bytes() const noexcept { return data_; }
    static constexpr int32_t kReadablePadding = 16;
    // The bytes of the lines fetched so far.
    int32_t Available() const noexcept { return available_; }

    // Makes the reader's buffer read the captured chunks again, through this
    // object, before the rest of the stream.
    void Rewind() noexcept;

    int32_t Read(void* bytes, int32_t count) override;
    void Write(const void* bytes, int32_t count) override;

private:
    TextReadBuffer& buffer_;
    YStreamBase* source_;
    // The bytes read, in one block that grows by doubling.
    char* data_ = nullptr;
    int32_t size_ = 0;
    int32_t capacity_ = 0;
    std::vector<int32_t> chunks_; // the size of each read, for the replay
    int32_t available_ = 0;
    int32_t scanned_ = 0; // searched for a line feed (or a refused byte) up to here
    bool ended_ = false;
    bool refused_ = false; // a refused byte lies at scanned_
    size_t replayChunk_ = 0;
    int32_t replayOffset_ = 0;
    int32_t replayed_ = 0;
};
