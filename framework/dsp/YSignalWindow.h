#pragma once

#include <cstdint>

#include "framework/core/YSampleArray.h"

enum YSignalWindowType : int32_t
{
    RectangularWindow = 0,
    HammingWindow = 1,
    HannWindow = 2,
    BlackmanWindow = 3,
    SineWindow = 4,
    SincWindow = 5,
    BartlettWindow = 6,
    GaussianWindow = 7,
    KaiserWindow = 8,
};

// A generated signal window with its sums. Set-up code fills it; readers
// on the audio thread only read it.
struct YSignalWindow
{
    YSampleArray samples;
    int32_t type = RectangularWindow;
    int32_t length = 0;
    float sum = 0.0f;
    float sumOfSquares = 0.0f;
    // Stop-band attenuation the Kaiser window is shaped for (the framework's
    // FIR kernels use 170).
    double kaiserAttenuation = 170.0;
};

// Fills the record with length samples of the window type; with complement,
// the first half becomes 1 − the second half. Throws "Unknown signal window
// type." for a type outside 0-8, leaving the record as it was. A window of
// one sample is 1 (except the Kaiser window, which is defined there).
// Allocates when the length grows.
void GenerateSignalWindow(YSignalWindow& window, int32_t length, int32_t type, bool complement);

// The Kaiser β for an attenuation in dB.
double KaiserBeta(double attenuation) noexcept;
// I0 by its power series, as the Kaiser window uses it.
double BesselI0(double x) noexcept;
