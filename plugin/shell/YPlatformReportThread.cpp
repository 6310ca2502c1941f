#include "plugin/shell/YPlatformReportThread.h"

#include <memory>
#include <mutex>
#include <optional>

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YHTTPSStream.h"
#include "framework/platform/YURLText.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/shell/YFirstRunQuestions.h"
#include "plugin/shell/YPlatformReportDate.h"

namespace
{
constexpr int32_t kRedirectsAllowed = 1;

struct ReportServer
{
    YString host;
    YString path;
    uint16_t port = 0;
};

// Reports travel only over TLS, to the server the user's configuration names.
std::optional<ReportServer> SecureServerAt(const YString& address)
{
    if (address.FindNoCase("https://") != 0)
        return std::nullopt;
    ReportServer server;
    SplitURL(address, server.host, server.path, server.port);
    if (server.host.IsEmpty())
        return std::nullopt;
    return server;
}

// The plug-in configuration as it is now; false when it does not read.
bool LoadConfiguration(const YString& path, YXMLItem& configuration)
{
    return YGuarded("PlatformReportConfiguration", false, [&] { return configuration.LoadFromFile(path); });
}

// One report at a time in the process; it is joined before the module goes.
std::mutex g_reportLock;
std::unique_ptr<YPlatformReportThread> g_report;
} // namespace

YPlatformReportSettings PlatformReportSettingsFor(const YAudioPlugin& plugin)
{
    YPlatformReportSettings settings;
    settings.contents = PlatformReportContentsOf(plugin);
    settings.configurationPath = GetPluginConfigurationPath(); // makes sure the module exists
    if (YModule* module = GetModuleInstance())
        settings.reportDatePath = module->GetDataPath_File_User(kPlatformReportFile, false);
    return settings;
}

YPlatformReportOutcome SendPlatformReportIfDue(const YPlatformReportSettings& settings,
                                               const std::function<bool()>& cancelled)
{
    using Outcome = YPlatformReportOutcome;
    // The user's answer may have changed since the thread was started.
    YXMLItem configuration;
    if (!LoadConfiguration(settings.configurationPath, configuration) ||
        YString::ToInteger(configuration.GetAttributeWithDefault(kPlatformReportEnabled, "0")) == 0)
        return Outcome::NotAllowed;
    const std::optional<ReportServer> server =
        SecureServerAt(configuration.GetAttributeWithDefault(kPlatformReportServer, ""));
    if (!server)
        return Outcome::NoServer;
    if (settings.reportDatePath.IsEmpty())
        return Outcome::Failed; // no date could be kept: never send more than weekly
    const YDateTime now = settings.clock();
    if (!IsPlatformReportDue(settings.reportDatePath, now))
        return Outcome::NotDue;
    if (cancelled())
        return Outcome::Cancelled;

    YAttributeList fields;
    AddPlatformReportFields(settings.contents, fields);
    try
    {
        YHTTPSStream http(settings.trustedAuthorities);
        http.SetTimeout(settings.timeoutMilliseconds);
        http.Open(server->host, server->path, &fields, server->port);
        if (cancelled())
            return Outcome::Cancelled;
        if (!http.SendRequest(kRedirectsAllowed))
            return Outcome::Failed;
        RecordPlatformReportSent(settings.reportDatePath, now);
    }
    catch (const YException&)
    {
        return Outcome::Failed;
    }
    return Outcome::Sent;
}

YPlatformReportThread::YPlatformReportThread(YPlatformReportSettings settings) : settings_(std::move(settings)) {}

YPlatformReportThread::~YPlatformReportThread()
{
    TerminateAndJoin();
}

int32_t YPlatformReportThread::Execute()
{
    return int32_t(SendPlatformReportIfDue(settings_, [this] { return IsTerminationRequested(); }));
}

bool StartPlatformReport(YPlatformReportSettings settings)
{
    // Without the teardown action nothing would end the thread in time.
    if (!AddModuleTeardownAction(&StopPlatformReport))
        return false;
    std::lock_guard<std::mutex> guard(g_reportLock);
    if (g_report && g_report->GetResult() == YThread::kResultPending)
        return false;
    g_report.reset(); // one that has ended is joined at once
    auto thread = std::make_unique<YPlatformReportThread>(std::move(settings));
    thread->Start();
    if (thread->GetResult() == YThread::kResultFailed)
        return false;
    g_report = std::move(thread);
    return true;
}

void StopPlatformReport() noexcept
{
    YGuardedVoid("StopPlatformReport",
                 []
                 {
                     std::lock_guard<std::mutex> guard(g_reportLock);
                     g_report.reset();
                 });
}
