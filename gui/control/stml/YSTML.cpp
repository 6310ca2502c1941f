/*
 * Turns markup text into a tree of paragraphs, rows and drawn objects, then measures and paints
 * it. The parser calls OnElement and OnText as it reads; InterpretTag records a tag, acts on it as
 * a built-in or replays tag sets for it. These steps share a cursor: container_ takes new items,
 * paragraph_ takes text, openRows_ holds the way back out of nested rows, and the style stacks
 * dress each new run. While container_ is null, content has nowhere to go and is dropped.
 * ResetParser must set up this state before parsing. Measuring and painting build a context per
 * call and leave the work to the base container.
 */
#include "gui/control/stml/YSTML.h"

#include <algorithm>
#include <iterator>

#include "framework/core/YException.h"
#include "framework/platform/YMLInput.h"
#include "gui/control/content/YGuiEnumerations.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/stml/YSTMLAttributes.h"
#include "gui/control/stml/YSTMLObjects.h"
#include "gui/control/stml/YSTMLParagraph.h"
#include "gui/control/stml/YSTMLTable.h"

namespace
{
enum class Tag
{
    FontStyle,  // pushes a standard font
    ColorStyle, // pushes a standard colour
    Highlight,
    Alpha,
    Alignment,
    Paragraph,
    Header,
    Row,
    Cell,
    ListItem,
    Image,
    Line,
    Rectangle,
    Indicator,
};

// Ties a tag name to a kind of action, so several names share one case and differ in value alone:
// b and i are both FontStyle, with fonts 1 and 2.
struct BuiltIn
{
    const char* name;
    Tag tag;
    int32_t value; // font, colour or alignment index
};

constexpr BuiltIn kBuiltIns[] = {
    {"b", Tag::FontStyle, 1},
    {"i", Tag::FontStyle, 2},
    {"s", Tag::FontStyle, 3},
    {"l1", Tag::FontStyle, 4},
    {"l2", Tag::FontStyle, 5},
    {"l3", Tag::FontStyle, 6},
    {"l4", Tag::FontStyle, 7},
    {"normal", Tag::FontStyle, 0},
    {"cd", Tag::ColorStyle, 0},
    {"cred", Tag::ColorStyle, 2},
    {"cgreen", Tag::ColorStyle, 3},
    {"cblue", Tag::ColorStyle, 4},
    {"ci", Tag::Highlight, 0},
    {"alpha", Tag::Alpha, 0},
    {"left", Tag::Alignment, 0},
    {"center", Tag::Alignment, 1},
    {"right", Tag::Alignment, 2},
    {"justify", Tag::Alignment, 3},
    {"p", Tag::Paragraph, 0},
    {"header1", Tag::Header, 4},
    {"header2", Tag::Header, 5},
    {"tr", Tag::Row, 0},
    {"td", Tag::Cell, 0},
    {"li", Tag::ListItem, 0},
    {"img", Tag::Image, 0},
    {"hline", Tag::Line, 0},
    {"rectangle", Tag::Rectangle, 0},
    {"indicator", Tag::Indicator, 0},
};

// The result is an index into kBuiltIns; -1 makes InterpretTag pass the name on to the tag sets.
int FindBuiltIn(const YString& name) noexcept
{
    for (int i = 0; i < int(std::size(kBuiltIns)); ++i)
        if (YString::Compare(name, YString(kBuiltIns[i].name)) == 0)
            return i;
    return -1;
}

// Objects act only when opened; their closing forms reach the tag sets.
bool IsObjectTag(Tag tag) noexcept
{
    return tag == Tag::Image || tag == Tag::Line || tag == Tag::Rectangle || tag == Tag::Indicator;
}

// Pops a style stack down to, never past, its base entry.
template <class T>
void PopStyle(YArray<T>& stack)
{
    // An unmatched closing tag finds a single entry and leaves it, so ApplyStyleToRun can always
    // read the top.
    if (stack.Count() > 1)
        stack.RemoveAt(stack.Count() - 1);
}

// Counts one level of tag-set replay for the scope.
class ReplayLevel
{
public:
    explicit ReplayLevel(int& depth) noexcept : depth_(depth) { ++depth_; }
    ReplayLevel(const ReplayLevel&) = delete;
    ReplayLevel& operator=(const ReplayLevel&) = delete;
    // Also runs on early returns and when a replayed tag throws, so the depth cannot stay raised.
    ~ReplayLevel() { --depth_; }

private:
    int& depth_;
};
} // namespace

