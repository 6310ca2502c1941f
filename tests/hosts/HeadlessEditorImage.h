#pragma once

// What a test host's window shows compared with the editor's golden images,
// which the headless window system paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/hosts/X11HostWindow.h"
#include "tests/support/TestData.h"

// The corner where the window system draws the size grip, whose look
// follows the window's state (see ExpectShowsTheHeadlessEditor).
inline constexpr int32_t kGripSize = 16;

inline bool InGrip(const x11host::Image& image, int32_t x, int32_t y)
{
    return x >= image.width - kGripSize && y >= image.height - kGripSize;
}

// How many pixels two images of the same size differ in, the size grip's
// corner left out; -1 for images of different sizes.
inline size_t DifferingPixels(const x11host::Image& a, const x11host::Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return size_t(-1);
    size_t count = 0;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
        {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            count += !InGrip(a, x, y) && !std::equal(&a.rgba[i], &a.rgba[i] + 3, &b.rgba[i]);
        }
    return count;
}

// The editor as the headless window system paints it (the product editor's
// golden image). The host's window shows it through the X11 window system
// with the same software drawer. Two things differ there: the size grip in
// the bottom right corner follows the state of the native window (left
// out), and the top row of the editor's background gradient comes out one
// step apart in places; so every other byte must lie within 1 of the image
// and at most one pixel in a hundred may differ at all.
inline void ExpectShowsTheHeadlessEditor(const x11host::Image& shown, const char* image = "product-editor.png")
{
    const x11host::Image golden = x11host::ReadPng(TestDataFolder() + "/golden/" + image);
    ASSERT_GT(golden.width, 0);
    ASSERT_EQ(shown.width, golden.width);
    ASSERT_EQ(shown.height, golden.height);
    int largest = 0;
    for (int32_t y = 0; y < shown.height; ++y)
        for (int32_t x = 0; x < shown.width; ++x)
            for (size_t c = 0; c < 3; ++c)
            {
                const size_t i = (size_t(y) * size_t(shown.width) + size_t(x)) * 4 + c;
                if (!InGrip(shown, x, y))
                    largest = std::max(largest, std::abs(int(shown.rgba[i]) - int(golden.rgba[i])));
            }
    EXPECT_LE(largest, 1);
    EXPECT_LE(DifferingPixels(shown, golden), size_t(shown.width) * size_t(shown.height) / 100);
}
