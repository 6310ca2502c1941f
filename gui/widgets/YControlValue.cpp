/*
 * Keeps one or two value objects and the displayed content in step. User operations such as
 * StepValue, SetNormalizedValue and OnValueText open a ChangeScope, alter the object and run
 * ExecuteOnChange inside it, with Repaint either within the scope or after it. Repaint turns the
 * values into content, which Paint later draws over the optional bar. Setters and state loading
 * change the objects under the write lock and do not notify by themselves, but Repaint does when
 * it has to swap a crossed range.
 */
#include "gui/widgets/YControlValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/platform/LockGuard.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YValueIndex.h"
#include "gui/control/YWidgetServices.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/control/xml/YXmlLoader.h"
#include "gui/drawing/YDrawer.h"

namespace
{
constexpr uint8_t kValueCentredSingleLine = 25;
constexpr uint8_t kLeftSingleLine = 24;

// Changes a flag for one scope.
class UpperCaseOff
{
public:
    // The flag is saved in the initializer list, before the body clears it, and the destructor
    // puts it back on every way out of the scope.
    explicit UpperCaseOff(YControl& control) noexcept : control_(control), saved_(control.Flags().upperCase)
    {
        control_.EditFlags().upperCase = false;
    }
    ~UpperCaseOff() { control_.EditFlags().upperCase = saved_; }
    UpperCaseOff(const UpperCaseOff&) = delete;
    UpperCaseOff& operator=(const UpperCaseOff&) = delete;

private:
    YControl& control_;
    bool saved_;
};
} // namespace

// The write lock is taken before the counter goes up, and the destructor's body lowers the counter
// before the lock member is released, so the counter moves only under the lock. Scopes may nest
// because it counts rather than being a flag.
YControlValue::ChangeScope::ChangeScope(YControlValue& control) : control_(control), lock_(control, YERWLock::kWrite)
{
    if (control_.changeCounter_)
        ++*control_.changeCounter_;
}

YControlValue::ChangeScope::~ChangeScope()
{
    if (control_.changeCounter_)
        --*control_.changeCounter_;
}

YControlValue::YControlValue(YControl* parent, const YString& identifier, YValueBinding value, YValueBinding maximum)
    : YControlContent(parent, identifier, YContent::FromText(YString(), kLeftSingleLine)), value_(std::move(value)),
      maximum_(std::move(maximum))
{
    valueFlags_ = uint8_t(kValueButton | kTextEntry);
    promptRelease_.tickEvent.AddHandler(this, &YControlValue::OnPromptReleaseTick);
    // Within a constructor this virtual call reaches YControlValue::Repaint, not an override, so a
    // derived class with its own display must repaint itself.
    if (value_)
        Repaint();
}

YControlValue::~YControlValue()
{
    ReleaseOwnedValues();
    editDialog_.reset();
    valueMenu_.reset();
}

void YControlValue::ReleaseOwnedValues()
{
    // Bindings that do not own their object stay. LoadFromXML relies on this too: an outside
    // variable remains bound unless the description supplies a replacement.
    if (value_.Owns())
        value_ = YValueBinding();
    if (maximum_.Owns())
        maximum_ = YValueBinding();
}

void YControlValue::SetValueFlag(uint8_t flag, bool on) noexcept
{
    // Flags combine as bits: 12 with flag 16 switched on gives 28, and switching it off gives 12
    // again.
    valueFlags_ = on ? uint8_t(valueFlags_ | flag) : uint8_t(valueFlags_ & ~flag);
}

YControlValue::DragEvents& YControlValue::Drag()
{
    if (!dragEvents_)
        dragEvents_ = std::make_unique<DragEvents>();
    return *dragEvents_;
}

YControlNotifyEvent& YControlValue::GetDragStartEvent()
{
    return Drag().start;
}

YControlNotifyEvent& YControlValue::GetDragEndEvent()
{
    return Drag().end;
}

void YControlValue::BeginDragging(uint8_t flag)
{
    SetValueFlag(flag, true);
    // The flag is set even during a running drag, but only the first call reports a start.
    // userDrag_ is already true when the handlers run.
    if (std::exchange(userDrag_, true))
        return;
    if (dragEvents_)
        dragEvents_->start.CallHandlers(MakeNotifyParams(this));
}

void YControlValue::EndDragging(uint8_t otherFlags)
{
    // The flags are cleared even if no drag was begun; the end handlers run only for a drag that
    // BeginDragging opened, which keeps the two events paired.
    SetValueFlag(uint8_t(kDragging | otherFlags), false);
    if (!std::exchange(userDrag_, false))
        return;
    if (dragEvents_)
        dragEvents_->end.CallHandlers(MakeNotifyParams(this));
}

void YControlValue::SetValue(YValueBinding value)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        value_ = std::move(value);
    }
    Repaint();
}

void YControlValue::SetMaximum(YValueBinding maximum)
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        maximum_ = std::move(maximum);
    }
    Repaint();
}