YSTML::YSTML(const YString& text, bool singleLine) : singleLine_(singleLine)
{
    // By now the members exist and the parser's virtual calls reach this class's overrides; an
    // exception from here means that no document is made.
    LoadFromText(text);
}

// The parse state keeps its default values and the tag sets are not copied. container_ is
// therefore null in the copy rather than a pointer into the source document.
YSTML::YSTML(const YSTML& other) : YSTMLContainer(other), YMLParser(), singleLine_(other.singleLine_)
{
    std::copy(std::begin(other.images_), std::end(other.images_), std::begin(images_));
}

YSTML::~YSTML() = default;

void YSTML::LoadFromText(const YString& text)
{
    ResetParser();
    YMLInput input(text);
    ParseElements(input);
}

// Gives each style stack the base entry that PopStyle preserves and points the cursor at the
// document itself, with no paragraph yet; the first text or style change starts one. Alignment 3
// is the table's value for justify.
void YSTML::ResetParser()
{
    fonts_.Clear();
    fonts_.Add(-1);
    colors_.Clear();
    colors_.Add(-1);
    alphas_.Clear();
    alphas_.Add(255);
    highlightDepth_ = 0;
    container_ = this;
    paragraph_ = nullptr;
    recording_ = nullptr;
    alignment_ = 3;
    tagSets_.Clear();
    replayDepth_ = 0;
    replayed_ = 0;
}

// Folds the four bytes of the id together by XOR and keeps the low six bits, which works as a
// remainder because the table size is a power of two. For 0x01020304 the folded byte is 4, so
// probing starts at entry 4.
int YSTML::FirstProbe(uint32_t id) noexcept
{
    return int((id ^ (id >> 8) ^ (id >> 16) ^ (id >> 24)) & (kImageTableSize - 1));
}

// Walks on from the first probe and wraps at the end: from entry 62 it tries 62, 63, 0 and so on.
// An id registered twice gets a second entry further along, and FindImage keeps returning the
// earlier one.
bool YSTML::AddImage(uint32_t id, const YBitmap* bitmap) noexcept
{
    const int first = FirstProbe(id);
    for (int probe = 0; probe < kImageTableSize; ++probe)
    {
        ImageEntry& entry = images_[(first + probe) % kImageTableSize];
        if (entry.id == kFreeImageId)
        {
            entry.id = id;
            entry.bitmap = bitmap;
            return true;
        }
    }
    return false;
}

// Goes past free entries instead of stopping at one, so a miss costs all 64 probes. Null can mean
// an unknown id or one registered with a null bitmap.
const YBitmap* YSTML::FindImage(uint32_t id) const noexcept
{
    const int first = FirstProbe(id);
    for (int probe = 0; probe < kImageTableSize; ++probe)
    {
        const ImageEntry& entry = images_[(first + probe) % kImageTableSize];
        if (entry.id == id)
            return entry.bitmap;
    }
    return nullptr;
}

bool YSTML::OnElement(const YString& name, YAttributeList& attributes, bool closing)
{
    InterpretTag(name, attributes, closing);
    return false;
}

bool YSTML::OnText(const YString& text)
{
    AddText(text);
    return false;
}

