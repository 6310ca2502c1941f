#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YList.h"
#include "framework/core/YString.h"
#include "framework/platform/YMLParser.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/stml/YSTMLContainer.h"
#include "gui/drawing/YBitmap.h"

class YSTMLParagraph;
class YSTMLObject;
class YSTMLTableRow;
class YStyledDrawer;

// One tag of a tag set's definition, as it was read.
struct YSTMLRecordedTag
{
    YString name;
    YAttributeList attributes; // the document's own copy
    bool closing = false;
};

// A tag defined by a tag set: using it replays the tags recorded for it.
struct YSTMLTagSet
{
    YString name;
    YList<YSTMLRecordedTag> tags;
};

// An STML document: the framework's rich-text markup of help texts, labels,
// message texts, list and menu rows. It is parsed once from a markup text
// into a tree of paragraphs of styled runs with inline images, table rows
// and cells, and drawn block objects (lines, rectangles, level indicators),
// and is not edited afterwards. The document is the root container of that
// tree; its owner measures and paints it through the item interface, or the
// wrappers below.
//
// Markup: tags act when they are read and nothing checks that they balance;
// unknown tags and attributes are ignored. Malformed markup fails the
// construction with the parser's "Invalid file contents. ..." error, a
// closing "li" with no open row with "Index out of range.". Tag sets define
// further tags from recorded ones; replaying stops at a depth of 32 tag-set
// uses within one another and after a budget of replayed tags per document,
// and rows nest at most 8 deep, so that outside text cannot make a document
// loop, exhaust memory or recurse without bound. Outside text is spliced into
// markup through EscapeSTMLText.
//
// GUI thread only; a document under construction must not be shared.
class YSTML final : public YSTMLContainer, private YMLParser
{
public:
    static constexpr int kImageTableSize = 64;
    static constexpr uint32_t kFreeImageId = 0xFFFFFFFF;
    // Tag-set uses within one another that are still replayed.
    static constexpr int kMaxReplayDepth = 32;
    // Tags replayed by tag-set uses in one document.
    static constexpr int kReplayBudget = 65536;
    // Rows open within one another ("tr" or "li" in cells).
    static constexpr int kMaxRowNesting = 8;

    // Parses the text; every paragraph is single-line when asked.
    explicit YSTML(const YString& text, bool singleLine = false);
    // Copies the items (deep), the image table (bitmaps shared) and the
    // single-line flag; the copy is for measuring and painting only.
    YSTML(const YSTML& other);
    YSTML& operator=(const YSTML&) = delete;
    ~YSTML() override;

    // Resets the parse state and parses the text into the document.
    void LoadFromText(const YString& text);
    void ResetParser();

    // Registers a bitmap under an id, in the first free entry the lookup
    // probes; false when the table is full. The bitmap is not owned and must
    // outlive the document and its copies.
    bool AddImage(uint32_t id, const YBitmap* bitmap) noexcept;
    const YBitmap* FindImage(uint32_t id) const noexcept;

    // The measuring and painting wrappers of control contents: the font
    // ControlFont is read as Normal, a colour of alpha 0 as the drawer's standard
    // text colour. PaintInRect lays the document out at the rectangle's size
    // and paints it there.
    void PaintInRect(YStyledDrawer& drawer, YPoint topLeft, YPoint bottomRight, YStdFont font, YColor color);
    int32_t GetHeightForWidth(YStyledDrawer& drawer, int32_t width, int32_t* widest, YStdFont font);
    // The narrowest width whose height fits, by bisection between the
    // minimal width and the widest line at unlimited width.
    int32_t GetWidthForHeight(YStyledDrawer& drawer, int32_t height, YStdFont font);
    // The height at unlimited width.
    int32_t GetNaturalHeight(YStyledDrawer& drawer, YStdFont font);
    int32_t GetMinimalWidth(YStyledDrawer& drawer, YStdFont font);
    using YSTMLContainer::GetHeightForWidth;
    using YSTMLContainer::GetMinimalWidth;

    bool IsSingleLine() const noexcept { return singleLine_; }
    const YList<YSTMLTagSet>& TagSets() const noexcept { return tagSets_; }

private:
    struct ImageEntry
    {
        uint32_t id = kFreeImageId;
        const YBitmap* bitmap = nullptr;
    };

    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override;
    bool OnText(const YString& text) override;

    void InterpretTag(const YString& name, const YAttributeList& attributes, bool closing);
    void AddText(const YString& text);
    void InterpretBuiltIn(int tag, const YAttributeList& attributes, bool closing);
    void UseTagSets(const YString& name, bool closing);

    void StartRun();
    void StartParagraph();
    void ApplyStyleToRun();
    void AddInlineObject(std::unique_ptr<YSTMLObject> object);
    void AddBlockObject(std::unique_ptr<YSTMLObject> object, const YAttributeList& attributes);
    void OpenRow(const YAttributeList& attributes);
    void OpenListItem(const YAttributeList& attributes);
    void RemoveInnermostRow();
    void AddParagraphWithAttributes(const YAttributeList* attributes);
    YSTMLPaintContext MakeContext(YStyledDrawer& drawer, YStdFont font, YColor color);
    static int FirstProbe(uint32_t id) noexcept;

    ImageEntry images_[kImageTableSize];
    YArray<int32_t> fonts_;
    YArray<int32_t> colors_;
    YArray<uint8_t> alphas_;
    int32_t highlightDepth_ = 0;
    YSTMLContainer* container_ = nullptr;
    YSTMLParagraph* paragraph_ = nullptr;
    YArray<YSTMLTableRow*> openRows_;
    uint8_t alignment_ = 3;
    bool singleLine_ = false;
    YList<YSTMLTagSet> tagSets_;
    YSTMLTagSet* recording_ = nullptr;
    int replayDepth_ = 0;
    int replayed_ = 0;
};

// The text with & < > " and ' written as entities, so that outside text
// (names, values, file names) spliced into markup reads as itself.
YString EscapeSTMLText(const YString& text);
