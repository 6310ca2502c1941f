/*
 * Handles closing, end-of-file testing and error reporting for file streams, independent of how
 * the file itself is opened. BeginOpenFile records the size and the number of exceptions in
 * flight, and IsEndOfStream and MayKeepNewFile later compare against them. A failed write sets
 * writeFailed_, which keeps Close from reporting the same loss again.
 */
#include "framework/platform/YFileStreamBase.h"

#include <exception>

#include "framework/core/YMessage.h"

void YFileStreamBase::Close()
{
    if (!IsOpen())
        return;
    const bool hadNewFile = replacement_.IsPending() && !writeFailed_;
    if (!Finish(true) && hadNewFile)
        ThrowWriteError();
}

bool YFileStreamBase::IsEndOfStream()
{
    return GetPosition() >= sizeAtOpen_;
}

void YFileStreamBase::ThrowOpenError(bool create) const
{
    if (create)
        YThrowMessage(YExceptionCode::FileOpen,
                      "File \"{0}\" could not be created. Make sure there is no write-protected file already "
                      "existing.",
                      path_);
    YThrowMessage(YExceptionCode::FileOpen, "File \"{0}\" could not be open. Make sure it exists.", path_);
}

void YFileStreamBase::BeginOpenFile()
{
    writeFailed_ = false;
    exceptionsAtOpen_ = std::uncaught_exceptions();
    sizeAtOpen_ = GetSize();
}

bool YFileStreamBase::MayKeepNewFile() const noexcept
{
    // An exception already in flight at opening does not count: opened at 1, a count of 1 keeps
    // the file and 2 drops it.
    return std::uncaught_exceptions() <= exceptionsAtOpen_;
}

void YFileStreamBase::CheckOpen()
{
    if (!IsOpen())
        YThrowMessage(YExceptionCode::NotInitialized, "File stream is not initialized.");
}

void YFileStreamBase::ThrowWriteError()
{
    writeFailed_ = true;
    YThrowMessage(YExceptionCode::StreamData, "Error writing to file \"{0}\". Probably disk full.", path_);
}
