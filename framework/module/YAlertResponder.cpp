#include "framework/module/YAlertResponder.h"

#include <atomic>
#include <cstdio>

#include "framework/core/YBuffer.h"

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
};

StandardErrorResponder g_standardError;
std::atomic<YAlertResponder*> g_responder{nullptr};
} // namespace

YAlertResponder* SetAlertResponder(YAlertResponder* responder) noexcept
{
    return g_responder.exchange(responder);
}

void ShowMessageBox(const YString& text)
{
    YAlertResponder* responder = g_responder.load();
    (responder ? *responder : static_cast<YAlertResponder&>(g_standardError)).ShowAlert(text);
}
