#pragma once

#include "sdk/vst3/FUnknown.h"

// The byte stream through which host and plug-in exchange state.
namespace Steinberg
{
class IBStream : public FUnknown
{
public:
    enum IStreamSeekMode : int32
    {
        kIBSeekSet = 0,
        kIBSeekCur = 1,
        kIBSeekEnd = 2
    };

    // numBytesRead / numBytesWritten may be null.
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 pos, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* pos) = 0;

    static constexpr FUID iid = FUID::FromLongs(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};
} // namespace Steinberg
