#include "gui/graphs/envelope/YEnvelopePresetBase.h"

#include <cmath>
#include <memory>

#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YEnvelopeComputer.h"
#include "framework/dsp/YSettingsAttributes.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/graphs/envelope/YEnvelopeCopy.h"

namespace
{
constexpr int32_t kPictureSize = 48;

// A transparent inside and a faint one-pixel frame.
void PaintPictureFrame(YBitmap& bitmap, YColor color)
{
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    const YColor inside(color.r, color.g, color.b, 0);
    const YColor frame(color.r, color.g, color.b, uint8_t((color.a * 32 + 32) >> 8));
    for (int32_t y = 0; y < height; ++y)
    {
        YColor* row = bitmap.GetRow(y);
        const bool edgeRow = y == 0 || y == height - 1;
        for (int32_t x = 0; x < width; ++x)
            row[x] = edgeRow || x == 0 || x == width - 1 ? frame : inside;
    }
}

// The curve as one strip, a sample per inner column.
void PaintPictureCurve(YStyledDrawer& drawer, const YEnvelope& envelope)
{
    const int32_t width = drawer.GetWidth();
    const int32_t height = drawer.GetHeight();
    const double span = envelope.MaxY - envelope.MinY;
    if (width < 3 || height < 3 || !(span > 0.0))
        return;
    const int32_t n = width - 2;
    YEnvelopeComputer computer;
    BuildEnvelopeComputer(computer, envelope);
    std::unique_ptr<double[]> values(new double[size_t(n)]);
    computer.RenderBlock(values.get(), n, envelope.MinX, (envelope.MaxX - envelope.MinX) / n);
    const YPen pen{drawer.GetStdColor(YStdColor::Shape), YColorOp::Overlay, 1};
    for (int32_t i = 0; i < n; ++i)
        drawer.LineToF(YPointF{double(i + 1), (height - 2) - (values[i] - envelope.MinY) * (height - 2) / span}, pen);
    drawer.LineToF();
}
struct EnvelopeRanges
{
    double minX, maxX, minY, maxY;

    bool operator==(const EnvelopeRanges&) const = default;
};

EnvelopeRanges RangesOf(const YEnvelope& envelope)
{
    return {envelope.MinX, envelope.MaxX, envelope.MinY, envelope.MaxY};
}

void SetRanges(YEnvelope& envelope, const EnvelopeRanges& ranges)
{
    envelope.MinX = ranges.minX;
    envelope.MaxX = ranges.maxX;
    envelope.MinY = ranges.minY;
    envelope.MaxY = ranges.maxY;
}

// The ranges a preset was written in; false unless all four are there,
// finite and each span is positive.
bool WrittenRanges(YXMLItem& element, EnvelopeRanges& ranges)
{
    double* values[] = {&ranges.minX, &ranges.maxX, &ranges.minY, &ranges.maxY};
    const char* keys[] = {"minx", "maxx", "miny", "maxy"};
    for (size_t i = 0; i < 4; ++i)
    {
        YString text;
        if (!FindAttributeText(element, keys[i], text))
            return false;
        *values[i] = YString::ToDouble(text);
        if (!std::isfinite(*values[i]))
            return false;
    }
    return ranges.minX < ranges.maxX && ranges.minY < ranges.maxY;
}

double MapInto(double value, double fromLow, double fromHigh, double toLow, double toHigh)
{
    return toLow + (value - fromLow) * ((toHigh - toLow) / (fromHigh - fromLow));
}

// Loads a preset into the envelope (validating its points). A preset from
// an envelope with other ranges keeps its shape: its points are read in the
// ranges it was written in, then either the envelope takes those ranges (when
// it stores its ranges) or the points are mapped into the envelope's own, so
// that no point is cut off at the envelope's edges.
void LoadEnvelope(YEnvelope& envelope, YXMLItem& element)
{
    EnvelopeRanges written{};
    if (!WrittenRanges(element, written))
    {
        envelope.Store(YStoreContext{false, &element});
        return;
    }
    const EnvelopeRanges own = RangesOf(envelope);
    const bool storesRanges = envelope.StoreRanges;
    // The written ranges are the preset's own, whatever else it holds.
    SetRanges(envelope, written);
    envelope.StoreRanges = false;
    envelope.Store(YStoreContext{false, &element}); // a throw leaves a copy the caller drops
    envelope.StoreRanges = storesRanges;
    if (storesRanges || written == own)
        return;
    for (int32_t i = 0; i < envelope.points.Count(); ++i)
    {
        YEnvelopePoint& point = envelope.points[i];
        point.x = MapInto(point.x, written.minX, written.maxX, own.minX, own.maxX);
        point.y = MapInto(point.y, written.minY, written.maxY, own.minY, own.maxY);
    }
    SetRanges(envelope, own);
    envelope.ValidatePoints();
}
} // namespace

