/*
 * Edits a band's width in place, as a percentage or as a Q depending on the band's filter type.
 * The type is read at each call, so the same width changes its text when the type changes.
 */
#include "gui/equalizer/YValueQ.h"

#include "framework/core/YStringFormatter.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YEqualizerFilterTypes.h"

YValueQ::YValueQ(YEqualizerBase::BandPoint& band)
    : YValueDouble(YValueLink<double>::Over(band.width), 0.0, 1.0), band_(band)
{
    default_ = YEqualizerBase::kDefaultWidth;
}

YString YValueQ::FormatText() const
{
    const double width = GetValue();
    if (FilterTypeQAsPercent(band_.type))
        return FormatPercent(width);
    return YStringFormatter(YString("{0;.2}")).ArgDouble(YEqualizerBase::QFromWidth(width)).GetText();
}

bool YValueQ::ParseText(const YString& text)
{
    double v = 0.0;
    if (!ScanNumber(YString("{0}"), text, v))
        return false;
    // For a percentage type a typed 50 becomes width 0.5; text without a number has already
    // returned and leaves the band alone.
    const double width = FilterTypeQAsPercent(band_.type) ? v * 0.01 : YEqualizerBase::WidthFromQ(v);
    return Assign(width, Yield::AfterValidation);
}
