#pragma once

#include "framework/core/TextBuffers.h"
#include "framework/core/YBuffer.h"
#include "framework/core/YObject.h"
#include "framework/core/YStreamBase.h"
#include "framework/core/YString.h"

class CodePage;

// Text codecs: each turns bytes into texts and back for one character
// encoding, and reads and writes lines through the buffers of a text reader
// or writer. The codecs are process-wide singletons without state of their
// own; any thread may use them (see CodePage for the one lazily built map).
namespace YEncoding
{
class Codec : public YObject
{
public:
    Codec() = default;
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    virtual YString GetName() const = 0;
    // Bytes to text.
    virtual YString Decode(const YCHARBuffer& bytes) const = 0;
    // Text to bytes, with a final 0 (a 0 unit for UTF-16) when asked.
    virtual YCHARBuffer Encode(const YString& text, bool terminate) const = 0;
    // Reads and checks the byte-order mark of the encoding, if it has one.
    virtual void ReadBOM(YStreamBase& stream) const = 0;
    // Writes the byte-order mark of the encoding, if it has one.
    virtual void WriteBOM(YStreamBase& stream) const = 0;
    // Reads one line (without its line end); false at the end of the text.
    virtual bool ReadLine(TextReadBuffer& buffer, YString& line) const = 0;
    // Appends the encoded text to the buffer.
    virtual void WriteText(TextWriteBuffer& buffer, const YString& text) const = 0;
    // The text, then one line feed.
    virtual void WriteLine(TextWriteBuffer& buffer, const YString& text) const;
};

class UTF8Codec final : public Codec
{
public:
    static const UTF8Codec& Instance();

    YString GetName() const override;
    YString Decode(const YCHARBuffer& bytes) const override;
    YCHARBuffer Encode(const YString& text, bool terminate) const override;
    void ReadBOM(YStreamBase& stream) const override;
    void WriteBOM(YStreamBase& stream) const override;
    bool ReadLine(TextReadBuffer& buffer, YString& line) const override;
    void WriteText(TextWriteBuffer& buffer, const YString& text) const override;

private:
    UTF8Codec() = default;
};

// UTF-16, little-endian, with the byte-order mark FF FE.
class UTF16Codec final : public Codec
{
public:
    static const UTF16Codec& Instance();

    YString GetName() const override;
    YString Decode(const YCHARBuffer& bytes) const override;
    YCHARBuffer Encode(const YString& text, bool terminate) const override;
    void ReadBOM(YStreamBase& stream) const override;
    void WriteBOM(YStreamBase& stream) const override;
    bool ReadLine(TextReadBuffer& buffer, YString& line) const override;
    void WriteText(TextWriteBuffer& buffer, const YString& text) const override;

private:
    UTF16Codec() = default;
};

// Plain 8-bit text: bytes widen as signed values; encoding strips accents.
class ASCIICodec final : public Codec
{
public:
    static const ASCIICodec& Instance();

    YString GetName() const override;
    YString Decode(const YCHARBuffer& bytes) const override;
    YCHARBuffer Encode(const YString& text, bool terminate) const override;
    void ReadBOM(YStreamBase& stream) const override;
    void WriteBOM(YStreamBase& stream) const override;
    bool ReadLine(TextReadBuffer& buffer, YString& line) const override;
    void WriteText(TextWriteBuffer& buffer, const YString& text) const override;

private:
    ASCIICodec() = default;
};

// One eight-bit code page; characters the page cannot represent are left out
// when encoding.
class TableCodec final : public Codec
{
public:
    explicit TableCodec(CodePage& page) noexcept : page_(&page) {}
    // The codec of a code page, in table order (index 0..kCodePageCount - 1).
    static const TableCodec& ForPage(int index);

    CodePage& Page() const noexcept { return *page_; }

    YString GetName() const override;
    YString Decode(const YCHARBuffer& bytes) const override;
    YCHARBuffer Encode(const YString& text, bool terminate) const override;
    void ReadBOM(YStreamBase& stream) const override;
    void WriteBOM(YStreamBase& stream) const override;
    bool ReadLine(TextReadBuffer& buffer, YString& line) const override;
    void WriteText(TextWriteBuffer& buffer, const YString& text) const override;

private:
    CodePage* page_;
};
} // namespace YEncoding

// The codec of an encoding name: "utf8", "utf-8", "utf16", "utf-16" or any
// code-page name or alias, case and accents ignored; an empty name gives the
// ASCII codec. Throws "No codec found for encoding {0}." otherwise. The name
// map is built on the first lookup of a code-page name, without a lock.
const YEncoding::Codec& FindCodecByName(const YString& name);
// Empties the name map (at shutdown); the next lookup builds it again.
void ReleaseCodecNameMap() noexcept;
