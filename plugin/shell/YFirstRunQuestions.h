#pragma once

#include <functional>
#include <memory>

class YControl;
class YNonBlockingDialog;
class YString;

// The plug-in configuration's key of the platform report answer.
inline constexpr const char* kPlatformReportEnabled = "PlatformReportEnabled";

// The two questions of the plug-in configuration that the first editor
// settles, each once per configuration file (the answers are stored):
// - "OnlinePresetExchange": the online preset exchange stays off (0) until
//   the user switches it on;
// - "PlatformReportEnabled": whether the user allows platform reporting,
//   asked under every format, never switched on without the user's Yes.
// Main thread.
struct YFirstRunAnswers
{
    bool onlinePresetExchange = false;
    bool platformReport = false;
};

// Writes "OnlinePresetExchange" 0 when it is missing. When
// "PlatformReportEnabled" is stored, onSettled runs at once with both
// answers and the result is null. Otherwise the platform report question
// shows over the owner without blocking (the caller's loop, a host's, keeps
// turning) and the result holds it; when the user answers (Yes gives 1,
// anything else 0) the answer is stored and onSettled runs. A question
// destroyed unanswered stores nothing, so the next editor asks again.
std::unique_ptr<YNonBlockingDialog> SettleFirstRunQuestions(YControl* owner,
                                                            std::function<void(const YFirstRunAnswers&)> onSettled);