bool YEnvelopePresetBase::StorePreset(YXMLItem& element)
{
    YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return false;
    YEnvelopeCopy copy;
    copy.Take(*envelope, GetLock());
    YEnvelope& taken = copy.Get();
    SetAttributeDouble(element, "minx", taken.MinX);
    SetAttributeDouble(element, "maxx", taken.MaxX);
    SetAttributeDouble(element, "miny", taken.MinY);
    SetAttributeDouble(element, "maxy", taken.MaxY);
    taken.Store(YStoreContext{true, &element});
    return true;
}

bool YEnvelopePresetBase::LoadPreset(YXMLItem& element)
{
    YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return false;
    YEnvelopeCopy copy;
    copy.Take(*envelope, GetLock());
    // A damaged preset throws before anything was published.
    LoadEnvelope(copy.Get(), element);
    copy.Publish(*envelope, GetLock());
    NotifyChanged();
    return true;
}

bool YEnvelopePresetBase::CreatePresetImage(YXMLItem& element, YContent& presetItem, YControl& control)
{
    YEnvelope* envelope = GetEnvelope();
    if (!envelope)
        return false;
    YEnvelope preview;
    {
        YEnvelopeCopy copy;
        copy.Take(*envelope, GetLock());
        preview = copy.Get();
    }
    preview.points.Clear();
    preview.DrawingMode = preview.SnapToGridX = preview.SnapToGridY = false;
    preview.OverrideUnitsX = preview.OverrideUnitsY = 0;
    preview.StoreRanges = false;
    LoadEnvelope(preview, element);

    YDrawerUsingStyle<YDrawer> measure(control, control.GetStyle());
    auto bitmap = std::make_shared<YBitmap>(measure.ScaleX(kPictureSize), measure.ScaleY(kPictureSize));
    PaintPictureFrame(*bitmap, measure.GetStdColor(YStdColor::Blue));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, control.GetStyle(), bitmap.get());
    PaintPictureCurve(drawer, preview);

    YContentData& data = YContentData::ForChange(presetItem);
    data.SetBitmap(bitmap.get());
    data.SetOwnedBitmap(std::move(bitmap));
    return true;
}

bool YEnvelopePresetBase::GetPresetName(YXMLItem& preset, YContent& caption, YControl* control)
{
    // A row is the picture alone, so nameless presets are listed too.
    caption = YContent();
    if (!control)
        return true;
    if (!preset.HasAttribute(YPresetStore::kCompressed))
        return CreatePresetImage(preset, caption, *control);
    YXMLItem settings;
    YPresetStore::ReadPresetData(preset, settings);
    return CreatePresetImage(settings, caption, *control);
}

bool YEnvelopePresetBase::SavePreset(YXMLItem& preset, int32_t, YControl*, bool)
{
    // Envelopes are told apart by their pictures: no name is asked for.
    return StorePreset(preset);
}

bool YEnvelopePresetBase::LoadPreset(YXMLItem& preset, YControl*)
{
    return LoadPreset(preset);
}
