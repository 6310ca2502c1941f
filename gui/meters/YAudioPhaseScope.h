#pragma once

#include <cstdint>
#include <vector>

#include "framework/dsp/YPhaseScopeAccumulation.h"
#include "framework/dsp/YPhaseScopeFeed.h"
#include "gui/control/YControlInvalidator.h"
#include "gui/drawing/YBitmap.h"
#include "gui/widgets/YControlContainer.h"

// The square bitmap a phase scope paints, stretched over the control with
// the guide lines and the "L" and "R" marks. GUI thread.
class YAudioPhaseScopeBase : public YControlContainer
{
public:
    YAudioPhaseScopeBase(YControl* parent, const YString& identifier, int32_t size);

    int32_t GetScopeSize() const noexcept { return size_; }
    const YBitmap& GetBitmap() const noexcept { return bitmap_; }
    // Renders the bitmap anew; false when it did not change.
    virtual bool UpdateBitmap();

    void GetMinimalSize(int32_t& width, int32_t& height) override;
    void Paint(YDrawer& drawer) override;
    // Drops the pixels and asks for a paint.
    void Repaint();

protected:
    YBitmap bitmap_;
    int32_t size_;
};

// The stereo image of the output as a fading cloud of points, with an
// ellipse that follows the cloud's centre, main direction and spread.
//
// Threads: ProcessStereo (and AddStereoBlock) on the audio thread,
// allocating nothing; everything else on the GUI thread.
class YAudioPhaseScope : public YAudioPhaseScopeBase, public YPhaseScopeFeed
{
public:
    // The ellipse's shape, in the bitmap's pixels, from the last render.
    struct Ellipse
    {
        double centreX = 0.0;
        double centreY = 0.0;
        double angle = 0.0; // of the main axis, radians
        double spreadAlong = 0.0;
        double spreadAcross = 0.0;
    };

    YAudioPhaseScope(YControl* parent, const YString& identifier, int32_t size);
    ~YAudioPhaseScope() override;

    void ProcessStereo(const float* left, const float* right, int32_t count) noexcept;
    void AddStereoBlock(const float* left, const float* right, int32_t count) noexcept override;
    // Asks for a repaint (on the GUI tick) only when blocks arrived since the
    // last call and the picture they make differs from the one shown, so an
    // open editor with no audio, or with a settled picture, paints nothing.
    void Invalidate() override;

    // Renders the picture only when blocks (or the ellipse's colour) changed
    // it since the last render; a paint otherwise shows the kept picture.
    bool UpdateBitmap() override;

    YPhaseScopeAccumulation& GetAccumulation() noexcept { return accumulation_; }
    const Ellipse& GetEllipse() const noexcept { return ellipse_; }

private:
    void OnAttackChanged(const YOnNotifyParams& params);
    void OnReleaseChanged(const YOnNotifyParams& params);
    Ellipse MeasureCloud() const;
    // The cells' copy and their rendered alphas, made at first use.
    void EnsureDisplayCells();
    // Copies the cells and measures their cloud, unless the copy is already
    // of that block count (read before the copy).
    void CopyAndMeasure(uint64_t blocks);
    bool PictureChanged(uint64_t blocks);
    void DrawEllipse();

    YPhaseScopeAccumulation accumulation_;
    std::vector<float> display_;
    std::vector<uint8_t> shown_; // each cell's alpha as last rendered
    static constexpr uint64_t kNoCopy = ~uint64_t(0);
    uint64_t copiedBlocks_ = kNoCopy; // the block count display_ was copied at
    Ellipse measured_;                // the cloud of display_
    Ellipse ellipse_;
    uint64_t checkedBlocks_ = 0;  // the block count Invalidate last saw
    uint64_t renderedBlocks_ = 0; // the block count of the kept picture
    YColor renderedColor_;        // the ellipse's colour in the kept picture
    double attack_ = 0.5;         // bound to the Attack control
    double release_ = 0.5;        // bound to the Release control
    YControlInvalidator invalidator_;
};

// How a scope is placed: as the only client of the area control, inside a
// border layout, under its name, with its option value (its size) and help.
struct YPhaseScopePlacement
{
    YControl* area = nullptr;
    YString name;
    int32_t option = 0;
    int32_t border = 0; // on all four sides
    YString help;       // translated
};

// Makes the scope in the area, which owns it; null without an area.
YPhaseScopeFeed* CreatePhaseScope(const YPhaseScopePlacement& placement);
