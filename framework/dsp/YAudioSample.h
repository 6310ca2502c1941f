#pragma once

#include <cstdint>
#include <memory>

class DecodedChannels;
class YStream;
class YString;
class YWaveformCanvas;

// How PaintWaveform maps sample values onto the amplitude axis.
enum class YWaveformTransform : int32_t
{
    Linear = 0,
    Absolute = 1,
    Square = 2,
    Decibels80 = 3,  // 20·log10|x| / 80 + 1, 0 below 1e-4
    Decibels120 = 4, // 20·log10|x| / 120 + 1, 0 below 1e-6
};

// A short piece of audio in memory: up to 8 channels of float samples, each
// with a zero guard sample before the first and after the last, so reading
// one past either end is safe. Files load into it; the signal generator keeps
// its analysed waves in it. Set-up and GUI threads; not synchronised.
class YAudioSample
{
public:
    static constexpr int32_t kMaxChannels = 8;

    YAudioSample() = default;
    ~YAudioSample() { Clear(); }
    YAudioSample(const YAudioSample&) = delete;
    YAudioSample& operator=(const YAudioSample&) = delete;

    // Gives every channel (cut to 1..8) a block of length samples, zeroed.
    // The same channel count and length keep the data.
    void Allocate(int32_t channels, int32_t length);
    // As Allocate, also keeping the data only when the rate is unchanged;
    // clear zeroes the samples afterwards.
    void Prepare(int32_t channels, int32_t length, bool clear, double rate);
    void Zero() noexcept;
    // Frees the samples; the rate, channel count, scale and source fields stay.
    void Clear() noexcept;
    YAudioSample& CopyFrom(const YAudioSample& other);

    float* GetChannel(int32_t channel) noexcept { return data_[channel]; }
    const float* GetChannel(int32_t channel) const noexcept { return data_[channel]; }
    int32_t GetLength() const noexcept { return length_; }
    bool IsEmpty() const noexcept { return length_ == 0; }
    int32_t GetChannelCount() const noexcept { return channelCount_; }
    double GetSampleRate() const noexcept { return sampleRate_; }
    void SetSampleRate(double rate) noexcept { sampleRate_ = rate; }

    // Paints samples first..last of every channel into the canvas, time along
    // its width (or its height when vertical), minimum..maximum of the
    // transformed values across the other axis. Throws "Bitmap is not
    // initialized." for a canvas without pixels.
    void PaintWaveform(YWaveformCanvas& canvas, bool vertical, int32_t first, int32_t last, uint32_t oddColour,
                       float minimum, float maximum, uint32_t evenColour, YWaveformTransform transform) const;
    static double TransformValue(YWaveformTransform transform, double x) noexcept;

    // Audio files (LoadAudioFile in YAudioFile.h picks the reader). Each Load
    // opens the file read-only, runs the matching Read or Decode on it and
    // closes it again. Every reader clears the sample first and throws a
    // YException for bad data ("Invalid file contents. ..." for WAV, AIFF and
    // YAF, "Could not load flac file." for FLAC); the MPEG reader skips damaged
    // frames and leaves the sample empty when nothing decodes. Set-up and GUI
    // threads.
    void LoadWAV(const YString& path);
    void LoadAIFF(const YString& path);
    void LoadYAF(const YString& path);
    void LoadMP3(const YString& path);
    void LoadFLAC(const YString& path);
    void ReadWAV(YStream& stream);
    void ReadAIFF(YStream& stream);
    void ReadYAF(YStream& stream);
    // Every reader refuses a file that would give more than this many values
    // (all channels together), as it refuses one that does not fit into
    // memory, with "Out of memory.": a small compressed file may decode to
    // hours of audio, and a WAV header may promise gigabytes. The decoders
    // take the limit as an argument.
    static constexpr int64_t kMaxDecodedSamples = int64_t(64) << 20;
    void DecodeMP3(YStream& stream, int64_t maxSamples = kMaxDecodedSamples);
    void DecodeFLAC(YStream& stream, int64_t maxSamples = kMaxDecodedSamples);

    // Fills the sample from interleaved little-endian data whose frames hold
    // channels + skippedChannels values of bits each, keeping the first
    // channels. 8-bit data is unsigned; 32- and 64-bit data is IEEE floating
    // point when floatingPoint is set, signed integers otherwise. Throws
    // "Invalid source bitrate." for other widths.
    void ConvertFromPCM(const uint8_t* data, int64_t byteCount, int32_t bits, int32_t channels, bool floatingPoint,
                        int32_t skippedChannels);

    // The level full scale stands for in the framework's own audio format.
    float scale = 0.0f;
    // What the file the samples came from stored.
    int32_t sourceBits = 16;
    bool sourceIsFloatingPoint = true;

private:
    // Takes over the decoder's first channels blocks, its length and the rate.
    void TakeDecoded(DecodedChannels& decoded, int32_t channels, double rate);
    // The readers' bodies, after the sample was cleared.
    void ReadAIFFChunks(YStream& stream);
    void ReadYAFData(YStream& stream);

    float* data_[kMaxChannels] = {};
    std::unique_ptr<float[]> blocks_[kMaxChannels];
    int32_t length_ = 0;
    double sampleRate_ = 44100.0;
    int32_t channelCount_ = 1;
};
