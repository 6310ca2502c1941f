#pragma once

class YControl;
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

// Writes "OnlinePresetExchange" 0 when it is missing, asks the platform
// report question over the owner when "PlatformReportEnabled" is missing
// (Yes gives 1, anything else 0) and stores the answer; returns both.
YFirstRunAnswers SettleFirstRunQuestions(YControl* owner);
