#pragma once

#include <cstdint>

#include "framework/dsp/YAudioSample.h"
#include "gui/drawing/YBitmap.h"
#include "gui/graphs/YGraph.h"

// An audio sample as a waveform image behind the other graphs of an editor.
// The visible part of the sample is rendered into a bitmap of the graph
// area's size whenever the mapping changes (zoom, resize), and each paint is
// a single stretched blit of it. Time runs along X and amplitude along Y; a
// transposed graph swaps them. The sample and a shared image belong to the
// owner and must outlive the graph while it shows them. GUI thread only.
class YAudioImageGraph : public YGraph
{
public:
    static constexpr uint8_t kDefaultImageAlpha = 200;

    YAudioImageGraph() = default;

    // Shows the sample (null: nothing) in the graph's own image, or in the
    // owner's image when one is shared. The image is released, so the next
    // paint renders it anew.
    void SetSource(const YAudioSample* source, YBitmap* sharedImage = nullptr) noexcept;
    const YAudioSample* GetSource() const noexcept { return source_; }
    const YBitmap& GetImage() const noexcept { return *image_; }
    bool IsImageShared() const noexcept { return image_ != &ownImage_; }

    uint8_t GetImageAlpha() const noexcept { return imageAlpha_; }
    void SetImageAlpha(uint8_t alpha) noexcept { imageAlpha_ = alpha; }
    YWaveformTransform GetScale() const noexcept { return scale_; }
    void SetScale(YWaveformTransform scale) noexcept { scale_ = scale; }
    // Time along Y, amplitude along X.
    bool IsTransposed() const noexcept { return transposed_; }
    void SetTransposed(bool transposed) noexcept { transposed_ = transposed; }

    // Renders the visible part of the sample at the graph area's size, under
    // the editor window's lock; without a sample or an area it only releases
    // the image.
    void RenderImage(YGraphHost& editor);

    void Paint(YGraphHost& editor, YDrawer& drawer) override;
    void UpdateRanges(YGraphHost& editor) override { RenderImage(editor); }

private:
    const YAudioSample* source_ = nullptr;
    YBitmap ownImage_;
    YBitmap* image_ = &ownImage_;
    uint8_t imageAlpha_ = kDefaultImageAlpha;
    YWaveformTransform scale_ = YWaveformTransform::Linear;
    bool transposed_ = false;
};
