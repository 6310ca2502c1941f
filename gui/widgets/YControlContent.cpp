/*
 * Stores a shared content, measures it and paints it, with contentLock_ guarding the content and
 * the vertical text state. SetVerticalText only records a text; the next GetMinimalSize or Paint
 * calls BuildVerticalTextImage, which renders it, turns it and puts the picture into content_.
 * From then on the ordinary measuring and painting code handles it like other content.
 */
#include "gui/widgets/YControlContent.h"

#include "framework/platform/LockGuard.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"

namespace
{
constexpr uint8_t kContentCentredSingleLine = 25;
} // namespace

YControlContent::YControlContent(YControl* parent, const YString& identifier, const YContent& content)
    : YControl(parent, identifier), content_(content)
{
}

YContent YControlContent::GetContent()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    LockGuard guard(contentLock_);
    return content_;
}

void YControlContent::SetContent(const YContent& content)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    {
        LockGuard guard(contentLock_);
        content_ = content;
        // The hook runs with the window lock and the content lock held, and it may alter the
        // stored content before the repaint is requested.
        OnContentChanged(content_);
    }
    Invalidate();
}

void YControlContent::SetContentQuiet(const YContent& content)
{
    LockGuard guard(contentLock_);
    content_ = content;
    OnContentChanged(content_);
}

void YControlContent::SetVerticalText(const YString& text, bool bottomToTop)
{
    LockGuard guard(contentLock_);
    verticalText_ = text;
    bottomToTop_ = bottomToTop;
    // Dropping the old picture makes the next BuildVerticalTextImage render the new text and
    // direction.
    verticalTextImage_.reset();
}

void YControlContent::CenterSingleLine()
{
    ContentForChange().GetData()->textFlags = kContentCentredSingleLine;
    SetLayoutRatio(YPoint{100, GetLayoutRatio().y});
    SetLayoutPlacement(YPlacement::CenterCenter);
}

YContent& YControlContent::ContentForChange()
{
    // Detaching first keeps a change of this control's content away from others that share it.
    content_.Detach();
    return content_;
}

void YControlContent::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    LockGuard guard(contentLock_);
    YContentData::LoadFromXML(content_, element);
}

void YControlContent::ReleaseStyleData()
{
    YControl::ReleaseStyleData();
    LockGuard guard(contentLock_);
    verticalTextImage_.reset();
}

// Callers hold the content lock. An existing picture is kept; without a font or a measurable text
// nothing is stored, so a later call tries again.
void YControlContent::BuildVerticalTextImage()
{
    if (verticalText_.IsEmpty() || verticalTextImage_)
        return;
    YFont* font = GetStyleFont();
    if (!font)
        return;
    const YTextSize size = font->GetTextSize(verticalText_);
    if (size.width <= 0 || size.height <= 0)
        return;
    YBitmap text(size.width, size.height);
    text.Fill(YColor(255, 255, 255, 0));
    {
        YDrawerUsingStyle<YDrawerToYBitmap> drawer(*this, GetStyle(), &text);
        // The rectangle's right and bottom are the last pixels: a 40 by 12 text uses 0, 0, 39, 11
        // and becomes 12 by 40 once turned.
        drawer.DrawAlignedText(*font, YRect{0, 0, size.width - 1, size.height - 1}, verticalText_,
                               YAlignment(kContentCentredSingleLine), YColor(255, 255, 255, 255), YColorOp::Alphablend);
    }
    auto turned = std::make_shared<YBitmap>();
    if (bottomToTop_)
        text.RotateCounterClockwise(*turned);
    else
        text.RotateClockwise(*turned);
    YContent content(std::make_unique<YContentData>());
    YContentData& data = YContentData::ForChange(content);
    // The content shares ownership of the picture, which keeps the raw pointer passed for tinting
    // valid even after ReleaseStyleData resets the member.
    data.SetOwnedBitmap(turned);
    data.SetTintedBitmap(turned.get());
    data.imageColorIndex = YStdColor::Text;
    verticalTextImage_ = std::move(turned);
    content_ = content;
}

void YControlContent::GetMinimalSize(int32_t& width, int32_t& height)
{
    LockGuard guard(contentLock_);
    // The picture must exist before measuring, or the size would be that of the previous content.
    BuildVerticalTextImage();
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    YContentData& data = YContentData::Of(content_);
    if (Flags().plastic)
    {
        width = data.GetMinimalWidth(content_, measure);
        height = data.GetHeight(content_, measure);
        return;
    }
    data.GetSize(content_, measure, width, height);
}

int32_t YControlContent::GetExtentFor(int32_t axis, int32_t size)
{
    LockGuard guard(contentLock_);
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    YContentData& data = YContentData::Of(content_);
    return axis == 0 ? data.GetHeightForWidth(content_, measure, size, nullptr)
                     : data.GetWidthForHeight(content_, measure, size);
}

bool YControlContent::PaintBackground(YDrawer& drawer)
{
    const YControlType type = GetControlType();
    if (type == YControlType::Empty || type == YControlType::NoBackground)
        return true;
    return YControl::PaintBackground(drawer);
}

void YControlContent::PaintContent(YDrawer& drawer, YContent& content, const YRect& rect)
{
    // A drawer that offers no styled drawer gets nothing painted.
    if (YStyledDrawer* styled = drawer.GetStyledDrawer())
        YContentData::Of(content).Paint(content, *styled, rect);
}

void YControlContent::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    // BuildVerticalTextImage may replace content_ here, and it is this lock, not the window's read
    // lock, that protects the change.
    LockGuard guard(contentLock_);
    BuildVerticalTextImage();
    PaintContent(drawer, content_, GetContentRect());
}
