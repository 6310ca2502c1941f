#pragma once

#include <cstdint>
#include <vector>

class YAudioSample;
class YStream;

// Reads one RIFF WAVE file of integer PCM (format tag 1) or IEEE float (tag 3)
// samples: Open walks the chunks up to the sample data, ReadSamples fills a
// sample from there. Failures throw "Invalid file contents. " and the reason.
// One thread at a time.
class YWAVReader
{
public:
    // Reads the header and the chunks up to "data"; the stream (not owned)
    // is then at the first sample and must stay open for ReadSamples.
    void Open(YStream& stream);
    // Prepares the sample to the file's shape (at most 8 channels) and reads
    // the data into it.
    void ReadSamples(YAudioSample& sample);

    int32_t GetChannels() const noexcept { return channels_; }
    int32_t GetBits() const noexcept { return bits_; }
    int32_t GetSampleRate() const noexcept { return sampleRate_; }
    int32_t GetDataLength() const noexcept { return dataLength_; }
    bool IsFloatingPoint() const noexcept { return floatingPoint_ != 0; }

private:
    void ReadFormatChunk();
    void ReadFloatSamples(YAudioSample& sample, int64_t frames);

    int32_t floatingPoint_ = 0;
    YStream* stream_ = nullptr;
    int32_t channels_ = 0;
    int32_t bits_ = 0;
    int32_t dataLength_ = 0;
    int32_t remaining_ = 0;
    int32_t sampleRate_ = 0;
    std::vector<uint8_t> buffer_;
};
