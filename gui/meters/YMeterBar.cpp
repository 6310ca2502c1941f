/*
 * Shows a meter source's values as bars in a panel and tells the caller whether the picture
 * changed. CreateControl builds the panel and its bars, UpdateControl applies visibility, layout
 * share and colour thresholds, and UpdateDisplay reads the source and moves the range ends. The
 * ranges belong to the meter and are only lent to the bars, which pick up the new ends at their
 * next paint. The variants at the end replace SetBarValues to turn the same value and held value
 * into other ends and colours. A missing source is tolerated throughout, and a missing block
 * mostly means default looks.
 */
#include "gui/meters/YMeterBar.h"

#include <algorithm>
#include <cstring>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YContent.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/meters/YMeterSource.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr uint8_t kValueTextFlags = 24;
constexpr uint8_t kNameTextFlags = 25;
// The Ctrl key in a message's modifier bits: reset this meter only.
constexpr uint8_t kCtrlKey = 0x10;
constexpr int32_t kValueTextHeight = 16;
// An own colour that defers to the standard colour.
constexpr YColor kNoOwnColor{255, 255, 255, 0};

// Shows the text unless the button shows it already; true when it changed.
bool ShowValueText(YButton& button, const YString& text)
{
    if (button.GetContent().GetText() == text)
        return false;
    button.SetContent(YContent::FromText(text, kValueTextFlags));
    return true;
}
} // namespace

// --- Base -------------------------------------------------------------------------

void YMeters::YMeterBase::SetChannelsAndSampleRate(int32_t channels, double /*rate*/)
{
    // Relaxed order is enough because the count stands alone: no other data is published with it.
    // The rate is not used.
    channels_.store(channels, std::memory_order_relaxed);
}

void YMeters::YMeterBase::Reset()
{
    if (source_)
        source_->Reset();
}

YString YMeters::YMeterBase::FormatValue(double value) const
{
    return source_ ? source_->FormatValue(value) : YString();
}

void YMeters::YMeterBase::Store(const YStoreContext& context)
{
    // HasSettings is asked before the sub-item is created, so a source with nothing to store
    // leaves no empty "Source" item behind.
    if (!source_ || !context.item || !source_->HasSettings(context))
        return;
    source_->StoreSettings(YStoreContext{context.store, context.item->GetOrCreateSubItem("Source")});
}

// --- Classic ------------------------------------------------------------------------

using Classic = YMeters::YMeterClassic;

// The bars belong to the control tree and may outlive this meter, while their range pointers lead
// into its members. Clearing the lists keeps a later paint from reading destroyed ranges.
Classic::~YMeterClassic()
{
    for (const auto& bar : bars_)
        if (YBarMeter* control = bar)
            control->RemoveRanges();
}

// Null for an index out of range and also for a slot whose bar was not built, as when the source
// has fewer values.
YBarMeter* Classic::GetBar(int32_t bar) const noexcept
{
    return bar >= 0 && bar < kMaxShownChannels ? bars_[size_t(bar)].Get() : nullptr;
}

YControl* Classic::CreateControl(YControl& parent)
{
    // Set before BuildControls, which uses panel_ without a check. The parent owns the panel.
    panel_ = &parent.Make<YPanel>(name_, false);
    BuildControls();
    return panel_;
}