YContent YControlValue::GetValueLabel()
{
    return YContent::FromText(YString(), kLeftSingleLine);
}

void YControlValue::Validate(YValue* value)
{
    if (value)
        value->Validate();
}

int32_t YControlValue::CurrentItemIndex() const
{
    return value_ ? NormalizedValueToIndex(*value_) : 0;
}

void YControlValue::Repaint()
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    // A variable written from outside may hold anything; the display shows
    // it in range.
    Validate(value_.Get());
    Validate(maximum_.Get());
    YContent content;
    if (value_ && maximum_)
    {
        // Both positions are read before either is written, so the swap loses nothing: a value at
        // 0.8 with a maximum at 0.3 becomes 0.3 and 0.8. The objects themselves change, not just
        // the text, hence the change scope and the notification.
        const double low = value_->GetNormalized();
        const double high = maximum_->GetNormalized();
        if (low > high)
        {
            ChangeScope change(*this);
            value_->SetNormalized(high);
            maximum_->SetNormalized(low);
            ExecuteOnChange();
        }
        YString text = value_->GetText();
        text.AppendText(" .. ");
        text.Append(maximum_->GetText());
        content = YContent::FromText(text, kValueCentredSingleLine);
    }
    else if (value_)
    {
        content = value_->GetContent();
        // The value may share this content, so it is detached before the flags are overwritten.
        content.Detach();
        content.GetData()->textFlags = kValueCentredSingleLine;
    }
    else
        content = YContent::FromText(YString(), kLeftSingleLine);
    SetContentQuiet(content);
    Invalidate();
}

void YControlValue::StepValue(int32_t steps, int32_t which)
{
    YValue* object = ValueObject(which);
    if (steps == 0 || !object)
        return;
    ChangeScope change(*this);
    // The display is refreshed only if the object reports a change, while the notification below
    // runs either way.
    if (object->Step(steps))
        Repaint();
    ExecuteOnChange();
}

void YControlValue::SetNormalizedValue(int32_t which, double position)
{
    YValue* object = ValueObject(which);
    // NaN has to be caught before the clamp, since it compares false with both bounds and would
    // pass through.
    if (!object || std::isnan(position))
        return;
    ChangeScope change(*this);
    if (object->SetNormalized(std::clamp(position, 0.0, 1.0)))
        Repaint();
    ExecuteOnChange();
}

void YControlValue::ResetToDefault()
{
    ChangeScope change(*this);
    // The two results are stored separately so that both objects are reset; a single "or"
    // expression would skip the maximum once the value had changed.
    const bool value = value_ && value_->SetDefault();
    const bool maximum = maximum_ && maximum_->SetDefault();
    ExecuteOnChange();
    if (value || maximum)
        Repaint();
}

bool YControlValue::HasItemList()
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    return value_ && !maximum_ && value_->GetItemCount() > 0;
}

void YControlValue::ChooseItem(int32_t index)
{
    if (!value_ || index < 0)
        return;
    {
        ChangeScope change(*this);
        value_->SetItemIndex(index);
        // The notification belongs inside the scope, while the owner's counter is still raised;
        // the repaint follows once the scope has closed.
        ExecuteOnChange();
    }
    Repaint();
    Update();
}

void YControlValue::CycleItem(int32_t delta)
{
    if (!HasItemList())
        return;
    const int64_t count = value_->GetItemCount();
    const int64_t current = CurrentItemIndex();
    // Adding count before the second remainder handles negative steps: with 5 items, going back 1
    // from item 0 gives (-1 + 5) % 5 = 4. The 64-bit operands keep the sum from overflowing.
    const int64_t next = ((current + delta) % count + count) % count;
    ChooseItem(int32_t(next));
}

void YControlValue::OnValueText(const YString& text)
{
    if (!value_)
        return;
    {
        ChangeScope change(*this);
        // The owner is notified whether or not the text could be parsed, and the repaint shows
        // what the object made of it.
        value_->SetText(text);
        ExecuteOnChange();
    }
    Repaint();
}

void YControlValue::OnMaximumText(const YString& text)
{
    if (!maximum_)
        return;
    {
        ChangeScope change(*this);
        maximum_->SetText(text);
        ExecuteOnChange();
    }
    Repaint();
}

int32_t YControlValue::WheelSteps(int32_t delta) noexcept
{
    // Division drops the remainder: 240 gives 2 and 180 gives 1. Smaller turns count as one step,
    // so 30 gives 1, -30 gives -1 and 0 gives 0.
    if (delta >= 120 || delta <= -120)
        return delta / 120;
    return (delta > 0) - (delta < 0);
}

