/*
 * Builds and throws the framework's exceptions, and passes diagnostic text to a single
 * process-wide listener held in an atomic pointer.
 */
#include "framework/core/YException.h"

#include <atomic>

#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"

namespace
{
std::atomic<YDebugLogListener> g_debugLogListener{nullptr};
}

YException::YException(const YString& context, const YString& message, int32_t code)
    : context_(context), message_(message), code_(code)
{
}

YException::~YException() = default;

void YThrowUntranslated(const YString& message, int32_t code)
{
    throw YException(YString(), message, code);
}

void YThrowTranslated(const char* literal, int32_t code)
{
    throw YException(YString(), YTranslate(literal), code);
}

YOutOfMemory::YOutOfMemory() : YException(YString(), YTranslate("Out of memory."), YExceptionCode::General) {}

void YThrowOutOfMemory()
{
    throw YOutOfMemory();
}

void YThrowNotImplemented(const char* operationDescription)
{
    YThrowMessage(YExceptionCode::NotImplemented, "Service \"{0}\" is not implemented.", operationDescription);
}

void WriteDebugLog(const YString& text)
{
    // Loaded once into a local, so a listener removed by another thread between the test and the
    // call cannot lead to a call through null.
    if (const YDebugLogListener listener = g_debugLogListener.load())
        listener(text);
}

YDebugLogListener SetDebugLogListener(YDebugLogListener listener) noexcept
{
    // Swapping in one step gives two threads that install at once different previous listeners, so
    // neither is lost.
    return g_debugLogListener.exchange(listener);
}

// Whatever the formatter or the listener throws is dropped here, because an exception leaving a
// noexcept function would end the program.
void ReportSystemException(const char* label) noexcept
{
    // A failure while building the report is not caught again; the sink and
    // the formatter only fail when memory is exhausted.
    try
    {
        WriteDebugLog(YFormat("SYSTEM EXCEPTION! {0}", label));
    }
    catch (...)
    {
    }
}
