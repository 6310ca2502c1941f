#include "framework/platform/YXMLParser.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "framework/core/YMessage.h"
#include "framework/platform/TextReader.h"
#include "framework/platform/XMLLineCapture.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YXMLFile.h"

namespace
{
constexpr int32_t kReadBufferSize = 1024;

// Runs of names that compare equal up to this long look for repeats pair by
// pair; longer ones (a hostile tag) sort their spellings first.
constexpr int32_t kPairwiseRun = 8;

// Orders names by their exact units (shorter first), so that equal spellings
// end up side by side.
bool SpellingLess(const YString& a, const YString& b) noexcept
{
    if (a.Length() != b.Length())
        return a.Length() < b.Length();
    for (int i = 0; i < a.Length(); ++i)
        if (a.CharAt(i) != b.CharAt(i))
            return a.CharAt(i) < b.CharAt(i);
    return false;
}

// Marks each attribute of the run [first, end) whose exact name an earlier
// one of the run already has.
void MarkRepeatsInRun(const YAttributeList& attributes, int32_t first, int32_t end, YArray<uint8_t>& repeated)
{
    if (end - first <= kPairwiseRun)
    {
        for (int32_t i = first + 1; i < end; ++i)
            for (int32_t j = first; j < i && !repeated[i]; ++j)
                repeated[i] = attributes[j]->name == attributes[i]->name;
        return;
    }
    YArray<int32_t> order;
    order.SetCount(end - first);
    for (int32_t i = first; i < end; ++i)
        order[i - first] = i;
    // By spelling, and of one spelling the earliest first.
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b)
              {
                  const YString& nameA = attributes[a]->name;
                  const YString& nameB = attributes[b]->name;
                  if (SpellingLess(nameA, nameB))
                      return true;
                  return !SpellingLess(nameB, nameA) && a < b;
              });
    for (int32_t k = 1; k < order.Count(); ++k)
        repeated[order[k]] = attributes[order[k - 1]]->name == attributes[order[k]]->name;
}

// An attribute written twice under exactly the same name keeps its later
// value only (the sorted list holds it first among names that compare
// equal), so that lookups and a saved copy see one value. Names that differ
// only in letter case or accents then go back to their document order, so
// that a document read and written again is the same document. The list is
// sorted, so names that compare equal stand in runs; the repeats go in one
// pass.
void DropRepeatedAttributes(YAttributeList& attributes)
{
    const int32_t count = attributes.Count();
    YArray<uint8_t> repeated; // made when the first run of equal names is met
    for (int32_t first = 0; first < count;)
    {
        int32_t end = first + 1;
        while (end < count && CompareMarkupNames(attributes[first]->name, attributes[end]->name) == 0)
            ++end;
        if (end - first > 1)
        {
            if (repeated.IsEmpty())
            {
                repeated.SetCount(count);
                std::fill(repeated.begin(), repeated.end(), uint8_t(0));
            }
            MarkRepeatsInRun(attributes, first, end, repeated);
        }
        first = end;
    }
    if (repeated.IsEmpty())
        return;
    attributes.RemoveWhere([&](const YAttribute*, int32_t index) { return repeated[index] != 0; });
    YAttribute** items = attributes.Items();
    const int32_t kept = attributes.Count();
    for (int32_t first = 0; first < kept;)
    {
        int32_t end = first + 1;
        while (end < kept && CompareMarkupNames(items[first]->name, items[end]->name) == 0)
            ++end;
        std::reverse(items + first, items + end);
        first = end;
    }
}
} // namespace

namespace
{
// Moves the objects of a loader's list from index first on to the end of
// another; a list without a block gets one carved to their number at once
// instead of growing through the block source.
template <class T>
[[gnu::always_inline]] inline void MoveTail(YLibraryInternals::XMLNodeCarver& carver,
                                            YList<T, YLibraryInternals::XMLNodeBlocks>& from, int32_t first,
                                            YList<T, YLibraryInternals::XMLNodeBlocks>& to)
{
    const int32_t moved = from.Count() - first;
    if (moved > 0 && to.Capacity() == 0)
    {
        // The growth rule's size (one or two as they are, else a power of
        // two), without a call: the moved objects fit a list already.
        const int32_t capacity = moved <= 2 ? moved : int32_t(std::bit_ceil(uint32_t(moved)));
        to.AdoptBlock(static_cast<T**>(carver.Allocate(sizeof(T*) * size_t(capacity))), capacity);
    }
    to.TakeTailFrom(from, first);
}
} // namespace

