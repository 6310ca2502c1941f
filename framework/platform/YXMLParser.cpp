#include "framework/platform/YXMLParser.h"

#include "framework/core/YMessage.h"
#include "framework/platform/TextReader.h"
#include "framework/platform/XMLLineCapture.h"
#include "framework/platform/YFileStream.h"

namespace
{
constexpr int32_t kReadBufferSize = 1024;

// An attribute written twice under exactly the same name keeps its later
// value only (the sorted list holds it first among names that compare
// equal), so that lookups and a saved copy see one value.
void DropRepeatedAttributes(YAttributeList& attributes)
{
    int32_t runStart = 0;
    for (int32_t i = 1; i < attributes.Count();)
    {
        if (CompareMarkupNames(attributes[runStart]->name, attributes[i]->name) != 0)
        {
            runStart = i++;
            continue;
        }
        bool repeated = false;
        for (int32_t j = runStart; j < i && !repeated; ++j)
            repeated = attributes[j]->name == attributes[i]->name;
        if (repeated)
            attributes.RemoveAt(i);
        else
            ++i;
    }
}
} // namespace

namespace YLibraryInternals
{
bool YXMLParser::OnElement(const YString& name, YAttributeList& attributes, bool closing)
{
    if (closing)
    {
        if (!current_ || YString::Compare(current_->name_, name) != 0)
            ThrowMarkupError("Invalid closing element name.");
        if (carver_)
        {
            // The element's subitems, gathered while it was open, go to it
            // in one block.
            const int32_t last = openedAt_.Count() - 1;
            current_->subitems_.TakeTailFrom(pending_, openedAt_[last]);
            openedAt_.RemoveAt(last);
        }
        current_ = current_->parent_;
        --depth_;
        return current_ == nullptr;
    }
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
    DropRepeatedAttributes(attributes);
    MoveAttributeList(attributes, current_->attributes_);
    return false;
}

bool YXMLParser::OnText(const YString& text)
{
    int first = 0;
    int end = text.Length();
    while (first < end && text.CharAt(first) <= 32)
        ++first;
    while (end > first && text.CharAt(end - 1) <= 32)
        --end;
    if (first == end)
        return false;
    if (!current_)
        YThrowMessage(YExceptionCode::General, "Text outside of any element.");
    const YString piece = text.SubString(first, end - first);
    YString& content = current_->text_;
    if (content.IsEmpty())
        content = piece;
    else
    {
        content.AppendChar(u' ');
        content.Append(piece);
    }
    return false;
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
bool YXMLParser::Load(YXMLItem& target, YStream& stream, bool bytePath)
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
        try
        {
            YXMLParser parser(loaded);
            closed = parser.ParseBytes(capture);
        }
        catch (const YOutOfMemory&)
        {
            throw;
        }
        catch (const YException&)
        {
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
    YMLInput input(reader);
    const bool parsed = parser.ParseElements(input);
    if (parsed && loaded.name_.IsEmpty())
        YThrowMessage(YExceptionCode::General, "The XML does not contain any elements.");
    target.TakeOverContent(loaded);
    return parsed;
}
} // namespace YLibraryInternals

bool YXMLItem::Load(YStream& stream)
{
    return YLibraryInternals::YXMLParser::Load(*this, stream, true);
}

bool YXMLItem::LoadFromFile(const YString& path)
{
    YFileStream file(path, YFileStream::kRead);
    const bool parsed = Load(file);
    file.Close();
    return parsed;
}
