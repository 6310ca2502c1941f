/*
 * Keeps an editable copy of an equaliser in step with its target in both directions: ReadTarget
 * copies the target in, and Redesign writes bands and listening state back out.
 */
#include "plugin/editors/YEqualizerEditCopy.h"

#include <memory>

#include "plugin/core/YSettingsAccess.h"

YEqualizerEditCopy::YEqualizerEditCopy(YEqualizerProcessor& target, YAudioPlugin* plugin)
    : YEqualizerProcessor(Sections::WhenPrepared), target_(target), plugin_(plugin)
{
    ReadTarget();
}

void YEqualizerEditCopy::ReadTarget()
{
    // InitProcessing below may ask for a design, and this flag keeps Redesign from writing a
    // half-read copy into the target.
    reading_ = true;
    {
        YSettingsRead read(plugin_);
        for (int32_t i = 0; i < kBandCount; ++i)
            GetBand(i) = target_.GetBand(i);
        listen = target_.listen;
        HighPassSlope = target_.HighPassSlope;
        LowPassSlope = target_.LowPassSlope;
        InitProcessing(target_.GetSampleRate(), target_.GetDepth());
    }
    // The areas have a lock of their own, which a load takes.
    std::vector<std::unique_ptr<YEqualizerAreas::Area>> areaCopies;
    {
        const auto lock = target_.areas.Lock();
        // Each area is cloned, so editing the copy leaves the target's areas untouched.
        for (const auto& area : target_.areas.areas)
            areaCopies.push_back(std::make_unique<YEqualizerAreas::Area>(*area));
        const auto own = areas.Lock();
        areas.areas = std::move(areaCopies);
        areas.RowHeight = target_.areas.RowHeight;
        areas.FromTop = target_.areas.FromTop;
        areas.InvertRows = target_.areas.InvertRows;
        areas.MaximizeRows = target_.areas.MaximizeRows;
        areas.Alpha = target_.areas.Alpha;
    }
    reading_ = false;
}

void YEqualizerEditCopy::Redesign()
{
    if (reading_)
        return;
    // Held to the end of the function, so the bands, the listening state and the new filters reach
    // the target as one change.
    YSettingsChange change(plugin_);
    for (int32_t i = 0; i < kBandCount; ++i)
    {
        YEqualizerBase::BandPoint& band = target_.GetBand(i);
        band = GetBand(i);
        // Just the target's band is clamped; the copy keeps the point as the drag left it.
        band.Clamp(); // a drag's handler sees its point before the graph holds it in range
    }
    target_.listen = listen;
    target_.UpdateFilters();
}
