/*
 * Holds what one content shows and switches it between text, image, painter and rich-text
 * document. The flags say which parts are shown and the other fields say where they come from, so
 * the image and painter setters update both together. A writer goes through ForChange, which
 * detaches a shared record and widens a plain framework record to the full type, then calls
 * setters on the result. Text and images are resolved on demand, and the result is not kept here.
 */
#include "gui/control/content/YContentData.h"

#include "framework/core/YMemory.h"
#include "gui/control/content/YContentPainter.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/stml/YSTML.h"

// The bitmap wins when both pointers are set. With neither, the default size is returned, which
// IsEmpty compares against, so an image that resolves to nothing counts as absent.
YSize YContentImage::GetSize() const noexcept
{
    if (bitmap)
        return YSize{bitmap->GetWidth(), bitmap->GetHeight()};
    if (mask)
        return YSize{mask->GetWidth(), mask->GetHeight()};
    return YSize{};
}

YContentData::YContentData()
{
    Clear();
}

// Borrowed pointers are copied as they are, and the owned bitmap is shared, which keeps an
// imageBitmap_ that points to it valid in the copy. An owned painter and the document are cloned
// instead.
YContentData::YContentData(const YContentData& other)
    : YContentRecord(other), textOpacity(other.textOpacity), textColorIndex(other.textColorIndex),
      textColor(other.textColor), font(other.font), imageFlags(other.imageFlags), imageOpacity(other.imageOpacity),
      imageColorIndex(other.imageColorIndex), arrangement(other.arrangement), spacing(other.spacing),
      borderX(other.borderX), borderY(other.borderY), alignment(other.alignment), textProvider_(other.textProvider_),
      imageKind_(other.imageKind_), imageBitmap_(other.imageBitmap_), imageIndex_(other.imageIndex_),
      imageProvider_(other.imageProvider_), paintFunction_(other.paintFunction_), painter_(other.painter_),
      ownedBitmap_(other.ownedBitmap_)
{
    if (other.ownedPainter_)
    {
        ownedPainter_ = other.ownedPainter_->Clone();
        // Replaces the pointer copied in the initializer list, which belongs to the other content
        // and would dangle once that content is gone.
        painter_ = ownedPainter_.get();
    }
    if (other.stml_)
        stml_ = YMakeUnique<YSTML>(*other.stml_);
}

YContentData::~YContentData() = default;

// A null record also fails the cast and yields a fresh, empty full record. An upgrade changes the
// record behind the handle, so pointers obtained from GetData before the call should be fetched
// again.
YContentData& YContentData::Of(YContent& content)
{
    YContentRecord* record = content.GetData();
    if (auto* full = dynamic_cast<YContentData*>(record))
        return *full;
    auto upgraded = YMakeUnique<YContentData>();
    if (record)
    {
        upgraded->flags = record->flags;
        upgraded->text = record->text;
        upgraded->textFlags = record->textFlags;
    }
    YContentData& result = *upgraded;
    content.ReplaceRecord(std::move(upgraded));
    return result;
}

YContentData& YContentData::ForChange(YContent& content)
{
    // Detaching must come first: Of returns an already full record as it stands, so a write would
    // otherwise reach the other holders too.
    content.Detach();
    return Of(content);
}

YContent YContentData::FromText(const YString& text, uint8_t textFlags)
{
    auto record = YMakeUnique<YContentData>();
    record->flags = kTextFlag;
    record->text = text;
    record->textFlags = textFlags;
    return YContent(std::move(record));
}

std::unique_ptr<YContentRecord> YContentData::Copy() const
{
    return YMakeUnique<YContentData>(*this);
}

// A provider runs again on every call, so two calls may return different texts.
YString YContentData::GetText(const YContent& content) const
{
    if (!textProvider_)
        return text;
    YString produced;
    textProvider_(produced, content);
    return produced;
}

void YContentData::ReleaseParts() noexcept
{
    painter_ = nullptr;
    ownedPainter_.reset();
    stml_.reset();
    ownedBitmap_.reset();
}

void YContentData::Clear()
{
    flags = 0;
    text = YString();
    textFlags = kClearedTextFormat;
    textOpacity = 255;
    imageOpacity = 255;
    textColorIndex = YStdColor::Text;
    textProvider_ = nullptr;
    paintFunction_ = nullptr;
    font = YStdFont::ControlFont;
    imageFlags = 0;
    imageColorIndex = YStdColor::Shape;
    imageKind_ = YContentImageKind::Bitmap;
    imageBitmap_ = nullptr;
    imageIndex_ = 0;
    imageProvider_ = nullptr;
    arrangement = 1;
    spacing = 0;
    ReleaseParts();
}

void YContentData::SetText(const YString& newText)
{
    flags |= kText;
    text = newText;
    // GetText prefers a provider, so one left in place would hide the new text.
    textProvider_ = nullptr;
}

