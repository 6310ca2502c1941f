#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The bytes of one font file, mapped read-only once and shared by every face
// opened on it while one lives: a style opens the same file at several sizes,
// and each face FreeType opened on the file itself would map and read it
// again. GUI thread only.
class YFontFile
{
public:
    // The file at the path (a system path), shared with the faces already
    // open on it unless it changed since, else mapped anew; null when it
    // cannot be opened, is empty or cannot be mapped.
    static std::shared_ptr<const YFontFile> Open(const std::string& path);

    // Made only by Open (the key cannot be named elsewhere).
    class Key
    {
        friend class YFontFile;
        Key() = default;
    };
    explicit YFontFile(Key) noexcept {}
    YFontFile(const YFontFile&) = delete;
    YFontFile& operator=(const YFontFile&) = delete;
    ~YFontFile();

    const uint8_t* Bytes() const noexcept { return bytes_; }
    int64_t Size() const noexcept { return size_; }

private:
    const uint8_t* bytes_ = nullptr;
    int64_t size_ = 0;
    // What tells the mapped file from one put in its place since.
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    int64_t modified_ = 0;
};