// The order of the tests matters. The tagset tag comes first, so it can end a recording; while a
// set is being recorded, other tags are stored and do not act on the document; then built-ins go
// before tag sets, so a set named b is never replayed.
void YSTML::InterpretTag(const YString& name, const YAttributeList& attributes, bool closing)
{
    if (YString::Compare(name, YString("tagset")) == 0)
    {
        if (closing)
        {
            recording_ = nullptr;
            return;
        }
        auto set = std::make_unique<YSTMLTagSet>();
        if (const YString* setName = YSTMLAttributes::LastWritten(attributes, "name"))
            set->name = *setName;
        // The pointer is taken before the move, since the list owns the set afterwards. A tagset
        // opened inside another ends the recording of the first.
        recording_ = set.get();
        tagSets_.Add(std::move(set));
        return;
    }
    if (recording_)
    {
        auto tag = std::make_unique<YSTMLRecordedTag>();
        tag->name = name;
        CopyConstructAttributeList(tag->attributes, attributes);
        tag->closing = closing;
        recording_->tags.Add(std::move(tag));
        return;
    }
    const int builtIn = FindBuiltIn(name);
    if (builtIn >= 0 && !(closing && IsObjectTag(kBuiltIns[builtIn].tag)))
        InterpretBuiltIn(builtIn, attributes, closing);
    else
        UseTagSets(name, closing);
}

void YSTML::UseTagSets(const YString& name, bool closing)
{
    // A set that uses its own name would replay for ever; this stops it at 32 levels. Depth alone
    // is not enough: with two such uses in the set, each level could double the work, towards 2^32
    // replays, and the budget below cuts that off at 65536.
    if (replayDepth_ >= kMaxReplayDepth)
        return;
    const ReplayLevel level(replayDepth_);
    // Replayed tags never define tag sets (those are not recorded), so the
    // lists walked here do not change under the walk.
    for (int32_t s = 0; s < tagSets_.Count(); ++s)
    {
        const YSTMLTagSet& set = *tagSets_[s];
        if (YString::Compare(set.name, name) != 0)
            continue;
        const int32_t count = set.tags.Count();
        for (int32_t i = 0; i < count; ++i)
        {
            // A closing use undoes the recorded openings, last first.
            const YSTMLRecordedTag& tag = *set.tags[closing ? count - 1 - i : i];
            // Recorded closings have nothing to undo here. For a set recorded as b, then cred, a
            // closing use closes cred first and b second.
            if (closing && tag.closing)
                continue;
            // Tested before each replayed tag, so once the budget is spent the enclosing levels
            // stop as well.
            if (replayed_ >= kReplayBudget)
                return;
            ++replayed_;
            InterpretTag(tag.name, tag.attributes, closing || tag.closing);
        }
    }
}