namespace YLibraryInternals
{
bool YXMLParser::OnElement(const YString& name, YAttributeList& attributes, bool closing)
{
    if (closing)
    {
        if (!current_ || (&name != &current_->name_ && YString::Compare(current_->name_, name) != 0))
            ThrowMarkupError("Invalid closing element name.");
        if (carver_)
        {
            // The element's subitems, gathered while it was open, go to it
            // in one block.
            const int32_t last = openedAt_.Count() - 1;
            MoveTail(*carver_, pending_, openedAt_[last], current_->subitems_);
            openedAt_.RemoveAt(last);
        }
        current_ = current_->parent_;
        --depth_;
        return current_ == nullptr;
    }
    const bool distinct = std::exchange(attributesDistinct_, false);
    if (depth_ >= kMaxDepth)
        ThrowMarkupError(kXMLDepthError);
    if (current_ && carver_)
    {
        std::unique_ptr<YXMLItem> item(::new (carver_->Allocate(sizeof(YXMLItem))) YXMLItem(name));
        item->parent_ = current_;
        YXMLItem* added = item.get();
        pending_.Add(std::move(item));
        current_ = added;
    }
    else if (current_)
        current_ = current_->AddSubItem(name);
    else
    {
        current_ = target_;
        current_->name_ = name;
    }
    ++depth_;
    if (carver_)
        openedAt_.Add(pending_.Count());
    if (!distinct)
        DropRepeatedAttributes(attributes);
    if (carver_)
        MoveTail(*carver_, attributes, 0, current_->attributes_);
    else
        MoveAttributeList(attributes, current_->attributes_);
    return false;
}

void YXMLParser::AddEmptyElement(const YString& name, YAttributeList& attributes, bool distinct)
{
    if (depth_ >= kMaxDepth)
        ThrowMarkupError(kXMLDepthError);
    std::unique_ptr<YXMLItem> item(::new (carver_->Allocate(sizeof(YXMLItem))) YXMLItem(name));
    item->parent_ = current_;
    if (!distinct)
        DropRepeatedAttributes(attributes);
    MoveTail(*carver_, attributes, 0, item->attributes_);
    pending_.Add(std::move(item));
}

bool YXMLParser::OnText(const YString& text)
{
    AddText(YString(text));
    return false;
}

void YXMLParser::AddText(YString text)
{
    int first = 0;
    int end = text.Length();
    while (first < end && text.CharAt(first) <= 32)
        ++first;
    while (end > first && text.CharAt(end - 1) <= 32)
        --end;
    if (first == end)
        return;
    // Mostly the text is trimmed already and taken as it is.
    YString piece = first == 0 && end == text.Length() ? std::move(text) : text.SubString(first, end - first);
    if (!current_)
        YThrowMessage(YExceptionCode::General, "Text outside of any element.");
    YString& content = current_->text_;
    if (content.IsEmpty())
        content = std::move(piece);
    else
    {
        content.AppendChar(u' ');
        content.Append(piece);
    }
}
} // namespace YLibraryInternals

void YXMLItem::TakeOverContent(YXMLItem& source) noexcept
{
    Clear();
    name_ = std::move(source.name_);
    text_ = std::move(source.text_);
    attributes_ = std::move(source.attributes_);
    subitems_ = std::move(source.subitems_);
    for (YXMLItem* subitem : subitems_)
        subitem->parent_ = this;
    source.Clear();
}

namespace YLibraryInternals
{
bool YXMLParser::Load(YXMLItem& target, YStream& stream, bool bytePath, YXMLRootEnd rootEnd, int32_t maxNodes,
                      bool* overNodeLimit)
{
    TextReader reader;
    TextReaderOpen(reader, stream, "utf-8", kReadBufferSize);
    // Lives as long as the reader, which may read the captured bytes again.
    XMLLineCapture capture(reader.buffer);
    if (bytePath)
    {
        // Parsed aside, so that a failure leaves the target as it was.
        YXMLItem loaded(target.name_);
        bool closed = false;
        YXMLParser parser(loaded);
        parser.SetNodeLimit(maxNodes);
        try
        {
            closed = parser.ParseBytes(capture);
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
            // The general parser would count the same nodes again.
            if (parser.HasTooManyNodes())
            {
                if (overNodeLimit)
                    *overNodeLimit = true;
                throw;
            }
            // Every other error is the general parser's to report.
        }
        if (closed)
        {
            target.TakeOverContent(loaded);
            return true;
        }
        capture.Rewind();
    }
    YXMLItem loaded(target.name_);
    YXMLParser parser(loaded);
    parser.SetNodeLimit(maxNodes);
    YMLInput input(reader);
    bool parsed = false;
    try
    {
        parsed = parser.ParseElements(input);
    }
    catch (const YException&)
    {
        if (overNodeLimit && parser.HasTooManyNodes())
            *overNodeLimit = true;
        throw;
    }
    if (parsed && loaded.name_.IsEmpty())
        YThrowMessage(YExceptionCode::General, "The XML does not contain any elements.");
    if (rootEnd == YXMLRootEnd::MustClose && parser.current_)
        ThrowMarkupError(kXMLRootOpenError);
    target.TakeOverContent(loaded);
    return parsed;
}
} // namespace YLibraryInternals

bool YXMLItem::Load(YStream& stream, YXMLRootEnd rootEnd)
{
    return YLibraryInternals::YXMLParser::Load(*this, stream, true, rootEnd);
}

bool YXMLItem::LoadFromFile(const YString& path, YXMLRootEnd rootEnd)
{
    return LoadXMLFile(*this, path, YFileSizeLimit::kDocument, rootEnd);
}

bool LoadXMLFile(YXMLItem& item, const YString& path, int64_t maxSize, YXMLRootEnd rootEnd)
{
    YFileStream file(path, YFileStream::kRead, maxSize);
    const bool parsed = item.Load(file, rootEnd);
    file.Close();
    return parsed;
}
