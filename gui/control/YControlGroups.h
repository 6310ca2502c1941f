#pragma once

#include <cstdint>
#include <span>
#include <utility>

class YControl;

// Operations on a group of controls, in list order; each control takes its
// own window's lock. GUI thread only.
void SetControlsEnabled(std::span<YControl* const> controls, bool enabled);
// Invalidates the visible rectangle of each control.
void RepaintControls(std::span<YControl* const> controls);

// Orders a meter view's sources ascending by their order key (a signed
// 32-bit GetOrderKey()) with a bidirectional bubble sort: sources with equal
// keys keep the order in which they were added. No lock.
template <class Source>
void SortMeterSources(std::span<Source*> sources)
{
    const auto outOfOrder = [&sources](size_t i) { return sources[i - 1]->GetOrderKey() > sources[i]->GetOrderKey(); };
    const size_t count = sources.size();
    if (count < 2)
        return;
    for (;;)
    {
        bool swapped = false;
        for (size_t j = 1; j < count; ++j)
            if (outOfOrder(j))
            {
                std::swap(sources[j - 1], sources[j]);
                swapped = true;
            }
        if (!swapped)
            return;
        swapped = false;
        for (size_t j = count - 1; j >= 1; --j)
            if (outOfOrder(j))
            {
                std::swap(sources[j - 1], sources[j]);
                swapped = true;
            }
        if (!swapped)
            return;
    }
}
