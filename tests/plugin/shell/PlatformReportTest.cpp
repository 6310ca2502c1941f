// The weekly platform report against a TLS server on the loopback address:
// nothing leaves without the user's Yes and an https:// address, the one
// POST carries only which product, format, host and system are in use, the
// date is kept only after the server took it, and the last plug-in's
// teardown ends a report that hangs on a silent server.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/YDateTimeText.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/shell/YPlatformReportDate.h"
#include "plugin/shell/YPlatformReportThread.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/framework/platform/TLSLoopbackTransport.h"
#include "tests/framework/platform/ThreadTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
constexpr const char* kOK = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
// These names serve both as the paths in the settings and as the names given to the file helpers,
// so the test and the report work on the same files.
constexpr const char* kConfiguration = "YPluginConfiguration.xml";
constexpr const char* kReportDate = "PlatformReport.xml";

YDateTime At(const char* text)
{
    return DateTimeFromText(text);
}

// The transport is made for "localhost", the host that Address puts into the URL. Tests that
// expect reports to arrive pass one reply for each of them.
LoopbackServer TLSServer(std::vector<std::string> replies)
{
    return LoopbackServer(std::move(replies), std::make_unique<TLSLoopbackTransport>("localhost"));
}

// Decodes form text: "%2F" becomes "/" and "+" becomes a space. A percent sign with fewer than two
// characters after it is kept as it stands.
std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            decoded.push_back(char(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            // Skips the two hex digits; the loop's own increment passes the percent sign.
            i += 2;
        }
        else
            decoded.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return decoded;
}

// The form fields of a recorded POST.
std::map<std::string, std::string> FieldsOf(const std::string& request)
{
    std::map<std::string, std::string> fields;
    // The recorded request has plain newlines as line ends, so the first empty line, where the
    // body starts, is found as two newlines in a row.
    std::string body = request.substr(request.find("\n\n") + 2);
    while (!body.empty())
    {
        const size_t end = body.find('&');
        const std::string pair = body.substr(0, end);
        const size_t equals = pair.find('=');
        // Names and values are decoded only after the split, so an encoded "&" or "=" inside a
        // value does not count as a separator.
        fields[PercentDecoded(pair.substr(0, equals))] = PercentDecoded(pair.substr(equals + 1));
        // Without a further "&" this was the last pair, and the empty body ends the loop.
        body = end == std::string::npos ? std::string() : body.substr(end + 1);
    }
    return fields;
}

class PlatformReport : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settings_.contents = {"Solvimbra", "8.10", "VST3", "Test Host 2"};
        settings_.configurationPath = YPath(kConfiguration);
        settings_.reportDatePath = YPath(kReportDate);
        settings_.trustedAuthorities = YString::FromUTF8Text(TLSLoopbackTransport::AuthorityFile().c_str());
        // The clock reads now_ at each call, so a test moves time by assigning to it.
        settings_.clock = [this] { return now_; };
        settings_.timeoutMilliseconds = 2000;
    }

    // The plug-in configuration with the answer (none: not asked yet) and the server.
    void Configure(std::optional<int> enabled, const std::string& server)
    {
        std::string xml = "<Configuration";
        if (enabled)
            xml += " PlatformReportEnabled=\"" + std::to_string(*enabled) + "\"";
        // The address goes into the XML unescaped, so it must not contain quotes or ampersands.
        xml += " PlatformReportServer=\"" + server + "\"/>";
        WriteFile(kConfiguration, xml);
    }

    static std::string Address(const LoopbackServer& server, const char* scheme = "https")
    {
        return std::string(scheme) + "://localhost:" + std::to_string(server.Port()) + "/yplatformreport.php";
    }

    // Runs the report to its end on the test's own thread and returns the outcome, unlike
    // StartPlatformReport, which the teardown test uses.
    YPlatformReportOutcome Send()
    {
        return SendPlatformReportIfDue(settings_, [] { return false; });
    }

    YPlatformReportSettings settings_;
    YDateTime now_ = At("2026-03-01 12:00:00");
};

