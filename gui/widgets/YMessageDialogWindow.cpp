/*
 * Lays out the window behind the message boxes: a picture at the left, the message as client
 * control and a row of buttons at the bottom. The constructor builds all of it with blank buttons
 * that answer Ok; the creator then fills them in through GetButton before showing the window. Two
 * helpers make the contents that go with it, an icon label for a button and a standard picture.
 */
#include "gui/widgets/YMessageDialogWindow.h"

#include <algorithm>
#include <memory>

#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kMessageButtonHeight = 24;
constexpr uint8_t kMessageHelpButtonBit = 8;
} // namespace

YContent MakeIconLabel(const char* iconName, const YString& text)
{
    YContent content = YContent::FromText(text);
    YContentData& data = YContentData::ForChange(content);
    data.SetStdIcon(ParseStdIconName(iconName));
    // Without text the text flag is cleared, so the content counts as an icon alone instead of an
    // icon beside an empty caption.
    if (text.IsEmpty())
        data.flags = uint16_t(data.flags & ~YContentRecord::kTextFlag);
    return content;
}

YContent MakeStdBitmapContent(YStdBitmap bitmap)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdBitmap(bitmap);
    return content;
}

YMessageDialogWindow::YMessageDialogWindow(YControl* owner, const YString& caption, const YContent& text,
                                           const YContent& picture, int32_t buttonCount, int32_t defaultIndex)
    : YControl(nullptr, YString())
{
    // A quarter of the screen wide; the first layout gives the height.
    const YRect area = GetScreenArea(nullptr);
    // The right edge is inclusive, hence the + 1: a screen from 0 to 1919 is 1920 wide and gives a
    // window of 480. The height of 1 is only a placeholder.
    CreateWindow(owner, caption, 0, YPoint{0, 0}, YSize{(area.right - area.left + 1) / 4, 1}, false);
    EditFlags().resizableX = false;
    EditFlags().resizableY = false;
    EditFlags().autoSaveState = false;
    EditFlags().autoDetectMinimalSize = false;
    EditFlags().initialSizesDone = false;
    EditFlags().closeWhenInactive = false;

    picture_ = &Make<YStatic>("Image", picture, false);

    // The window's own copy: the caller's content keeps its flags.
    YContent message(text);
    message.Detach();
    YContentData& data = YContentData::ForChange(message);
    data.alignment = YPlacement::CenterCenter;
    // Only the plain format is swapped for the cleared one; a message that comes with other text
    // flags keeps them.
    if (data.textFlags == YContentRecord::kPlainTextFormat)
        data.textFlags = YContentRecord::kClearedTextFormat;
    text_ = &Make<YStatic>("Info", message, true);
    text_->EditFlags().upperCase = false;
    text_->EditFlags().plasticAdaptSize = true;
    text_->SetLayoutRatio(YPoint{100, 100});
    text_->SetLayoutBorder(YPoint{10, 10});
    SetClientControl(text_);

    auto* row = &MakeLayout<YLayoutBottom>();
    // At least one button is made, so index 0 exists even for a count of 0, and a count above
    // kMaxButtons is cut down to it.
    buttonCount_ = std::clamp(buttonCount, 1, kMaxButtons);
    for (int32_t i = 0; i < buttonCount_; ++i)
    {
        auto* button = &Make<YButton>(YString::Printf("Button%d", int(i)), YContent::FromText(YString()));
        button->SetModalResult(YModalValue::Ok);
        button->SetMinimalClientSize(YSize{button->GetMinimalClientSize().width, kMessageButtonHeight});
        row->Add(*button);
        buttons_[size_t(i)] = button;
    }
    // An index outside the row, such as 3 with three buttons, leaves the window without a default
    // button and sets no focus here.
    if (defaultIndex >= 0 && defaultIndex < buttonCount_)
    {
        buttons_[size_t(defaultIndex)]->SetDefault();
        buttons_[size_t(defaultIndex)]->SetFocus();
    }

    MakeLayout<YLayoutBottom>(); // kept empty
    MakeLayout<YLayoutLeft>().Add(*picture_);
    // Clears the help button's bit and leaves the other caption buttons as they are.
    SetCaptionButtonSet(uint8_t(GetCaptionButtonSet() & ~kMessageHelpButtonBit));
}
