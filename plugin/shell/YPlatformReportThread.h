#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/YDateTime.h"
#include "framework/core/YString.h"
#include "framework/platform/YThread.h"
#include "plugin/shell/YPlatformReport.h"

class YAudioPlugin;

// The plug-in configuration's address of the report server: an "https://"
// address, empty (no reports) until the user sets one.
inline constexpr const char* kPlatformReportServer = "PlatformReportServer";
// How long one connection step may wait before the report gives up.
inline constexpr int32_t kPlatformReportTimeoutMilliseconds = 5000;

// Everything one report needs, gathered on the GUI thread, so that the
// report thread touches no plug-in or module object.
struct YPlatformReportSettings
{
    YPlatformReportContents contents;
    YString configurationPath;  // the plug-in configuration, read again before sending
    YString reportDatePath;     // "PlatformReport.xml"
    YString trustedAuthorities; // a PEM file; empty trusts the system's authorities
    std::function<YDateTime()> clock = GetCurrentDateTimeUTC;
    int32_t timeoutMilliseconds = kPlatformReportTimeoutMilliseconds;
};

// The settings for this plug-in in the framework's user data folder. GUI thread.
YPlatformReportSettings PlatformReportSettingsFor(const YAudioPlugin& plugin);

enum class YPlatformReportOutcome : int32_t
{
    Sent,
    NotAllowed, // "PlatformReportEnabled" missing or 0
    NoServer,   // no address, or not an "https://" one
    NotDue,     // sent less than a week ago
    Failed,     // no connection, a refused certificate or a reply other than 2xx
    Cancelled,
};

// Sends the report once when the user allowed it, a server is set and the
// last report is a week old or more; records the date only after a 2xx
// reply. cancelled is asked between the steps. Blocking; any thread.
YPlatformReportOutcome SendPlatformReportIfDue(const YPlatformReportSettings& settings,
                                               const std::function<bool()>& cancelled);

// The thread that sends the weekly platform report; its result is the
// outcome. Owned (see StartPlatformReport), so that it always ends before
// the module and the library's code go.
class YPlatformReportThread final : public YThread
{
public:
    explicit YPlatformReportThread(YPlatformReportSettings settings);
    // Asks the body to end and waits for it.
    ~YPlatformReportThread() override;

    int32_t Execute() override;

private:
    const YPlatformReportSettings settings_;
};

// Starts a report thread unless one still runs (one per process); false when
// none was started. The thread ends before the module object is destroyed
// (with the last plug-in, or when the library ends). GUI thread.
bool StartPlatformReport(YPlatformReportSettings settings);
// Asks a running report to end and waits for it: at most about one
// connection time-out. Any thread.
void StopPlatformReport() noexcept;
