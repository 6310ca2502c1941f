/*
 * Renders the zoomed part of a sample into a bitmap and blits that bitmap at each paint. Paint
 * renders again only when the bitmap's size differs from the graph area's, which is how an image
 * freed by SetSource gets filled. A zoom keeps the size, so it reaches the image through
 * UpdateRanges instead. The scale and transposition setters only store their value, which takes
 * effect at the next render.
 */
#include "gui/graphs/YAudioImageGraph.h"

#include <algorithm>

#include "framework/platform/YERWLock.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YDrawer.h"
#include "gui/raster/YBitmapWaveformCanvas.h"

namespace
{
// The first and last sample of a zoom window over n samples, each inside the sample.
int32_t SampleIndexAt(double fraction, int32_t count) noexcept
{
    const double index = fraction * count;
    // The negated test also sends a NaN to 0. With 1000 samples, 0.5 gives index 500 and 1.0 gives
    // 999, not 1000.
    if (!(index > 0.0))
        return 0;
    return index >= double(count - 1) ? count - 1 : int32_t(index);
}

uint32_t OpaqueStyleColor(YControl& control, YStdColor index)
{
    YColor color = control.GetStyleColor(index);
    // The waveform is drawn opaque, as its transparency comes from the image alpha applied in the
    // blit.
    color.a = 255;
    return color.Packed();
}
} // namespace

void YAudioImageGraph::SetSource(const YAudioSample* source, YBitmap* sharedImage) noexcept
{
    source_ = source;
    image_ = sharedImage ? sharedImage : &ownImage_;
    image_->Free();
}

void YAudioImageGraph::RenderImage(YGraphHost& editor)
{
    YControl& control = editor.GetHostControl();
    YWindowLockGuard lock(control, YERWLock::kWrite);
    const YRect area = editor.GetGraphArea();
    if (!source_ || area.right < area.left || area.bottom < area.top)
    {
        image_->Free();
        return;
    }
    image_->SetSize(area.right - area.left + 1, area.bottom - area.top + 1);
    // Alpha 0 keeps the pixels the waveform does not cover transparent when the image is blended.
    image_->Fill(YColor(255, 255, 255, 0));
    const int32_t count = source_->GetLength();
    if (count > 0)
    {
        const YGraphZoomWindow zoom = editor.GetZoomWindow();
        const bool transposed = IsTransposed();
        const double timeFrom = transposed ? zoom.y0 : zoom.x0;
        const double timeTo = transposed ? zoom.y1 : zoom.x1;
        double low = transposed ? zoom.x0 : zoom.y0;
        double high = transposed ? zoom.x1 : zoom.y1;
        // Only the linear scale is remapped, so a window of 0.5 ... 0.75 shows samples from 0 to
        // 0.5; other scales get the fractions unchanged.
        if (scale_ == YWaveformTransform::Linear)
        {
            // Sample values are signed: the window's 0 ... 1 stands for -1 ... 1.
            low = 2.0 * low - 1.0;
            high = 2.0 * high - 1.0;
        }
        YBitmapWaveformCanvas canvas(*image_);
        source_->PaintWaveform(canvas, transposed, SampleIndexAt(timeFrom, count), SampleIndexAt(timeTo, count),
                               OpaqueStyleColor(control, YStdColor::Red), float(low), float(high),
                               OpaqueStyleColor(control, YStdColor::Blue), scale_);
    }
    image_->SetModified();
}

void YAudioImageGraph::Paint(YGraphHost& editor, YDrawer& drawer)
{
    if (!source_)
        return;
    const YRect area = editor.GetGraphArea();
    if (image_->GetWidth() != area.right - area.left + 1 || image_->GetHeight() != area.bottom - area.top + 1)
        RenderImage(editor);
    // For an area without pixels RenderImage frees the image, which leaves nothing to blit.
    if (image_->GetWidth() < 1)
        return;
    drawer.StretchBlt(area, *image_, YRect{0, 0, image_->GetWidth() - 1, image_->GetHeight() - 1}, imageAlpha_,
                      YColorOp::Alphablend);
}
