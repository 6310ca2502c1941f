#include "gui/widgets/YProgressWindow.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"

namespace
{
// The Cancel button marks the window cancelled instead of closing it: the
// operation stops at its next check and closes the window itself.
class CancelButton final : public YButton
{
public:
    CancelButton(YProgressWindow& window) : YButton(&window, "buttoncancel", YContent()), window_(window)
    {
        SetContent(YContent::FromText(YTranslate("Cancel")));
    }
    void Press(YPoint) override { window_.Cancel(); }

private:
    YProgressWindow& window_;
};
} // namespace

YProgressWindow::YProgressWindow(YControl* owner, const YString& title, int32_t stageCount, int32_t lineCount)
    : YWindow(owner, "ProgressWindow", title, 0)
{
    Flags().initialSizesDone = false;
    Flags().closeOnEscape = false;
    auto* row = new YLayoutBottom(this);
    row->Add(*new CancelButton(*this));
    auto* body = new YLayoutVertical(this);
    for (int32_t i = 0; i < lineCount; ++i)
    {
        lines_.push_back(new YStatic(this, YString::Printf("Line%d", int(i + 1)), YContent(), true));
        body->Add(*lines_.back());
    }
    for (int32_t i = 0; i < stageCount; ++i)
    {
        bars_.push_back(new YProgressBar(this, YString::Printf("Bar%d", int(i + 1)), 0.0, 1.0));
        body->Add(*bars_.back());
        offsets_.push_back(0.0);
    }
}

void YProgressWindow::CheckCancelled() const
{
    if (cancelled_)
        YThrowTranslated("Processing has been cancelled.");
}

void YProgressWindow::SetStageOffset(int32_t stage, double offset)
{
    if (stage < 0 || stage >= int32_t(offsets_.size()))
        YThrowTranslated("Index out of range.");
    offsets_[size_t(stage)] = offset;
}

void YProgressWindow::SetPosition(int32_t stage, double value)
{
    if (stage < 0 || stage >= int32_t(bars_.size()))
        YThrowTranslated("Index out of range.");
    const double offset = offsets_[size_t(stage)];
    YProgressBar& bar = *bars_[size_t(stage)];
    bar.SetValue(std::clamp(value - offset, bar.GetMinimum(), bar.GetMaximum()));
}

double YProgressWindow::GetPosition(int32_t stage) const
{
    if (stage < 0 || stage >= int32_t(bars_.size()))
        YThrowTranslated("Index out of range.");
    return bars_[size_t(stage)]->GetValue() + offsets_[size_t(stage)];
}

void YProgressWindow::SetProgress(int32_t stage, double fraction)
{
    CheckCancelled();
    if (stage < 0 || stage >= int32_t(offsets_.size()))
        YThrowTranslated("Index out of range.");
    SetPosition(stage, fraction + offsets_[size_t(stage)]);
}

void YProgressWindow::SetText(const YContent& content, int32_t line)
{
    CheckCancelled();
    if (line < 0 || line >= int32_t(lines_.size()))
        YThrowTranslated("Index out of range.");
    YStatic& text = *lines_[size_t(line)];
    text.SetContent(content);
    text.UpdateWindow();
    FlushMessagesOfThisWindow();
}

int32_t YProgressWindow::PreProcessMessage(YControl* child, const YControlMessage& message)
{
    if (message.kind == YMessageKind::KeyDown && message.key == YKeyCode::Escape)
    {
        Cancel();
        return 1;
    }
    return YWindow::PreProcessMessage(child, message);
}