void YSTML::InterpretBuiltIn(int index, const YAttributeList& attributes, bool closing)
{
    const BuiltIn& builtIn = kBuiltIns[index];
    switch (builtIn.tag)
    {
    case Tag::FontStyle:
        if (closing)
            PopStyle(fonts_);
        else
            fonts_.Add(builtIn.value);
        // The stack must change first, because StartRun copies its top entry into the run.
        StartRun();
        break;
    case Tag::ColorStyle:
        if (closing)
            PopStyle(colors_);
        else
            colors_.Add(builtIn.value);
        StartRun();
        break;
    case Tag::Highlight:
        // A count and not a flag, so closing the inner of two nested ci tags takes 2 to 1 and the
        // highlight stays on.
        highlightDepth_ += closing ? -1 : 1;
        StartRun();
        break;
    case Tag::Alpha:
        if (closing)
            PopStyle(alphas_);
        else
        {
            const YString* value = YSTMLAttributes::FirstWritten(attributes, "value");
            alphas_.Add(value ? YSTMLAttributes::Decimal8(*value) : uint8_t(255));
        }
        StartRun();
        break;
    case Tag::Alignment:
        // The alignment is no stack: a closing tag ends the paragraph but leaves alignment_ as it
        // is for later ones. An opening one sets it before falling through, because StartParagraph
        // puts it into the new paragraph's flags.
        if (!closing)
            alignment_ = uint8_t(builtIn.value);
        [[fallthrough]];
    case Tag::Paragraph:
        if (closing)
            paragraph_ = nullptr;
        else if (container_)
            AddParagraphWithAttributes(&attributes);
        break;
    case Tag::Header:
        if (closing)
        {
            // The font is popped before the two paragraphs are made, so both begin with the font
            // in force outside the header.
            PopStyle(fonts_);
            StartRun();
            // A gap line, then the paragraph for the text that follows.
            AddParagraphWithAttributes(nullptr);
            AddParagraphWithAttributes(nullptr);
        }
        else
        {
            // With no paragraph open there is nothing to set the header apart from, so the gap is
            // left out and StartRun below begins the paragraph.
            if (paragraph_)
            {
                // A gap line, then the paragraph of the header text.
                AddParagraphWithAttributes(&attributes);
                AddParagraphWithAttributes(&attributes);
            }
            fonts_.Add(builtIn.value);
            StartRun();
        }
        break;
    case Tag::Row:
        if (!closing)
            OpenRow(attributes);
        else if (!openRows_.IsEmpty())
            RemoveInnermostRow();
        break;
    case Tag::Cell:
        // Cell tags outside a row are ignored, which also keeps the Count() - 1 index below valid.
        if (openRows_.IsEmpty())
            break;
        if (closing)
        {
            // Text between cells has nowhere to go.
            if (openRows_[openRows_.Count() - 1]->LastCell())
            {
                container_ = nullptr;
                paragraph_ = nullptr;
            }
        }
        else
        {
            YSTMLTableCell& cell = openRows_[openRows_.Count() - 1]->AddCell();
            cell.LoadAttributes(attributes);
            // Forgetting the paragraph along with the change of container keeps the new cell's
            // text out of the previous cell's paragraph.
            container_ = &cell;
            paragraph_ = nullptr;
        }
        break;
    case Tag::ListItem:
        if (!closing)
            OpenListItem(attributes);
        else
        {
            if (openRows_.IsEmpty())
                YThrowIndexOutOfRange();
            RemoveInnermostRow();
        }
        break;
    case Tag::Image:
        if (container_)
        {
            auto image = std::make_unique<YSTMLImage>();
            image->LoadAttributes(attributes);
            AddInlineObject(std::move(image));
        }
        break;
    case Tag::Line:
        AddBlockObject(std::make_unique<YSTMLLine>(), attributes);
        break;
    case Tag::Rectangle:
        AddBlockObject(std::make_unique<YSTMLRectangle>(), attributes);
        break;
    case Tag::Indicator:
        AddBlockObject(std::make_unique<YSTMLIndicator>(), attributes);
        break;
    }
}

void YSTML::AddText(const YString& text)
{
    if (!container_)
        return;
    if (!paragraph_)
        StartParagraph();
    YSTMLRun& last = *paragraph_->LastRun();
    // Style tags read before the text restyle the empty first run instead of adding another, so
    // the count is still 1 here. A text of blanks trims to nothing, and the next text is then
    // trimmed as well.
    if (paragraph_->Runs().Count() == 1 && last.IsEmpty())
    {
        // A paragraph never begins with a blank.
        YString trimmed = text;
        trimmed.TrimLeft();
        last.text.Append(trimmed);
    }
    else
        last.text.Append(text);
}

// Reuses the last run while it is empty, so b followed by cred gives one run with both styles.
// With no paragraph open it starts one, so a style tag alone can begin a paragraph.
void YSTML::StartRun()
{
    if (!container_)
        return;
    if (!paragraph_)
        StartParagraph();
    if (!paragraph_->LastRun()->IsEmpty())
        paragraph_->AddRun();
    ApplyStyleToRun();
}

