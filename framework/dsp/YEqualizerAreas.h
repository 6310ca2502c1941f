#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/YString.h"

struct YStoreContext;

// The labelled frequency ranges an equaliser shows behind its curves, as its
// settings keep them ("Areas"); a graph paints them. Loading replaces the
// list. The lock guards the list and the row settings while one thread
// paints and another loads; hold it through Lock() to read them.
class YEqualizerAreas
{
public:
    struct Area
    {
        uint8_t state = 3;          // drawn when not 0; two bits
        YString Name = "Undefined"; // label
        double Min = 2.0;           // log10 Hz of one edge (100 Hz); Min may lie above Max
        double Max = 2.0;
        uint32_t Color = 0xFF000064; // RRGGBBAA: fill colour and its own opacity
        int32_t Row = 0;
        int32_t Height = 1;
    };

    static constexpr int32_t kDefaultRowHeight = 20;
    static constexpr double kDefaultAlpha = 0.5;

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(lock_); }

    // No areas, the row settings at their defaults.
    void Clear();
    // Exchanges the areas with an "Areas" element, under the lock.
    void Store(const YStoreContext& context);

    std::vector<std::unique_ptr<Area>> areas; // painted in list order
    int32_t RowHeight = kDefaultRowHeight;    // unscaled pixels
    bool FromTop = false;
    bool InvertRows = false;
    bool MaximizeRows = true;
    double Alpha = kDefaultAlpha; // overall opacity 0..1

private:
    mutable std::mutex lock_;
};
