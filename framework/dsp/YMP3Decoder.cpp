#include <mad.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YMemoryStream.h"

namespace
{
// What libmad's callbacks share during one decode.
struct MP3DecodeState
{
    const unsigned char* input = nullptr;
    unsigned long inputLength = 0; // bytes not yet handed to the decoder
    unsigned int sampleRate = 0;   // of the last decoded frame
    unsigned int channels = 0;     // of the last decoded frame
    std::vector<float> accumulators[2];
    int64_t maxSamples = 0;
    bool outOfMemory = false;
};

// The whole file goes to the decoder at once.
mad_flow MP3InputCallback(void* data, mad_stream* stream)
{
    auto& state = *static_cast<MP3DecodeState*>(data);
    if (state.inputLength == 0)
        return MAD_FLOW_STOP;
    mad_stream_buffer(stream, state.input, state.inputLength);
    state.inputLength = 0;
    return MAD_FLOW_CONTINUE;
}

float FixedToFloat(mad_fixed_t value) noexcept
{
    return std::clamp(float(double(value) / double(MAD_F_ONE)), -1.0f, 1.0f);
}

// Appends each channel of the frame at channel 0's length, so that a channel
// missing from earlier frames is filled with silence up to there.
mad_flow MP3OutputCallback(void* data, const mad_header*, mad_pcm* pcm)
{
    auto& state = *static_cast<MP3DecodeState*>(data);
    const size_t position = state.accumulators[0].size();
    const unsigned int channels = std::min<unsigned int>(pcm->channels, 2);
    if (int64_t(position + pcm->length) * 2 > state.maxSamples)
        return MAD_FLOW_STOP; // keep what fits
    try
    {
        for (unsigned int c = 0; c < channels; ++c)
        {
            std::vector<float>& target = state.accumulators[c];
            target.resize(position + pcm->length);
            for (unsigned int i = 0; i < pcm->length; ++i)
                target[position + i] = FixedToFloat(pcm->samples[c][i]);
        }
    }
    catch (const std::bad_alloc&)
    {
        state.outOfMemory = true;
        return MAD_FLOW_BREAK;
    }
    state.sampleRate = pcm->samplerate;
    state.channels = channels;
    return MAD_FLOW_CONTINUE;
}

// A damaged frame is skipped.
mad_flow MP3ErrorCallback(void*, mad_stream*, mad_frame*)
{
    return MAD_FLOW_CONTINUE;
}
} // namespace

void YAudioSample::DecodeMP3(YStream& stream, int64_t maxSamples)
{
    Clear();
    YMemoryStream memory;
    stream.CopyToStream(memory);
    // libmad reads a little past the last frame; zeros there let it finish it.
    const uint8_t guard[MAD_BUFFER_GUARD] = {};
    memory.Write(guard, MAD_BUFFER_GUARD);
    memory.Seek(0, YStream::kSeekFromStart);

    MP3DecodeState state;
    state.input = memory.GetCurrentData();
    state.inputLength = static_cast<unsigned long>(memory.GetSize());
    state.maxSamples = maxSamples;
    mad_decoder decoder;
    mad_decoder_init(&decoder, &state, MP3InputCallback, nullptr, nullptr, MP3OutputCallback, MP3ErrorCallback,
                     nullptr);
    mad_decoder_run(&decoder, MAD_DECODER_MODE_SYNC);
    mad_decoder_finish(&decoder);
    if (state.outOfMemory)
        YThrowOutOfMemory();

    const auto length = int32_t(state.accumulators[0].size());
    if (state.channels == 0 || length == 0)
        return;
    Prepare(int32_t(state.channels), length, false, double(state.sampleRate));
    for (int32_t c = 0; c < channelCount_; ++c)
    {
        const std::vector<float>& source = state.accumulators[c];
        std::copy(source.begin(), source.end(), data_[c]);
        std::fill(data_[c] + source.size(), data_[c] + length, 0.0f);
    }
}
