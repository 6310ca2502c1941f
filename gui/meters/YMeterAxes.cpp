/*
 * Builds the scale columns that stand beside the meter bars. The base constructor reserves the
 * name and value spaces from the block's bar display settings, then the derived constructor fills
 * the remaining client area with an axis through MakeAxis. The static creators choose the range
 * and divisions, make the column in the block's meters container and register it with the block.
 * They return null when the block has no such container yet, so callers must check.
 */
#include "gui/meters/YMeterAxes.h"

#include <cmath>
#include <utility>

#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/YStaticAxis.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr uint8_t kAxisTextFlags = 24;
// Must match the height of the value buttons under vertical bars, also 16, or the scale ends at
// another row than the bars.
constexpr int32_t kContentSpaceHeight = 16;

// Builds an axis column in the block's "Meters" container and adds it as a
// column; null while no panel exists.
template <class Axis, class... Args>
Axis* AddAxisColumn(YMeters& block, Args&&... args)
{
    YControl* container = block.GetMetersContainer();
    if (!container)
        return nullptr;
    Axis& axis = container->Make<Axis>(block, std::forward<Args>(args)...);
    block.AddMeterColumnControl(axis);
    return &axis;
}
} // namespace

// The display settings are read once, here; a later change of them does not move the reserved
// spaces of an existing column.
YMeters::YAxisBase::YAxisBase(YControl* parent, YMeters& block) : YContainer(parent, "Axis"), block_(block)
{
    const YMeterBarDisplay& display = block.GetBarDisplay();
    const bool horizontal = display.horizontal;
    const YPoint ratio = GetLayoutRatio();
    // No layout share across the bars, where the columns stand side by side; the share along them
    // is kept.
    SetLayoutRatio(horizontal ? YPoint{ratio.x, 0} : YPoint{0, ratio.y});
    YStatic& nameSpace = Make<YStatic>("NameSpace", YContent::FromText(YString(), kAxisTextFlags), false);
    nameSpace.SetMinimalClientSize(YSize{horizontal ? display.horizontalNameSpace : display.verticalNameSpace,
                                         nameSpace.GetMinimalClientSize().height});
    if (horizontal)
        MakeLayout<YLayoutLeft>().Add(nameSpace);
    else
        MakeLayout<YLayoutTop>().Add(nameSpace);
    // Either option puts value buttons at the end of the bars, so one is enough to need the space.
    // The sides mirror those of the meters: right of horizontal bars, below vertical ones.
    if (display.showValueText || display.showChannelValues)
    {
        YStatic& content = Make<YStatic>("ContentSpace", YContent::FromText(" ", kAxisTextFlags), false);
        content.SetFont(YStdFont::Small);
        content.SetLayoutRatio(YPoint{0, 0});
        const YSize least = content.GetMinimalClientSize();
        if (horizontal)
        {
            content.SetMinimalClientSize(YSize{display.valueTextWidth, least.height});
            MakeLayout<YLayoutRight>().Add(content);
        }
        else
        {
            content.SetMinimalClientSize(YSize{least.width, kContentSpaceHeight});
            MakeLayout<YLayoutBottom>().Add(content);
        }
    }
}

// Called from the derived constructors' bodies, because the renderer is a member of the derived
// class and does not exist yet while the base constructor runs. The axis receives a pointer to it.
void YMeters::YAxisBase::MakeAxis(const char* name, YAxisRenderer& renderer, bool otherSide, bool drawTicks)
{
    YStaticAxis& axis = Make<YStaticAxis>(name, &renderer);
    axis.Params().DrawTicks = drawTicks;
    axis.Params().OtherSide = otherSide;
    SetClientControl(&axis);
    axis_ = &axis;
}

YMeters::YAxisdBLog::YAxisdBLog(YControl* parent, YMeters& block, bool otherSide, bool drawTicks, int32_t divisions,
                                double low, double high, const YString& unit)
    : YAxisBase(parent, block), renderer_(divisions, unit, low, high)
{
    MakeAxis("dB", renderer_, otherSide, drawTicks);
}

YMeters::YAxisStereo::YAxisStereo(YControl* parent, YMeters& block, bool otherSide, bool drawTicks)
    : YAxisBase(parent, block)
{
    // Positions run from 0 to 1 in even quarters, so "100%" sits at 0.75 and the last quarter
    // leads on to "inv".
    static constexpr struct
    {
        const char* text;
        double position;
    } kLabels[] = {{"mono", 0.0}, {"33%", 0.25}, {"66%", 0.5}, {"100%", 0.75}, {"inv", 1.0}};
    for (const auto& label : kLabels)
        renderer_.AddLabel(label.text, label.position);
    MakeAxis("WAxis", renderer_, otherSide, drawTicks);
}

// --- The block's creators -------------------------------------------------------------

int32_t YMeters::GainAxisDivisions(int32_t divisions, double low, double high) noexcept
{
    // A positive count is used as given. Zero or less asks for a quarter of the span, halves up:
    // -24 to 24 gives 12, and -36 to 18 gives floor(13.5 + 0.5) = 14. A span under 2 gives 0.
    if (divisions > 0)
        return divisions;
    return int32_t(std::floor((high - low) * 0.25 + 0.5));
}

YMeters::YAxisStereo* YMeters::AddStereoAxis(YMeters& block, bool otherSide, bool drawTicks)
{
    return AddAxisColumn<YAxisStereo>(block, otherSide, drawTicks);
}

YMeters::YAxisdBLog* YMeters::AddLoudnessAxis(YMeters& block, bool otherSide, bool drawTicks)
{
    // Fixed range of -36 to 18 with 6 for the divisions and no unit text.
    return AddAxisColumn<YAxisdBLog>(block, otherSide, drawTicks, 6, -36.0, 18.0, YString());
}

YMeters::YAxisdBLog* YMeters::AddDecibelAxis40(YMeters& block, bool otherSide, bool drawTicks)
{
    return AddAxisColumn<YAxisdBLog>(block, otherSide, drawTicks, 10, -40.0, 0.0, YString());
}

YMeters::YAxisdBLog* YMeters::AddGainAxis(YMeters& block, int32_t divisions, bool otherSide, bool drawTicks, double low,
                                          double high)
{
    // The divisions are settled before the column is made, since the renderer takes them in its
    // constructor.
    return AddAxisColumn<YAxisdBLog>(block, otherSide, drawTicks, GainAxisDivisions(divisions, low, high), low, high,
                                     YString());
}
