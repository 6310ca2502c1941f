/*
 * Sends alerts to one replaceable responder held in an atomic pointer. The Show functions ask
 * Responder for the target, which is the installed object or, when the pointer is null, a static
 * one that writes to standard error.
 */
#include "framework/module/YAlertResponder.h"

#include <atomic>
#include <cstdio>

#include "framework/core/YBuffer.h"
#include "framework/core/YTranslation.h"

namespace
{
// Without a window system the text goes where a host shows its console.
class StandardErrorResponder final : public YAlertResponder
{
public:
    void ShowAlert(const YString& text) override
    {
        const YCHARBuffer bytes = text.ToUTF8(false);
        std::fwrite(bytes.Data(), 1, size_t(bytes.Count()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    // The caption, then the text.
    void ShowBox(YAlertKind /*kind*/, const YString& caption, const YString& text) override
    {
        // Caption "Setup" and text "Done" give "Setup: Done"; an empty caption adds no colon.
        YString line(caption);
        if (!line.IsEmpty())
            line.AppendText(": ");
        line.Append(text);
        ShowAlert(line);
    }
};

StandardErrorResponder g_standardError;
std::atomic<YAlertResponder*> g_responder{nullptr};
} // namespace

YAlertResponder* SetAlertResponder(YAlertResponder* responder) noexcept
{
    // Only the pointer is swapped and nothing is deleted, so the installer keeps its responder
    // alive while it is installed and can put the returned one back later.
    return g_responder.exchange(responder);
}

YAlertResponder* GetAlertResponder() noexcept
{
    return g_responder.load();
}

YAlertResponder& GetDefaultAlertResponder() noexcept
{
    return g_standardError;
}

namespace
{
YAlertResponder& Responder() noexcept
{
    // Loaded once, so that the null test and the use see the same pointer even if another thread
    // installs a responder in between.
    YAlertResponder* responder = g_responder.load();
    return responder ? *responder : GetDefaultAlertResponder();
}
} // namespace

void ShowMessageBox(const YString& text)
{
    Responder().ShowAlert(text);
}

void ShowInformationBox(const YString& caption, const YString& text)
{
    Responder().ShowBox(YAlertKind::Information, caption, text);
}

void ShowErrorBox(const YString& text)
{
    Responder().ShowBox(YAlertKind::Error, YTranslate("Error"), text);
}