// Gives the new paragraph its first run at once, since AddText and StartRun count on LastRun being
// there. The plain pointer is taken before the container becomes the owner.
void YSTML::StartParagraph()
{
    if (!container_)
        return;
    const uint8_t flags = uint8_t(alignment_ | (singleLine_ ? YSTMLParagraph::kSingleLine : 0));
    auto paragraph = std::make_unique<YSTMLParagraph>(flags);
    paragraph_ = paragraph.get();
    container_->AddItem(std::move(paragraph));
    paragraph_->AddRun();
    ApplyStyleToRun();
}

void YSTML::AddParagraphWithAttributes(const YAttributeList* attributes)
{
    if (!container_)
        return;
    StartParagraph();
    if (attributes)
        paragraph_->LoadAttributes(*attributes);
}

// Copies the current tops of the stacks, so later pushes and pops do not reach runs already
// filled. Needs an open paragraph with a run.
void YSTML::ApplyStyleToRun()
{
    YSTMLRun& run = *paragraph_->LastRun();
    run.font = fonts_[fonts_.Count() - 1];
    run.color = colors_[colors_.Count() - 1];
    run.alpha = alphas_[alphas_.Count() - 1];
    run.highlight = highlightDepth_ > 0;
}

void YSTML::AddInlineObject(std::unique_ptr<YSTMLObject> object)
{
    if (!container_)
        return;
    StartRun();
    // StartRun has left an empty run at the end, so the object never replaces text. The blank
    // gives that run a text of its own, which stops the next StartRun from reusing it.
    YSTMLRun& run = *paragraph_->LastRun();
    run.text = YString(" ");
    run.object = std::move(object);
    // Closes the object's run: later text goes into a new one.
    StartRun();
}

void YSTML::AddBlockObject(std::unique_ptr<YSTMLObject> object, const YAttributeList& attributes)
{
    if (!container_)
        return;
    object->LoadAttributes(attributes);
    container_->AddItem(std::move(object));
    // Text that follows must come after the object, so it may not continue the paragraph before
    // it.
    paragraph_ = nullptr;
}

void YSTML::OpenRow(const YAttributeList& attributes)
{
    // A row directly inside a row, outside any cell, has no container.
    if (!container_ || openRows_.Count() >= kMaxRowNesting)
        return;
    auto row = std::make_unique<YSTMLTableRow>();
    YSTMLTableRow* opened = row.get();
    container_->AddItem(std::move(row));
    // The container owns the row; openRows_ only points at it, to find the way back when an inner
    // row closes.
    openRows_.Add(opened);
    opened->LoadAttributes(attributes);
    // Only a cell can take content, so whatever comes before the first one is dropped.
    container_ = nullptr;
    paragraph_ = nullptr;
}

// Builds a list item as a table row of two cells: one for the bullet icon, and one that becomes
// the container for the item's content. It counts towards the same nesting limit as tr.
void YSTML::OpenListItem(const YAttributeList& attributes)
{
    if (!container_ || openRows_.Count() >= kMaxRowNesting)
        return;
    const YString* size = YSTMLAttributes::LastWritten(attributes, "size");
    const int32_t bullet = size ? YSTMLAttributes::Decimal(*size) : 2;
    // A missing size counts as 2; values other than 1 and 2, such as 0 or 7, give bullet3.
    const char* icon = bullet == 1 ? "bullet1" : bullet == 2 ? "bullet2" : "bullet3";

    auto row = std::make_unique<YSTMLTableRow>();
    YSTMLTableRow* opened = row.get();
    container_->AddItem(std::move(row));
    openRows_.Add(opened);
    paragraph_ = nullptr;

    YSTMLTableCell& bulletCell = opened->AddCell();
    bulletCell.SetAutosize(true);
    bulletCell.SetVerticalAlignment(1);
    auto image = std::make_unique<YSTMLImage>(YSTMLImage::Kind::StdIcon, uint32_t(ParseStdIconName(YString(icon))));
    image->SetAlignment(0, 1);
    bulletCell.AddItem(std::move(image));
    container_ = &opened->AddCell();
}

