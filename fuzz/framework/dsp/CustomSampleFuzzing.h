#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YMemoryStream.h"
#include "fuzz/FuzzExpectations.h"

// A WAVE file made a signal generator's custom sample, as the advanced
// settings window does with a file the user chose. A file the reader
// refuses, or one without frames ("Specified sample is empty"), leaves the
// generator without a custom sample; any other gives one period of finite
// values within -1 ... 1.
inline void FuzzCustomSample(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YAudioSample sample;
    YSignalGenerator generator;
    try
    {
        sample.ReadWAV(stream);
        generator.SetCustomSample(sample);
    }
    catch (const YException& e)
    {
        FuzzCheck(!generator.HasCustomSample(), "a refused sample became the custom sample");
        if (e.GetMessage().ToStdString().rfind("Invalid file contents.", 0) != 0)
            RethrowUnlessExpected(e, {"Specified sample is empty"});
        return;
    }
    FuzzCheck(generator.HasCustomSample() && !sample.IsEmpty(), "a loaded sample gave no custom sample");
    const float* custom = generator.GetCustomSample();
    for (int32_t i = 0; i < YSignalGenerator::kTableSize; ++i)
        FuzzCheck(std::isfinite(custom[i]) && std::fabs(custom[i]) <= 1.0f, "a custom sample value is out of range");
}
