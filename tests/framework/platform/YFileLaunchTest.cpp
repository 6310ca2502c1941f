// Starting programs and opening URLs and mails, seen through a recording
// launcher; only the system launcher's own tests start a program (/bin/sh).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>

#include "framework/platform/YFileLaunch.h"
#include "framework/platform/YProgramLauncher.h"
#include "tests/framework/platform/LauncherTestSupport.h"
#include "tests/framework/platform/StreamTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Checks how YFile turns a program, folder, URL or mail request into a program launch. In most
// tests launcher_ records each launch and answers with launcher_.result, so that result is set
// before the YFile call and the record is read after it, directly or through OpenedURL. The tests
// that call SetProgramLauncher(nullptr) go past the recorder to the system launcher, and there
// /bin/sh scripts supply real exit codes and signals. ExecuteFile results are wait statuses, while
// the launcher's own results keep exit code and signal apart.
class YFileLaunchTest : public LauncherTest
{
protected:
    // The one URL handed to the opener, or "" when nothing was launched.
    std::string OpenedURL()
    {
        if (launcher_.launches.empty())
            return "";
        // Checks here are EXPECT, because a fatal ASSERT needs a function that returns void.
        EXPECT_EQ(launcher_.launches.size(), 1u);
        // A copy, since the record is still needed after the list is cleared below.
        const LaunchRecord launch = launcher_.launches.back();
        EXPECT_EQ(launch.program, Path("bin/xdg-open"));
        EXPECT_EQ(launch.arguments.size(), 2u);
        EXPECT_FALSE(launch.wait);
        // Clearing lets a test call this once per request; otherwise the second call would find
        // two launches.
        launcher_.launches.clear();
        return launch.arguments.back();
    }
};

TEST_F(YFileLaunchTest, ExecuteFileRunsTheAbsolutePathWithTheArguments)
{
    MakeFolder("work");
    YStringList arguments;
    arguments.Add("--render");
    // A hex escape takes in every hex digit that follows; the n is none, so \xB6 ends there.
    arguments.Add(YString::FromUTF8Text("s\xC3\xB6ng.wav"));
    launcher_.result = {true, 3};
    // The recorder's exit code 3 comes back as 3 << 8 = 768, the wait status form with the exit
    // code in the second byte.
    EXPECT_EQ(YFile::ExecuteFile("~/tool", &arguments, YPath("work"), true), 3 << 8);

    ASSERT_EQ(launcher_.launches.size(), 1u);
    const LaunchRecord& launch = launcher_.launches[0];
    EXPECT_EQ(launch.program, Path("home/tool")); // never searched for
    // Argument zero keeps the spelling the caller gave, "~/tool", although the program itself was
    // resolved to the home folder.
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{"~/tool", "--render", "s\xC3\xB6ng.wav"}));
    EXPECT_EQ(launch.workingFolder, Path("work"));
    EXPECT_TRUE(launch.wait);

    // Without waiting the result is 0, even though the recorder still answers with exit code 3.
    EXPECT_EQ(YFile::ExecuteFile(YPath("tool"), nullptr, "", false), 0);
    // A null argument list still leaves argument zero, the program's path.
    EXPECT_EQ(launcher_.launches[1].arguments, std::vector<std::string>{Path("tool")});
    EXPECT_EQ(launcher_.launches[1].workingFolder, "");
}

TEST_F(YFileLaunchTest, AProgramThatCannotStartFailsOnlyWhenWaitedFor)
{
    launcher_.result = {false, 0};
    const Thrown thrown = ThrownBy([&] { YFile::ExecuteFile("missing-tool", nullptr, "", true); });
    EXPECT_EQ(thrown.message, "Could not execute file \"missing-tool\".");
    EXPECT_EQ(thrown.code, 0);
    EXPECT_EQ(YFile::ExecuteFile("missing-tool", nullptr, "", false), 0);
}

TEST_F(YFileLaunchTest, AFolderIsHandedToTheOpener)
{
    MakeFolder("Widener.app");
    // The folder goes to the opener, which is not waited for: OpenedURL expects wait to be false
    // although true is passed here.
    EXPECT_EQ(YFile::ExecuteFile(YPath("Widener.app"), nullptr, "", true), 0);
    EXPECT_EQ(OpenedURL(), Path("Widener.app"));

    setenv("PATH", "", 1); // no opener to be found
    // Where the system has its own xdg-open in this place, an empty PATH does not ensure that no
    // opener is found, so the check is left out.
    if (access("/usr/bin/xdg-open", X_OK) != 0)
    {
        // A missing opener throws even without waiting, unlike a missing program, which then gives
        // 0.
        EXPECT_EQ(ThrownBy([&] { YFile::ExecuteFile(YPath("Widener.app"), nullptr, "", false); }).message,
                  "Could not execute file \"" + Path("Widener.app") + "\".");
    }
}