int32_t YControlValue::ProcessStepKeys(const YControlMessage& message, int32_t which)
{
    constexpr int32_t kKeyStep = 10;
    const bool down = message.kind == YMessageKind::KeyDown;
    if (!down && message.kind != YMessageKind::KeyUp)
        return 0;
    const int32_t step = (message.modifiers & YModifier::Command) ? 1 : kKeyStep;
    // The listed keys return 1 even if the addressed object is null, so callers must not read the
    // result as a sign that a value changed.
    switch (message.key)
    {
    case YKeyCode::Home:
    case YKeyCode::End:
        if (down)
            SetNormalizedValue(which, message.key == YKeyCode::Home ? 0.0 : 1.0);
        return 1;
    case YKeyCode::Left:
    case YKeyCode::Down:
    case YKeyCode::Right:
    case YKeyCode::Up:
        if (down)
            StepValue(message.key == YKeyCode::Left || message.key == YKeyCode::Down ? -step : step, which);
        return 1;
    default:
        return 0;
    }
}

void YControlValue::LoadFromXML(YXMLItem& element)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    YControlContent::LoadFromXML(element);
    ReleaseOwnedValues();
    YControl::YXmlLoader& loader = CurrentXmlLoader();
    if (YXMLItem* item = element.FindSubItem("value"))
        if (std::unique_ptr<YValue> value = loader.CreateValueFromXML(*item))
            value_ = YValueBinding::Own(std::move(value));
    if (YXMLItem* item = element.FindSubItem("maxvalue"))
        if (std::unique_ptr<YValue> maximum = loader.CreateValueFromXML(*item))
            maximum_ = YValueBinding::Own(std::move(maximum));
    // Runs last, as it replaces the content loaded by the base call with the text of the values.
    Repaint();
}

void YControlValue::UpdatePosition()
{
    YControlContent::UpdatePosition();
    Repaint();
}

void YControlValue::PaintValueContent(YDrawer& drawer, YContent& content, const YRect& rect)
{
    UpperCaseOff upperCase(*this);
    PaintContent(drawer, content, rect);
}

void YControlValue::Paint(YDrawer& drawer)
{
    YWindowLockGuard lock(*this, YERWLock::kRead);
    const YRect rect = GetContentRect();
    if (barAlpha_ != 0 && value_ && !rect.IsEmpty())
    {
        const double position = value_->GetNormalized();
        // The bar ends at the rounded position: from left 10 to right 110, position 0.256 gives
        // 25.6, so the end is 10 + 25 + 1 = 36. NaN counts as 0, and the clamp below keeps the end
        // inside the rectangle.
        const double v = double(rect.right - rect.left) * (std::isnan(position) ? 0.0 : position);
        const double whole = std::floor(v);
        const int64_t end = rect.left + int64_t(whole) + (v - whole >= 0.5 ? 1 : 0);
        YColor color = GetStyle().GetStdColor(YStdColor::Shape, this, GetDrawState());
        // Scales the style's alpha by the bar's: 255 with a bar alpha of 128 gives 256 * 128 / 256
        // = 128, and 255 with 255 stays 255.
        color.a = uint8_t(((uint32_t(color.a) + 1) * barAlpha_) / 256);
        drawer.FillRectangle(
            YRect{rect.left, rect.top, int32_t(std::clamp<int64_t>(end, rect.left, rect.right)), rect.bottom}, color,
            YColorOp::Alphablend);
    }
    // Taken after the window lock, in the order the base class requires. Drawing the content after
    // the bar leaves the text on top.
    LockGuard guard(GetContentLock());
    PaintValueContent(drawer, *GetContentPtr(), rect);
}

bool YControlValue::SaveState(YXMLItem& element)
{
    bool saved = YControlContent::SaveState(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    if (value_)
        saved = value_->SaveToXML(element);
    // The call stands left of the "or" so that the maximum is written even when the value has
    // already been saved.
    if (maximum_)
        saved = maximum_->SaveToXML(*element.GetOrCreateSubItem("MaxValue")) || saved;
    return saved;
}

void YControlValue::LoadState(YXMLItem& element)
{
    YControlContent::LoadState(element);
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (value_ && element.HasAttribute("selected"))
        {
            const int32_t count = value_->GetItemCount();
            // The index is limited to 0 ... count - 1, or to 0 for a value without items. This
            // branch leaves the maximum as it was, apart from the validation below.
            value_->SetItemIndex(ParseXmlInteger(element.GetAttribute(), 0, std::max(count - 1, 0)));
        }
        else
        {
            if (value_)
                value_->LoadFromXML(element);
            if (maximum_)
                maximum_->LoadFromXML(*element.GetOrCreateSubItem("MaxValue"));
        }
        Validate(value_.Get());
        Validate(maximum_.Get());
    }
    Repaint();
    // The handlers run after the write lock's scope has ended and the display is current.
    // OnNoSavedState raises the same event, so listeners hear about both outcomes.
    if (YControlEvents* events = GetEventsIfMade())
        events->stateLoaded.CallHandlers(MakeNotifyParams(this));
}

void YControlValue::OnNoSavedState()
{
    {
        YWindowLockGuard lock(*this, YERWLock::kWrite);
        if (value_)
            value_->SetDefault();
        if (maximum_)
            maximum_->SetDefault();
    }
    Repaint();
    if (YControlEvents* events = GetEventsIfMade())
        events->stateLoaded.CallHandlers(MakeNotifyParams(this));
}
