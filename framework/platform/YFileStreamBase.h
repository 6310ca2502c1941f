#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/platform/YFileReplacement.h"
#include "framework/platform/YStream.h"

// What the file streams share: the open flags, the stored path, the new file
// that replaces the old one when closed, and the failures they report. One
// thread at a time.
class YFileStreamBase : public YStream
{
public:
    // Open flags.
    static constexpr int kRead = 1;
    static constexpr int kWrite = 2;
    static constexpr int kCreate = 4; // with kWrite: replace the file by a new one

    // Closing a closed stream does nothing. A new file is put in place here;
    // throws code 256 when that fails (the old file stays).
    void Close();
    const YString& GetPath() const noexcept { return path_; }
    // Compares the position with the size measured when the file was opened.
    bool IsEndOfStream() override;

protected:
    YFileStreamBase() = default;

    // Code 257, with the text the create flag chooses.
    [[noreturn]] void ThrowOpenError(bool create) const;
    // Starts a fresh write state for the file just opened and measures it.
    void BeginOpenFile();
    // False when the stream is dropped while an exception unwinds: the new
    // file was not finished.
    bool MayKeepNewFile() const noexcept;
    void CheckOpen();
    // Marks the new file as failed, so that it is never put in place.
    [[noreturn]] void ThrowWriteError();
    // Closes the handles and, for a new file, commits or discards it; false
    // when any step failed.
    virtual bool Finish(bool keepNewFile) noexcept = 0;

    YString path_;
    YFileReplacement replacement_;
    bool writeFailed_ = false;

private:
    int64_t sizeAtOpen_ = 0;
    int exceptionsAtOpen_ = 0;
};
