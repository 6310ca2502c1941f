#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YRefCountedObject.h"
#include "framework/core/YString.h"

class YContent;

// The shared record behind YContent handles: what a control shows for a value
// or an item. The framework knows the text part of it (the kinds present, the
// text and its text flags); the control library's YContentData extends it
// with pictures, rich text, painters, colours and borders. One thread at a
// time (the GUI thread in practice).
class YContentRecord
{
public:
    // Kind flag of a content that holds a text.
    static constexpr uint16_t kTextFlag = 1;
    // Text flags of a one-line text, vertically centred.
    static constexpr uint8_t kPlainTextFormat = 24;
    // Text flags of a cleared content: left, vertically centred, wrapping.
    static constexpr uint8_t kClearedTextFormat = 8;

    YContentRecord() noexcept = default;
    YContentRecord& operator=(const YContentRecord&) = delete;
    virtual ~YContentRecord() = default;

    // A private copy (one reference) for a holder about to change the content.
    virtual std::unique_ptr<YContentRecord> Copy() const;
    // The text shown; a record may produce it on demand.
    virtual YString GetText(const YContent& handle) const;

    int32_t references = 1;
    uint16_t flags = 0;
    YString text;
    uint8_t textFlags = kClearedTextFormat;

protected:
    // Copies the text part (shared text); the copy has one reference.
    YContentRecord(const YContentRecord& other) noexcept
        : flags(other.flags), text(other.text), textFlags(other.textFlags)
    {
    }
};

// A handle on a shared content record; copies share it, and a holder detaches
// before it changes the record (copy on write). One thread at a time.
class YContent : public YRefCountedObject<YContentRecord>
{
public:
    // A new empty content.
    YContent();
    // Takes over the one reference of freshly made data.
    explicit YContent(std::unique_ptr<YContentRecord> data) noexcept : YRefCountedObject(std::move(data)) {}

    // A new content holding the text with the given text flags.
    static YContent FromText(const YString& text, uint8_t textFlags = YContentRecord::kPlainTextFormat);

    const YContentRecord* GetData() const noexcept { return data_; }
    YContentRecord* GetData() noexcept { return data_; }
    // The text shown: the record's text, or what it produces on demand.
    YString GetText() const;

    // Makes the record this handle's own: a shared record is copied first.
    void Detach();
    // Points this handle at a record of its own in place of the shared one
    // (other handles keep theirs).
    void ReplaceRecord(std::unique_ptr<YContentRecord> record) noexcept;
};