// Needs an open row, which both callers test for. The row stays in the tree; only the cursor
// leaves it. With row B in a cell of row A, removing B returns to that cell, and removing A
// returns to the document.
void YSTML::RemoveInnermostRow()
{
    openRows_.RemoveAt(openRows_.Count() - 1);
    if (openRows_.IsEmpty())
        container_ = this;
    else
        container_ = openRows_[openRows_.Count() - 1]->LastCell(); // a table nested in a cell returns to it
    paragraph_ = nullptr;
}

YSTMLPaintContext YSTML::MakeContext(YStyledDrawer& drawer, YStdFont font, YColor color)
{
    return YSTMLPaintContext{this, &drawer, font == YStdFont::ControlFont ? YStdFont::Normal : font,
                             color.a == 0 ? drawer.GetStdColor(YStdColor::Text) : color};
}

void YSTML::PaintInRect(YStyledDrawer& drawer, YPoint topLeft, YPoint bottomRight, YStdFont font, YColor color)
{
    YSTMLPaintContext context = MakeContext(drawer, font, color);
    // Both corners belong to the rectangle, hence the + 1: x from 10 to 19 is 10 wide. Computing
    // in 64 bits keeps extreme corners from overflowing before the clamp. The layout at this size
    // has to come before Paint.
    LayoutHeight(context, ClampSTMLExtent(int64_t(bottomRight.x) - topLeft.x + 1),
                 ClampSTMLExtent(int64_t(bottomRight.y) - topLeft.y + 1));
    Paint(context, topLeft, bottomRight, false);
}

int32_t YSTML::GetHeightForWidth(YStyledDrawer& drawer, int32_t width, int32_t* widest, YStdFont font)
{
    YSTMLPaintContext context = MakeContext(drawer, font, YColor());
    int32_t used = 0;
    const int32_t height = YSTMLContainer::GetHeightForWidth(context, width, used);
    if (widest)
        *widest = used;
    return height;
}

int32_t YSTML::GetWidthForHeight(YStyledDrawer& drawer, int32_t height, YStdFont font)
{
    YSTMLPaintContext context = MakeContext(drawer, font, YColor());
    int32_t low = YSTMLContainer::GetMinimalWidth(context);
    int32_t high = 0;
    YSTMLContainer::GetHeightForWidth(context, kSTMLUnlimited, high);
    // Each step halves the gap. From 40 and 200 it tries 120: if the text is too high there, low
    // becomes 120, otherwise high does. If even the widest line's width is too high, high never
    // moves and is returned. The 64-bit sums avoid overflow.
    while (int64_t(high) - low > 1)
    {
        const int32_t middle = int32_t((int64_t(low) + high) / 2);
        int32_t used = 0;
        if (YSTMLContainer::GetHeightForWidth(context, middle, used) > height)
            low = middle;
        else
            high = middle;
    }
    return high;
}

int32_t YSTML::GetNaturalHeight(YStyledDrawer& drawer, YStdFont font)
{
    return GetHeightForWidth(drawer, kSTMLUnlimited, nullptr, font);
}

int32_t YSTML::GetMinimalWidth(YStyledDrawer& drawer, YStdFont font)
{
    YSTMLPaintContext context = MakeContext(drawer, font, YColor());
    return YSTMLContainer::GetMinimalWidth(context);
}

// Reads each source character once and never its own output, so the ampersand of an entity written
// here is not escaped again. Passing already escaped text does escape it a second time.
YString EscapeSTMLText(const YString& text)
{
    YString escaped;
    for (int i = 0; i < text.Length(); ++i)
    {
        const YChar c = text.CharAt(i);
        switch (c)
        {
        case u'&':
            escaped.AppendText("&amp;");
            break;
        case u'<':
            escaped.AppendText("&lt;");
            break;
        case u'>':
            escaped.AppendText("&gt;");
            break;
        case u'"':
            escaped.AppendText("&quot;");
            break;
        case u'\'':
            escaped.AppendText("&apos;");
            break;
        default:
            escaped.AppendChar(c);
            break;
        }
    }
    return escaped;
}
