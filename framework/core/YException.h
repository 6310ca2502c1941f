#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// Failure codes carried by YException.
namespace YExceptionCode
{
constexpr int32_t General = 0;
constexpr int32_t NotImplemented = 1;
constexpr int32_t InvalidArgument = 2;
constexpr int32_t StreamData = 256;
constexpr int32_t FileOpen = 257;
constexpr int32_t NotInitialized = 258;
constexpr int32_t Socket = 512;
constexpr int32_t HTTPReply = 513;
} // namespace YExceptionCode

// The framework's one exception type; thrown by value, caught by reference.
// The message is already translated and has its placeholders filled.
class YException
{
public:
    YException(const YString& context, const YString& message, int32_t code);
    YException(const YException&) = default;
    YException& operator=(const YException&) = default;
    virtual ~YException();

    const YString& GetContext() const noexcept { return context_; }
    const YString& GetMessage() const noexcept { return message_; }
    int32_t GetCode() const noexcept { return code_; }

private:
    YString context_;
    YString message_;
    int32_t code_;
};

// An allocation failure: "Out of memory." (code 0, translated). Code that
// falls back to another way after a failure lets this one through.
class YOutOfMemory final : public YException
{
public:
    YOutOfMemory();
};

// Throws a message that is always English (never passes the translation lookup).
[[noreturn]] void YThrowUntranslated(const YString& message, int32_t code = YExceptionCode::General);
// Throws a literal after the translation lookup (no placeholders).
[[noreturn]] void YThrowTranslated(const char* literal, int32_t code = YExceptionCode::General);
// "Out of memory." (code 0, translated).
[[noreturn]] void YThrowOutOfMemory();
// 'Service "{0}" is not implemented.' (code 1) for an operation's description.
[[noreturn]] void YThrowNotImplemented(const char* operationDescription);

// The diagnostic sink: reports that have nowhere else to go. Discards its text
// unless a test or a diagnostic build installs a listener.
void WriteDebugLog(const YString& text);
using YDebugLogListener = void (*)(const YString& text);
// Installs a listener (null removes it); returns the previous one.
YDebugLogListener SetDebugLogListener(YDebugLogListener listener) noexcept;

// Reports a foreign exception caught by a guarded operation:
// "SYSTEM EXCEPTION! {label}" to the diagnostic sink.
void ReportSystemException(const char* label) noexcept;

// Runs an operation called from outside the framework (host, platform, timer,
// event): a YException is dropped, anything else is reported under the label;
// in both cases the neutral result is returned.
template <class Result, class Body>
Result YGuarded(const char* label, Result neutral, Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        ReportSystemException(label);
    }
    return neutral;
}

// The same for operations without a result.
template <class Body>
void YGuardedVoid(const char* label, Body&& body) noexcept
{
    try
    {
        body();
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        ReportSystemException(label);
    }
}