void Classic::BuildControls()
{
    YPanel& panel = *panel_;
    // Makes the next UpdateDisplay report a change even if no value moved, since the new controls
    // have not been shown yet.
    displayed_ = false;
    const int32_t n = source_ ? source_->GetValueCount() : 0;
    const bool horizontal = block_ && block_->GetBarDisplay().horizontal;
    const bool showValueText = !block_ || block_->GetBarDisplay().showValueText;
    const bool showChannelValues = block_ && block_->GetBarDisplay().showChannelValues;
    const YStdFont nameFont = block_ ? block_->GetBarDisplay().nameFont : YStdFont::Bold;
    const YStdFont valueFont = block_ ? block_->GetBarDisplay().valueFont : YStdFont::Normal;
    const int32_t valueTextWidth = block_ ? block_->GetBarDisplay().valueTextWidth : 40;

    if (!name_.IsEmpty())
    {
        YStatic& label = panel.Make<YStatic>("name", YContent::FromText(name_, kNameTextFlags), false);
        label.SetFont(nameFont);
        if (horizontal)
        {
            label.SetMinimalClientSize(
                YSize{block_ ? block_->GetBarDisplay().horizontalNameSpace : 80, label.GetMinimalClientSize().height});
            panel.MakeLayout<YLayoutLeft>().Add(label);
        }
        else
            panel.MakeLayout<YLayoutTop>().Add(label);
    }
    // One common button serves a source with a single value, or several channels whose own values
    // are not shown. With two or more values and showChannelValues on, each bar gets its own
    // button instead and valueDisplay_ is not set here.
    if (showValueText && (n < 2 || !showChannelValues))
    {
        YButton& value = panel.Make<YButton>("Content", YContent::FromText(" ", kValueTextFlags));
        value.SetControlType(YControlType::NoBackground);
        value.SetDefaultSizeByStyle();
        value.SetFont(valueFont);
        value.SetMinimalClientSize(YSize{valueTextWidth, kValueTextHeight});
        if (!horizontal)
            value.SetLayoutRatio(YPoint{100, 0});
        if (horizontal)
            panel.MakeLayout<YLayoutRight>().Add(value);
        else
            panel.MakeLayout<YLayoutBottom>().Add(value);
        value.GetPressEvent().AddHandler(this, &Classic::OnValueButtonClick);
        value.GetRightClickEvent().AddHandler(this, &Classic::OnContextClick);
        valueDisplay_ = &value;
    }
    // Horizontal bars are stacked and vertical ones stand side by side. The casts give both
    // branches the one type the conditional needs.
    YLayout& barsLayout = horizontal ? static_cast<YLayout&>(panel.MakeLayout<YLayoutVertical>())
                                     : static_cast<YLayout&>(panel.MakeLayout<YLayoutHorizontal>());
    for (int32_t i = 0; i < std::min(n, kMaxShownChannels); ++i)
    {
        YBarMeter& bar = panel.Make<YBarMeter>(IndexedKey("Channel", i), n > 1 && showChannelValues, horizontal,
                                               valueFont, valueTextWidth, kValueTextHeight);
        if (bar.GetValueDisplay())
            bar.GetNotifyEvent().AddHandler(this, &Classic::OnValueClick);
        bar.GetRightClickEvent().AddHandler(this, &Classic::OnContextClick);
        barsLayout.Add(bar);
        bar.SetVisible(i < GetChannels());
        const size_t k = size_t(i);
        // A bar draws its ranges in the order they were added, so the hold mark goes second to lie
        // on top of the level. With both flags on, the three-colour pair covers the two-colour
        // pair.
        if (twoColorRanges)
        {
            bar.AddRange(bars2_[k]);
            bar.AddRange(holds2_[k]);
        }
        if (threeColorRanges)
        {
            for (YBarMeter::Range3Colors* range : {&bars3_[k], &holds3_[k]})
            {
                range->colorIndex[1] = YStdColor::Green;
                range->colorIndex[2] = YStdColor::Red;
                bar.AddRange(*range);
            }
        }
        bars_[k] = &bar;
    }
}

void Classic::UpdateControl()
{
    YPanel* panel = panel_;
    if (!panel)
        return;
    panel->SetVisible(IsViewVisible());
    const int32_t n = source_ ? source_->GetValueCount() : 0;
    const int32_t channels = GetChannels();
    // Gives each channel 50 but never less than 100 in total: one or two channels get 100, six get
    // 300 if the source has as many values.
    const int32_t share = std::max(100, std::min(channels, n) * 50);
    const YPoint ratio = panel->GetLayoutRatio();
    const bool horizontal = block_ && block_->GetBarDisplay().horizontal;
    // The share applies across the bars, the direction in which more channels need more room; the
    // other ratio is kept.
    panel->SetLayoutRatio(horizontal ? YPoint{ratio.x, share} : YPoint{share, ratio.y});
    for (int32_t i = 0; i < kMaxShownChannels; ++i)
    {
        YBarMeter* bar = bars_[size_t(i)];
        if (!bar)
            continue;
        bar->SetVisible(i < channels);
        // Hidden bars keep their old thresholds; they are refreshed by the UpdateControl call that
        // shows them again.
        if (i >= channels)
            continue;
        const size_t k = size_t(i);
        // Two-colour ranges change colour only at the upper bound; bandBound1 matters to the
        // three-colour ones alone. New bounds take effect here, not when they are assigned.
        bars2_[k].threshold = bandBound2;
        holds2_[k].threshold = bandBound2;
        for (YBarMeter::Range3Colors* range : {&bars3_[k], &holds3_[k]})
        {
            range->threshold1 = bandBound1;
            range->threshold2 = bandBound2;
        }
    }
}