TEST_F(PlatformReport, NothingReachesTheServerWithoutTheUsersYesAndAnHTTPSAddress)
{
    LoopbackServer server = TLSServer({kOK});
    const std::string secure = Address(server);
    const std::string port = std::to_string(server.Port());
    struct Case
    {
        const char* name;
        std::optional<int> enabled;
        std::string address;
        YPlatformReportOutcome expected;
    };
    // Where an address names a host, it points at the listening server, so a report sent by
    // mistake would show up in its requests.
    const std::vector<Case> cases{
        {"not asked yet", std::nullopt, secure, YPlatformReportOutcome::NotAllowed},
        {"answered no", 0, secure, YPlatformReportOutcome::NotAllowed},
        {"no address", 1, "", YPlatformReportOutcome::NoServer},
        {"plain HTTP", 1, Address(server, "http"), YPlatformReportOutcome::NoServer},
        {"another scheme", 1, Address(server, "ftp"), YPlatformReportOutcome::NoServer},
        {"no scheme", 1, "localhost:" + port + "/yplatformreport.php", YPlatformReportOutcome::NoServer},
        {"no host", 1, "https:///yplatformreport.php", YPlatformReportOutcome::NoServer},
    };
    // This has to come before the loop, since the first Configure creates the file.
    EXPECT_EQ(Send(), YPlatformReportOutcome::NotAllowed) << "no configuration at all";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Configure(c.enabled, c.address);
        EXPECT_EQ(Send(), c.expected);
    }
    // The text breaks off after a complete Yes, which must not count on its own.
    WriteFile(kConfiguration, "<Configuration PlatformReportEnabled=\"1\" PlatformRep");
    EXPECT_EQ(Send(), YPlatformReportOutcome::NotAllowed) << "a damaged configuration";
    server.Finish();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Present(kReportDate));
}

TEST_F(PlatformReport, OnePostCarriesWhichSystemIsUsedAndNothingIdentifying)
{
    LoopbackServer server = TLSServer({kOK});
    Configure(1, Address(server));
    EXPECT_EQ(Send(), YPlatformReportOutcome::Sent);
    server.Finish();
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& request = requests[0];
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(request.rfind("POST /yplatformreport.php HTTP/1.0\n", 0), 0u) << request;

    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    const std::map<std::string, std::string> expected{
        {"product", "Solvimbra"},   {"version", "8.10"},         {"format", "VST3"},          {"host", "Test Host 2"},
        {"system", system.sysname}, {"release", system.release}, {"machine", system.machine},
    };
    // Comparing the whole map also fails on a field too many, not just on a missing or wrong one.
    EXPECT_EQ(FieldsOf(request), expected);
    // Nothing that names the user or the computer, in any form.
    std::vector<std::string> identifying{Path("home"), system.nodename};
    // A user id without an account entry gives null; then only the home folder and the computer's
    // name are looked for.
    if (const passwd* user = getpwuid(getuid()))
    {
        identifying.push_back(user->pw_name);
        identifying.push_back(user->pw_dir);
    }
    // The whole request is decoded, headers included, so a path sent as "%2Fhome" is found as
    // well.
    const std::string decoded = PercentDecoded(request);
    for (const std::string& secret : identifying)
    {
        // Very short names would match by chance: a user called "st" is found in the field name
        // "host".
        if (secret.size() >= 3)
        {
            EXPECT_EQ(decoded.find(secret), std::string::npos) << secret;
        }
    }

    YXMLItem kept;
    ASSERT_TRUE(kept.LoadFromFile(YPath(kReportDate)));
    EXPECT_EQ(kept.GetName(), "PlatformReport");
    EXPECT_EQ(kept.GetAttributeWithDefault("LastSent", ""), "2026-03-01 12:00:00");
}

