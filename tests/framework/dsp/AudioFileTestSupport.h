#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "framework/core/YString.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStream.h"
#include "tests/support/TestData.h"

using Bytes = std::vector<uint8_t>;

inline void AppendLE(Bytes& bytes, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

inline void AppendBE(Bytes& bytes, uint64_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

inline void AppendText(Bytes& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

inline void AppendBytes(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// A fixture file of tests/data/audio/.
inline Bytes ReadAudioFixture(const std::string& name)
{
    std::ifstream file(TestDataFolder() + "/audio/" + name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs a stream reader of the sample over bytes in memory.
inline void ReadFromBytes(YAudioSample& sample, const Bytes& bytes, void (YAudioSample::*read)(YStream&))
{
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size())); // only read
    (sample.*read)(stream);
}

// The same for a decoder, at its default limit.
inline void ReadFromBytes(YAudioSample& sample, const Bytes& bytes, void (YAudioSample::*decode)(YStream&, int64_t))
{
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
    (sample.*decode)(stream, YAudioSample::kMaxDecodedSamples);
}

// A stream of size bytes of which only the head is stored: after it, the
// pattern repeats as far as the claimed size, generated as it is read. A test
// hands a reader gigabytes this way without writing them, and sees how far
// the reader went.
class PatternStream : public YStream
{
public:
    PatternStream(Bytes head, int64_t size, Bytes pattern = Bytes{0})
        : head_(std::move(head)), pattern_(std::move(pattern)), size_(size)
    {
    }

    int32_t Read(void* bytes, int32_t count) override
    {
        auto* target = static_cast<uint8_t*>(bytes);
        const auto take = int32_t(std::clamp<int64_t>(size_ - position_, 0, std::max(count, 0)));
        const auto headSize = int64_t(head_.size());
        for (int32_t i = 0; i < take; ++i, ++position_)
            target[i] = position_ < headSize ? head_[size_t(position_)]
                                             : pattern_[size_t((position_ - headSize) % int64_t(pattern_.size()))];
        furthest_ = std::max(furthest_, position_);
        return take;
    }
    void Seek(int64_t offset, int origin) override
    {
        const int64_t base = origin == kSeekFromStart ? 0 : origin == kSeekFromCurrent ? position_ : size_;
        position_ = std::clamp<int64_t>(base + offset, 0, size_);
    }
    int64_t GetPosition() override { return position_; }
    int64_t GetSize() override { return size_; }
    bool IsEndOfStream() override { return position_ >= size_; }
    bool IsOpen() override { return true; }

    // The end of the furthest read.
    int64_t GetFurthestRead() const noexcept { return furthest_; }

private:
    Bytes head_;
    Bytes pattern_;
    int64_t size_;
    int64_t position_ = 0;
    int64_t furthest_ = 0;
};

// A private temporary folder for files named as a user would name them.
class AudioFileFolder
{
public:
    AudioFileFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/yaudio-XXXXXX";
        if (mkdtemp(pattern.data()))
            root_ = pattern;
    }
    ~AudioFileFolder()
    {
        for (const std::string& path : written_)
            std::remove(path.c_str());
        rmdir(root_.c_str());
    }
    AudioFileFolder(const AudioFileFolder&) = delete;
    AudioFileFolder& operator=(const AudioFileFolder&) = delete;

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = root_ + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        written_.push_back(path);
        return path;
    }

private:
    std::string root_;
    std::vector<std::string> written_;
};