// Returns true when a range end or a text changed, or at the first successful call after the
// controls were built. Without a source or values it returns false and leaves that first call
// pending.
bool Classic::UpdateDisplay()
{
    if (!source_)
        return false;
    const int32_t n = source_->GetValueCount();
    if (n <= 0)
        return false;
    bool changed = !displayed_;
    displayed_ = true;
    // A source with one value is read through its overall getters; from two values on, the channel
    // getters are used below. Each |= still runs its call when changed is already true, so no bar
    // or text is skipped.
    if (n == 1)
        changed |= MoveBar(0, TransformValue(source_->ToMeter(source_->GetValue())),
                           TransformValue(source_->ToMeter(source_->GetSecondValue())));
    const bool showValueText = !block_ || block_->GetBarDisplay().showValueText;
    if (showValueText)
        if (YButton* value = valueDisplay_)
            changed |= ShowValueText(*value, FormatValue(source_->GetMaximum()));
    if (n < 2)
        return changed;
    const int32_t shown = std::min(GetChannels(), kMaxShownChannels);
    for (int32_t i = 0; i < shown; ++i)
        changed |= MoveBar(i, TransformValue(source_->ToMeter(source_->GetChannelValue(i))),
                           TransformValue(source_->ToMeter(source_->GetChannelSecondValue(i))));
    if (!block_ || !block_->GetBarDisplay().showChannelValues)
        return changed;
    for (int32_t i = 0; i < shown; ++i)
        if (YBarMeter* bar = bars_[size_t(i)]; bar && bar->GetValueDisplay())
            changed |= ShowValueText(*bar->GetValueDisplay(), FormatValue(source_->GetChannelMaximum(i)));
    return changed;
}

// Compares the resulting ends rather than the incoming values, because each variant derives its
// ends differently and different values can leave them equal. An index out of range yields zeros
// both times and so no change.
bool Classic::MoveBar(int32_t bar, double value, double held)
{
    const std::array<double, 8> before = RangeEnds(bar);
    SetBarValues(bar, value, held);
    const std::array<double, 8> after = RangeEnds(bar);
    // Bitwise: a NaN end that stays NaN is no change.
    return std::memcmp(before.data(), after.data(), sizeof(before)) != 0;
}

std::array<double, 8> Classic::RangeEnds(int32_t bar) const noexcept
{
    if (bar < 0 || bar >= kMaxShownChannels)
        return {};
    const size_t k = size_t(bar);
    // Reads the ends the next paint will take, not those last drawn, so two moves between paints
    // are each judged against the latest state.
    return {bars2_[k].GetFromValue(), bars2_[k].GetToValue(), holds2_[k].GetFromValue(), holds2_[k].GetToValue(),
            bars3_[k].GetFromValue(), bars3_[k].GetToValue(), holds3_[k].GetFromValue(), holds3_[k].GetToValue()};
}

void Classic::SetBarValues(int32_t bar, double value, double held)
{
    if (bar < 0 || bar >= kMaxShownChannels)
        return;
    const size_t k = size_t(bar);
    if (twoColorRanges)
    {
        // Only the far end moves; the near end keeps its value, 0 unless set elsewhere. Both hold
        // ends get the same value, which lights a single segment.
        bars2_[k].SetTo(value);
        holds2_[k].SetFrom(held);
        holds2_[k].SetTo(held);
    }
    if (threeColorRanges)
    {
        bars3_[k].SetTo(value);
        holds3_[k].SetFrom(held);
        holds3_[k].SetTo(held);
    }
}

void Classic::OnValueClick(const YOnNotifyParams& /*params*/)
{
    // The bar's notification is treated as a click without modifiers, so within a block it resets
    // the whole block. Only the common button below can pass the Ctrl key on.
    ResetOnClick(0);
}

void Classic::OnValueButtonClick(const YOnClickParams& /*params*/)
{
    YButton* value = valueDisplay_;
    ResetOnClick(value ? value->GetModifierKeys() : 0);
}

// Ctrl limits the reset to this meter. Without a block there is nothing wider to reset, so it does
// the same.
void Classic::ResetOnClick(uint8_t modifiers)
{
    if ((modifiers & kCtrlKey) || !block_)
        Reset();
    else
        block_->Reset();
}