TEST_F(PlatformReport, SendsAtMostWeekly)
{
    LoopbackServer server = TLSServer({kOK, kOK, kOK});
    Configure(1, Address(server));
    struct Step
    {
        const char* now;
        YPlatformReportOutcome expected;
    };
    // A week is exactly seven days: one second before noon on the 8th is too early, noon is due.
    // After the clock goes back to the 2nd, the kept date lies in the future. That counts as due,
    // and the new date replaces it, so one second later nothing is due.
    const Step steps[] = {
        {"2026-03-01 12:00:00", YPlatformReportOutcome::Sent},
        {"2026-03-08 11:59:59", YPlatformReportOutcome::NotDue},
        {"2026-03-08 12:00:00", YPlatformReportOutcome::Sent},
        {"2026-03-02 09:00:00", YPlatformReportOutcome::Sent}, // the clock was set back
        {"2026-03-02 09:00:01", YPlatformReportOutcome::NotDue},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.now);
        now_ = At(step.now);
        EXPECT_EQ(Send(), step.expected);
    }
    server.Finish();
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(PlatformReport, AFailedReportKeepsTheOldDate)
{
    struct Case
    {
        const char* name;
        std::string reply;
        bool trusted;
    };
    const std::vector<Case> cases{
        {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\n", true},
        {"not found", "HTTP/1.0 404 Not Found\r\n\r\n", true},
        {"redirect to another host", "HTTP/1.0 302 Found\r\nLocation: https://other.example/r.php\r\n\r\n", true},
        {"certificate of an unknown authority", kOK, false},
    };
    // Four weeks before now_, so a report is due in each case and the outcome depends on the
    // failure alone.
    const std::string old = "<PlatformReport LastSent=\"2026-02-01 08:00:00\"/>";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(kReportDate, old);
        LoopbackServer server = TLSServer({c.reply});
        Configure(1, Address(server));
        // Only the certificate case leaves out the test's own authority; its server would
        // otherwise answer with success.
        settings_.trustedAuthorities =
            c.trusted ? YString::FromUTF8Text(TLSLoopbackTransport::AuthorityFile().c_str()) : YString();
        EXPECT_EQ(Send(), YPlatformReportOutcome::Failed);
        EXPECT_EQ(ReadFile(kReportDate), old);
        server.Finish();
        EXPECT_EQ(server.Requests().size(), 1u);
    }

    SCOPED_TRACE("connection refused");
    // Nothing listens on this port. The date file still holds the old text from the last pass of
    // the loop, which the check below relies on.
    Configure(1, "https://localhost:" + std::to_string(LoopbackServer::ClosedPort()) + "/yplatformreport.php");
    EXPECT_EQ(Send(), YPlatformReportOutcome::Failed);
    EXPECT_EQ(ReadFile(kReportDate), old);
}

TEST_F(PlatformReport, ADamagedDateFileCountsAsNeverSentAndIsReplaced)
{
    const std::vector<std::string> damaged{
        "",
        "not xml at all",
        "<PlatformReport LastSent=\"2026-03-01",
        "<PlatformReport/>",
        "<PlatformReport LastSent=\"yesterday\"/>",
    };
    // One reply for each damaged file, as each of them must lead to a report.
    LoopbackServer server = TLSServer(std::vector<std::string>(damaged.size(), kOK));
    Configure(1, Address(server));
    for (const std::string& content : damaged)
    {
        SCOPED_TRACE(content);
        WriteFile(kReportDate, content);
        EXPECT_EQ(Send(), YPlatformReportOutcome::Sent);
        // The clock has not moved, so this holds only if the report left a readable date in place
        // of the damaged content.
        EXPECT_FALSE(IsPlatformReportDue(YPath(kReportDate), now_));
    }
    server.Finish();
    EXPECT_EQ(server.Requests().size(), damaged.size());
}

// Accepts connections and never answers; tells when one came in.
class SilentTransport : public LoopbackTransport
{
public:
    // Only a reference is kept, so the flag must outlive the transport.
    explicit SilentTransport(std::atomic<bool>& accepted) : accepted_(accepted) {}
    bool Accept(int /*connection*/) override
    {
        accepted_ = true;
        return true;
    }

private:
    std::atomic<bool>& accepted_;
};

TEST_F(PlatformReport, TheLastPluginsTeardownEndsAReportHangingOnASilentServer)
{
    std::atomic<bool> accepted{false};
    LoopbackServer silent({""}, std::make_unique<SilentTransport>(accepted));
    Configure(1, Address(silent));
    // Shorter than the three seconds allowed for the teardown below.
    settings_.timeoutMilliseconds = 1000;
    // The only live instance, so the single removal below is the last one and takes the module
    // with it.
    ASSERT_NE(AddLivePluginInstance(nullptr), nullptr);
    ASSERT_TRUE(StartPlatformReport(settings_));
    EXPECT_FALSE(StartPlatformReport(settings_)) << "one report at a time";
    // Waits until the report has connected, so the teardown meets one that is really hanging and
    // not one that has yet to begin.
    ASSERT_TRUE(WaitFor([&] { return accepted.load(); }));

    const auto start = std::chrono::steady_clock::now();
    RemoveLivePluginInstance(); // the module goes; the report ends before it
    EXPECT_EQ(GetModuleInstance(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(Present(kReportDate));

    // The report has ended: the next plug-in's may start at once.
    LoopbackServer next = TLSServer({kOK});
    // Replaces the silent server's address before the second report starts.
    Configure(1, Address(next));
    ASSERT_NE(AddLivePluginInstance(nullptr), nullptr);
    ASSERT_TRUE(StartPlatformReport(settings_));
    // The date is written only after the server took the report, so once the file is there the
    // teardown can no longer cut the report short.
    ASSERT_TRUE(WaitFor([&] { return Present(kReportDate); }));
    RemoveLivePluginInstance();
    EXPECT_EQ(next.Requests().size(), 1u);
}
} // namespace
