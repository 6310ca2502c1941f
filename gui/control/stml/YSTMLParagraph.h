#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "gui/control/stml/YSTMLItem.h"
#include "gui/control/stml/YSTMLObjects.h"

class YSTMLRunCursor;

// One styled run of a paragraph: text in a standard font and colour (-1 for
// the paint context's base font and colour), an opacity factor and the
// highlight flag; or an inline object, which stands in a run of its own as
// one blank character.
struct YSTMLRun
{
    std::unique_ptr<YSTMLObject> object;
    YString text;
    int32_t font = -1;
    int32_t color = -1;
    uint8_t alpha = 255;
    bool highlight = false;

    bool IsEmpty() const noexcept { return text.IsEmpty(); }
    // A copy with the object cloned.
    std::unique_ptr<YSTMLRun> Clone() const;
};

// A paragraph of styled runs, broken into lines for the width it gets,
// aligned left, centred, right or justified, or kept on a single line.
// Nothing is cached: every measure and paint lays it out again. Character
// offsets count the characters of all runs in order. GUI thread only.
class YSTMLParagraph final : public YSTMLItem
{
public:
    // Flag bits: bits 0-1 the alignment (0 left, 1 centre, 2 right, 3
    // justify), bit 4 single line.
    static constexpr uint8_t kAlignmentMask = 3;
    static constexpr uint8_t kSingleLine = 0x10;

    explicit YSTMLParagraph(uint8_t flags) noexcept : flags_(flags) {}
    YSTMLParagraph(const YSTMLParagraph& other);

    std::unique_ptr<YSTMLItem> Clone() const override;
    int32_t LayoutHeight(YSTMLPaintContext& context, int32_t width, int32_t height) override;
    int32_t GetHeightForWidth(YSTMLPaintContext& context, int32_t width, int32_t& usedWidth) override;
    // A single line: its whole width; otherwise the widest word.
    int32_t GetMinimalWidth(YSTMLPaintContext& context) override;
    // The tallest font line of its runs.
    int32_t GetMinimalHeight(YSTMLPaintContext& context) override;
    void Paint(YSTMLPaintContext& context, YPoint topLeft, YPoint bottomRight, bool inverted) override;
    bool IsMultiLine() const override { return (flags_ & kSingleLine) == 0; }

    // Reads "singleline" (decimal: its low 8 bits set or clear the single-line
    // bit), then the background attributes.
    void LoadAttributes(const YAttributeList& attributes);

    uint8_t GetFlags() const noexcept { return flags_; }
    const YList<YSTMLRun>& Runs() const noexcept { return runs_; }
    YList<YSTMLRun>& Runs() noexcept { return runs_; }
    YSTMLRun* LastRun() const noexcept { return runs_.IsEmpty() ? nullptr : runs_[runs_.Count() - 1]; }
    YSTMLRun& AddRun() { return *runs_[runs_.Add(std::make_unique<YSTMLRun>())]; }

    // The widest run of items between blanks and control characters; inline
    // objects count as part of the word they touch.
    int32_t GetLongestWordWidth(YSTMLRunCursor& cursor);

private:
    // The line height of the first run's font (-1: the control's font): the
    // height of a paragraph without text.
    int32_t FirstRunLineHeight(YSTMLPaintContext& context) const;

    YList<YSTMLRun> runs_;
    uint8_t flags_;
};
