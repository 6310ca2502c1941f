// The equaliser's editor under the shipped "Graphite" style: three enabled
// bands with their width handles, the response curve and two frequency
// markers, shown by the headless window system and painted by the software
// drawer, compared byte for byte with
// tests/data/golden/equalizer-editor-graphite.png; and a band's settings
// window with its type buttons' pictures from the library's resources,
// compared with tests/data/golden/band-settings-window-graphite.png. The
// fonts are DejaVu Sans from fonts-dejavu-core.
// tools/regenerate_equalizer_editor_golden.sh rewrites the images
// (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit that
// changes it.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/equalizer/YBandSettingsWindow.h"
#include "gui/equalizer/YEqualizerBandImages.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/equalizer/YLineGraphVerticalLogFrequency.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
using Eq = YEqualizerBase;

class EqualizerEditorGolden : public StyleSceneTest
{
protected:
    void SetBand(int32_t index, int32_t type, double hertz, double gain, double q)
    {
        Eq::BandPoint& band = eq_.GetBand(index);
        band.type = type;
        band.X = std::log10(hertz);
        band.Y = gain;
        band.width = Eq::WidthFromQ(q);
        band.Enabled = true;
    }

    YEqualizerProcessor eq_;
    YLineGraphVerticalLogFrequency highPass_;
    YLineGraphVerticalLogFrequency lowPass_;
    double highPassFrequency_ = std::log10(40.0);
    double lowPassFrequency_ = std::log10(12000.0);
};

TEST_F(EqualizerEditorGolden, ThreeBandsResponseAndMarkersMatchTheCommittedImage)
{
    for (int32_t i = 0; i < Eq::kBandCount; ++i)
        eq_.GetBand(i).Enabled = false;
    SetBand(0, YAudioFilters::LowShelf, 100.0, 6.0, 0.7071);
    SetBand(2, YAudioFilters::Peak, 1000.0, -9.0, 2.0);
    SetBand(4, YAudioFilters::Peak, 5000.0, 12.0, 0.7071);
    eq_.InitProcessing(48000.0, 1.0);

    LoadShippedStyle("Graphite");
    MakeWindow(YSize{540, 340}, "Equalizer");
    YEqualizerEditor& editor = SetupEqualizerEditor(*window_, eq_);
    editor.EditFlags().automaticSize = false;
    editor.EditFlags().autoDetectMinimalSize = false;
    editor.SetPosition(YPoint{10, 10});
    editor.SetSizeValue(YSize{520, 280});
    highPass_.SetName("HP");
    highPass_.SetValue(&highPassFrequency_);
    lowPass_.SetName("LP");
    lowPass_.SetValue(&lowPassFrequency_);
    lowPass_.SetThick(true);
    editor.AddGraph(highPass_, false);
    editor.AddGraph(lowPass_, false);

    ShowAndPaint();
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, "golden/equalizer-editor-graphite.png");
    window_.reset();
}

TEST_F(EqualizerEditorGolden, BandSettingsWindowMatchesTheCommittedImage)
{
    // The type pictures come from the library's built-in resources.
    const YRegisteredResources registered = GetRegisteredBuiltInResources();
    RegisterBuiltInResources(kBuiltInResourcePackage, kBuiltInResourcePackageSize);
    ASSERT_NE(YModule::EnsureInstance(), nullptr);
    ASSERT_FALSE(LoadBandTypeImages()[0].IsEmpty());
    SetBand(1, YAudioFilters::LowPass, 2000.0, 0.0, 0.7071);
    eq_.GetBand(1).Order = 1;

    LoadShippedStyle("Graphite");
    // The window at its own size, as the equaliser shows it.
    auto window = std::make_unique<YBandSettingsWindow>(eq_, 1, nullptr);
    window->SetStyle(style_.get());
    window->ShowWindow();
    window->PerformLayout();
    window->UpdatePositions();
    window->Invalidate();
    system_->PumpMessagesFor(*window, 0);
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, "golden/band-settings-window-graphite.png");
    window.reset();
    YDestroyModuleInstance();
    RegisterBuiltInResources(registered.bytes, registered.size);
}
} // namespace