// Passes a right click on a bar or the common button to the meter's own listeners, with its
// processor and first data value.
void Classic::OnContextClick(const YOnClickParams& params)
{
    GetNotifyEvent().CallHandlers(YOnNotifyParams{params.processor, params.data1});
}

// --- From the top, from zero, stereo ------------------------------------------------------

namespace
{
// Clears the own colours as well, since one with a non-zero alpha would win over the index. The
// list must not be longer than the range's colour arrays: two or three entries.
template <class Range>
void SetStdColors(Range& range, std::initializer_list<YStdColor> colors)
{
    int32_t i = 0;
    for (YStdColor color : colors)
    {
        range.colorIndex[i] = color;
        range.color[i] = kNoOwnColor;
        ++i;
    }
}
} // namespace

void YMeters::YMeterFromTop::SetBarValues(int32_t bar, double value, double held)
{
    if (bar < 0 || bar >= kMaxShownChannels)
        return;
    const size_t k = size_t(bar);
    if (twoColorRanges)
    {
        // Red comes first because the lowest part of the bar is the farthest from the top, reached
        // only by a long bar.
        SetStdColors(bars2_[k], {YStdColor::Red, YStdColor::Shape});
        bars2_[k].SetTo(1.01);
        // On a scale of 0 to 1, the value 0.6 lights 0.61 up to the top, the end 1.01 being
        // clamped to 1. The value 1 gives a start of 1.01, which lies beyond the scale, so nothing
        // is lit.
        bars2_[k].SetFrom(value + 0.01);
        SetStdColors(holds2_[k], {YStdColor::Red, YStdColor::Shape});
        holds2_[k].SetFrom(held + 0.01);
        holds2_[k].SetTo(held + 0.01);
    }
    if (threeColorRanges)
    {
        SetStdColors(bars3_[k], {YStdColor::Red, YStdColor::Blue, YStdColor::Shape});
        bars3_[k].SetTo(1.01);
        bars3_[k].SetFrom(value + 0.01);
        SetStdColors(holds3_[k], {YStdColor::Red, YStdColor::Blue, YStdColor::Shape});
        holds3_[k].SetFrom(held + 0.01);
        holds3_[k].SetTo(held + 0.01);
    }
}

void YMeters::YMeterFromZero::UpdateControl()
{
    // The bounds must be set before the base call, which copies them into the ranges. They lie
    // halfway from the bottom to zero_ and the same distance below 1: zero_ = 0.5 gives 0.25 and
    // 0.75, and zero_ = 0 gives 0 and 1.
    zero_ = source_ ? source_->GetFloor() : 0.0f;
    bandBound1 = zero_ * 0.5;
    bandBound2 = 1.0 - bandBound1;
    YMeterClassic::UpdateControl();
}

void YMeters::YMeterFromZero::SetBarValues(int32_t bar, double value, double held)
{
    // This variant moves the three-colour ranges only; with that flag off its bars keep their
    // ends.
    if (bar < 0 || bar >= kMaxShownChannels || !threeColorRanges)
        return;
    const size_t k = size_t(bar);
    SetStdColors(bars3_[k], {YStdColor::Red, YStdColor::Shape, YStdColor::Red});
    // The bar grows from zero_ towards the value and stops 0.01 short of it. With zero_ at 0.5,
    // the value 0.3 lights 0.31 to 0.5, and 0.8 lights 0.5 to 0.79. A value equal to zero_ gives
    // reversed ends, 0.5 to 0.49, and lights nothing.
    if (zero_ > value)
    {
        bars3_[k].SetFrom(value + 0.01);
        bars3_[k].SetTo(zero_);
    }
    else
    {
        bars3_[k].SetFrom(zero_);
        bars3_[k].SetTo(value - 0.01);
    }
    SetStdColors(holds3_[k], {YStdColor::Red, YStdColor::Shape, YStdColor::Red});
    holds3_[k].SetFrom(held);
    holds3_[k].SetTo(held);
}

void YMeters::YMeterStereo::SetBarValues(int32_t bar, double value, double held)
{
    YMeterClassic::SetBarValues(bar, value, held);
    if (bar < 0 || bar >= kMaxShownChannels)
        return;
    // The ends are the base class's; only the three-colour ranges get other colours, with blue as
    // the middle band. This replaces the indices given when the bars were built.
    SetStdColors(bars3_[size_t(bar)], {YStdColor::Green, YStdColor::Blue, YStdColor::Red});
    SetStdColors(holds3_[size_t(bar)], {YStdColor::Green, YStdColor::Blue, YStdColor::Red});
}