// Writes all four fields, so nothing of the previous image survives: after SetStdIcon with 3, the
// bitmap and the provider are null and the index is 3.
void YContentData::SetImage(YContentImageKind kind, const YBitmap* bitmap, int32_t index,
                            YContentImageProvider provider) noexcept
{
    imageKind_ = kind;
    imageBitmap_ = bitmap;
    imageIndex_ = index;
    imageProvider_ = provider;
    flags |= kImage;
}

void YContentData::SetBitmap(const YBitmap* bitmap) noexcept
{
    SetImage(YContentImageKind::Bitmap, bitmap, 0, nullptr);
}

void YContentData::SetTintedBitmap(const YBitmap* bitmap) noexcept
{
    SetImage(YContentImageKind::TintedBitmap, bitmap, 0, nullptr);
}

void YContentData::SetStdIcon(YStdIcon icon) noexcept
{
    SetImage(YContentImageKind::StdIcon, nullptr, icon, nullptr);
}

void YContentData::SetStdBitmap(YStdBitmap bitmap) noexcept
{
    SetImage(YContentImageKind::StdBitmap, nullptr, int32_t(bitmap), nullptr);
}

void YContentData::SetImageProvider(YContentImageProvider provider) noexcept
{
    SetImage(YContentImageKind::ImageProvider, nullptr, 0, provider);
}

void YContentData::SetPainter(YContentPainter* painter) noexcept
{
    // Passing the painter already owned keeps it alive; a different pointer, null included,
    // destroys the owned one.
    if (painter != ownedPainter_.get())
        ownedPainter_.reset();
    painter_ = painter;
    flags = uint16_t((flags | kPainter) & ~kOwnedPainter);
}

void YContentData::SetPainter(std::unique_ptr<YContentPainter> painter) noexcept
{
    // Read before the move below, which leaves the parameter null.
    painter_ = painter.get();
    ownedPainter_ = std::move(painter);
    flags |= kPainter | kOwnedPainter;
}

void YContentData::SetPaintFunction(YContentPaintFunction function) noexcept
{
    paintFunction_ = function;
    flags |= kPainter;
}

void YContentData::SetSTMLText(const YString& markup)
{
    // Parsed before the content is cleared, so that bad markup changes nothing.
    const bool singleLine = (textFlags & uint8_t(YAlignment::SingleLine)) != 0;
    SetSTML(YMakeUnique<YSTML>(markup, singleLine));
}

void YContentData::SetSTML(std::unique_ptr<YSTML> document)
{
    // Must precede the assignment, because Clear also releases stml_.
    Clear();
    flags |= kSTML;
    stml_ = std::move(document);
}

void YContentData::SetBorders(YPoint borders) noexcept
{
    borderX = int16_t(borders.x);
    borderY = int16_t(borders.y);
    // These bits make Resolve take the values even when they are 0; without them the style's
    // borders apply.
    flags |= kExplicitBorderX | kExplicitBorderY;
}

YContentImage YContentData::GetImage(YContent& content, YStyledDrawer& drawer) const
{
    switch (imageKind_)
    {
    case YContentImageKind::Bitmap:
    case YContentImageKind::TintedBitmap:
        return YContentImage{imageBitmap_, nullptr};
    case YContentImageKind::StdIcon:
        return YContentImage{nullptr, drawer.GetStdIcon(imageIndex_)};
    case YContentImageKind::StdBitmap:
        return YContentImage{drawer.GetStdBitmap(YStdBitmap(imageIndex_)), nullptr};
    case YContentImageKind::ImageProvider:
        return YContentImage{imageProvider_ ? imageProvider_(content, drawer) : nullptr, nullptr};
    }
    return YContentImage{};
}

int32_t YContentData::GetSpacing(YStyledDrawer& drawer) const
{
    // The explicit spacing can only widen the gap: with a style value of 4, a spacing of 2 gives 4
    // and one of 10 gives 10.
    return std::max(drawer.GetStdSize(IsStacked() ? YStdSize::YSpaceInYContent : YStdSize::XSpaceInYContent), spacing);
}

bool YContentData::IsEmpty(const YContent& content) const
{
    if (flags & (kImage | kPainter | kSTML))
        return false;
    if (!(flags & kText))
        return true;
    return GetText(content).IsEmpty();
}

bool YContentData::IsPlainText(const YContent& content) const
{
    // Equality rather than a bit test: text with an explicit horizontal border has flags 1 + 32 =
    // 33 and fails.
    return flags == kText && !GetText(content).IsEmpty();
}

bool YContentData::IsMultiLine(YContent& content) const
{
    // The order painter, document, text is the precedence the measuring methods use as well. A
    // paint function counts as single-line.
    if (flags & kPainter)
        return !paintFunction_ && painter_ && painter_->IsMultiLine(content);
    if (flags & kSTML)
        return stml_ && stml_->IsMultiLine();
    if (flags & kText)
        return (textFlags & uint8_t(YAlignment::SingleLine)) == 0;
    return false;
}
