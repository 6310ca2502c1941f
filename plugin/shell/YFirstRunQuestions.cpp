/*
 * Brings the two first-run answers together and passes them to the caller's callback. The exchange
 * setting is settled without asking. The report setting is either stored already, and the callback
 * runs before the function returns, or it opens a question whose handler stores the choice and
 * then runs the callback.
 */
#include "plugin/shell/YFirstRunQuestions.h"

#include <optional>

#include "framework/core/YTranslation.h"
#include "framework/values/YContent.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "plugin/core/YPluginConfiguration.h"

namespace
{
constexpr const char* kOnlinePresetExchange = "OnlinePresetExchange";
constexpr const char* kPlatformReportQuestion =
    "<b>Are you willing to allow anonymous platform reporting? It will help us maximize compatibility with your "
    "operating system and host.</b><p><p>If you click yes, our plugins will send information about which system "
    "and host you are using. We can use these information to find out, which platforms are used the most and "
    "maximize testing and support there. It is completely anonymous and requires only minimal internet "
    "connection.";
} // namespace

std::unique_ptr<YNonBlockingDialog> SettleFirstRunQuestions(YControl* owner,
                                                            std::function<void(const YFirstRunAnswers&)> onSettled)
{
    YFirstRunAnswers answers;
    const std::optional<int32_t> exchange = ReadPluginConfigurationInteger(kOnlinePresetExchange);
    if (!exchange)
        WritePluginConfigurationInteger(kOnlinePresetExchange, 0);
    // A missing value counts as off, matching the 0 just written; a stored number other than 0
    // counts as on.
    answers.onlinePresetExchange = exchange.value_or(0) != 0;

    if (const std::optional<int32_t> report = ReadPluginConfigurationInteger(kPlatformReportEnabled))
    {
        answers.platformReport = *report != 0;
        // This runs before the caller has the null result, so the callback cannot count on the
        // caller having stored it.
        onSettled(answers);
        return nullptr;
    }
    YContent question;
    YContentData::ForChange(question).SetSTMLText(YTranslate(kPlatformReportQuestion));
    // The handler keeps its own copy of the answers and owns the callback, because this function
    // has returned by the time the user answers.
    return AskQuestionNoWait(question, owner, true, YString(),
                             [answers, onSettled = std::move(onSettled)](bool yes) mutable
                             {
                                 // Stored before the callback runs, so code called from there that
                                 // reads the configuration finds the new answer.
                                 WritePluginConfigurationInteger(kPlatformReportEnabled, yes ? 1 : 0);
                                 answers.platformReport = yes;
                                 onSettled(answers);
                             });
}