TEST_F(YFileLaunchTest, OpenURLPassesOneArgumentAndRefusesOptions)
{
    struct Case
    {
        const char* url;
        const char* opened;
    };
    const Case cases[] = {
        {"https://example.org/a b?x=1", "https://example.org/a b?x=1"},
        {"/home/user/manual.pdf", "file:///home/user/manual.pdf"},
        {"", ""},
        {"--help", ""},
        {"-x", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        YFile::OpenURL(c.url);
        EXPECT_EQ(OpenedURL(), c.opened);
    }
    // An exception leaving OpenURL would fail the test, so the call needs no assertion.
    launcher_.result = {false, 0};
    YFile::OpenURL("https://example.org"); // a failure is ignored
}

TEST_F(YFileLaunchTest, MailAddressAndSubjectArePercentEncoded)
{
    YFile::ExecuteMail("support@example.org", YString::FromUTF8Text("Widener 8 & m\xC3\xB6re?"));
    // An unescaped & would end the subject and begin another mail field. The ö is encoded as its
    // two UTF-8 bytes, %C3%B6.
    EXPECT_EQ(OpenedURL(), "mailto:support@example.org?subject=Widener%208%20%26%20m%C3%B6re%3F");
    YFile::ExecuteMail("-x y@example.org", "");
    // An empty subject leaves out ?subject= altogether. The leading '-' may stay, because the
    // argument begins with mailto:.
    EXPECT_EQ(OpenedURL(), "mailto:-x%20y@example.org");
    YFile::ExecuteMail("a@b.org?cc=c@d.org", "");
    // Both ? and = are encoded while @ is kept, so an address cannot bring in a cc field of its
    // own.
    EXPECT_EQ(OpenedURL(), "mailto:a@b.org%3Fcc%3Dc@d.org");
}

// The system launcher with a program that does not exist: nothing starts.
TEST_F(YFileLaunchTest, TheSystemLauncherReportsAMissingProgram)
{
    // With nullptr the calls reach the system launcher instead of the recorder.
    SetProgramLauncher(nullptr);
    const Thrown thrown = ThrownBy([&] { YFile::ExecuteFile(YPath("no-such-program"), nullptr, "", true); });
    EXPECT_EQ(thrown.message, "Could not execute file \"" + Path("no-such-program") + "\".");
    EXPECT_EQ(YFile::ExecuteFile(YPath("no-such-program"), nullptr, "", false), 0);
}
// The system launcher's result: the exit code of a program that exited, a
// mark and the signal for one a signal ended, also when the wait was bounded.
TEST_F(YFileLaunchTest, TheSystemLauncherGivesTheExitCodeOrTheEndingSignal)
{
    SetProgramLauncher(nullptr);
    struct Case
    {
        const char* script;
        int exitCode;
        int signal;
    };
    // In a script $$ is the shell's own process ID, so the shell ends itself with the signal. 255
    // is the largest exit code a wait status can carry.
    const Case cases[] = {
        {"exit 0", 0, 0},
        {"exit 3", 3, 0},
        {"exit 255", 255, 0},
        {"kill -TERM $$", YProgramLauncher::kKilledBySignal, SIGTERM},
        {"kill -KILL $$", YProgramLauncher::kKilledBySignal, SIGKILL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        const std::vector<std::string> arguments{"sh", "-c", c.script};
        const YProgramLauncher::Result waited = GetProgramLauncher().Launch("/bin/sh", arguments, "", true);
        EXPECT_TRUE(waited.started);
        EXPECT_EQ(waited.exitCode, c.exitCode);
        EXPECT_EQ(waited.signal, c.signal);
        // The limit is far longer than the scripts need, so timedOut must stay false and the
        // result must match the unbounded wait.
        const YProgramLauncher::Result bounded =
            GetProgramLauncher().LaunchAndWait("/bin/sh", arguments, "", std::chrono::seconds(20));
        EXPECT_EQ(bounded.exitCode, c.exitCode);
        EXPECT_EQ(bounded.signal, c.signal);
        EXPECT_FALSE(bounded.timedOut);
    }
    // The loop uses only shell builtins and never ends, so just the 100 ms limit can stop it. The
    // outcome looks like the SIGKILL case above; timedOut alone tells the two apart.
    const YProgramLauncher::Result hung = GetProgramLauncher().LaunchAndWait(
        "/bin/sh", {"sh", "-c", "while :; do :; done"}, "", std::chrono::milliseconds(100));
    EXPECT_TRUE(hung.timedOut);
    EXPECT_EQ(hung.exitCode, YProgramLauncher::kKilledBySignal);
    EXPECT_EQ(hung.signal, SIGKILL);
}

// ExecuteFile still gives the wait status as the system reports it.
TEST_F(YFileLaunchTest, ExecuteFileGivesTheWaitStatus)
{
    SetProgramLauncher(nullptr);
    // The list holds only what follows argument zero, which ExecuteFile adds itself; Launch above
    // was given "sh" explicitly.
    YStringList exits;
    exits.Add("-c");
    exits.Add("exit 3");
    int32_t status = YFile::ExecuteFile("/bin/sh", &exits, "", true);
    // The W macros read a raw wait status, so this fails if ExecuteFile ever returns the plain
    // exit code.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    YStringList killed;
    killed.Add("-c");
    killed.Add("kill -TERM $$");
    status = YFile::ExecuteFile("/bin/sh", &killed, "", true);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}
} // namespace
