#pragma once

#include <cstdint>

#include "framework/core/YRefCountedObject.h"
#include "framework/core/YString.h"

// What a control shows for a value or an item: a text here; pictures and rich
// text are the control library's own kinds. Shared by reference count.
class YContentData
{
public:
    YContentData() noexcept = default;
    YContentData(const YContentData&) = delete;
    YContentData& operator=(const YContentData&) = delete;
    virtual ~YContentData() = default;

    int32_t references = 1;
};

// A plain text content.
class YTextContentData final : public YContentData
{
public:
    static constexpr uint8_t kPlainTextFormat = 24;

    explicit YTextContentData(const YString& text) : text(text) {}

    YString text;
    uint8_t formatFlags = kPlainTextFormat;
};

// A handle on shared content data; copies share it. One thread at a time
// (the GUI thread in practice).
class YContent : public YRefCountedObject<YContentData>
{
public:
    // A new empty content.
    YContent();
    // Takes over the one reference of freshly made data.
    explicit YContent(std::unique_ptr<YContentData> data) noexcept : YRefCountedObject(std::move(data)) {}

    static YContent FromText(const YString& text);

    const YContentData* GetData() const noexcept { return data_; }
    // The text of a text content; empty for any other kind.
    YString GetText() const;
};
