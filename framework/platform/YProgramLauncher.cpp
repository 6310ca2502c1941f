/*
 * Starts programs with posix_spawn and turns their wait status into a Result. Launch either blocks
 * until the child ends or leaves the reaping to a detached thread, while LaunchAndWait polls up to
 * a deadline and then kills the child. GetProgramLauncher returns the installed launcher, or the
 * system one while the atomic pointer is null.
 */
#include "framework/platform/YProgramLauncher.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "framework/platform/YModulePinning.h"

extern char** environ;

namespace
{
int WaitFor(pid_t child) noexcept
{
    int status = 0;
    // A signal handled by the host can interrupt the wait, which is then repeated. Any other
    // error, such as a child already reaped elsewhere, yields status 0, which Ended reads as exit
    // code 0.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 0;
    return status;
}

// A started program's result from its wait status.
YProgramLauncher::Result Ended(int status, bool timedOut = false) noexcept
{
    // A program that exits with 3 gives exitCode 3 and signal 0; one ended by SIGKILL gives
    // exitCode -1 and signal 9.
    YProgramLauncher::Result result{true, 0, timedOut};
    if (WIFSIGNALED(status))
    {
        result.exitCode = YProgramLauncher::kKilledBySignal;
        result.signal = WTERMSIG(status);
    }
    else if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

// Spawns without a shell; the child starts with the default signal
// handling and an empty signal mask, whatever the host set up. False when
// it could not start.
bool Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
           pid_t& child)
{
    std::vector<char*> vector;
    // The pointers borrow from arguments, which outlives the spawn call. The cast only meets the
    // signature of posix_spawn, which does not modify the strings.
    for (const std::string& argument : arguments)
        vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The folder changes in the child alone; the host's own working folder, shared by all its
    // threads, stays as it is.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // The same set is reused: empty for the mask above, full for the signals to reset.
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // Without these flags posix_spawn ignores both sets.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The error comes back as the return value, not through errno.
    const int error = posix_spawn(&child, program.c_str(), &actions, &attributes, vector.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

class SystemLauncher final : public YProgramLauncher
{
public:
    Result Launch(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, bool wait) override
    {
        pid_t child = 0;
        if (!Spawn(program, arguments, workingFolder, child))
            return {};
        if (wait)
            return Ended(WaitFor(child));
        // Nobody waits for it otherwise: reap it when it ends. The reaper
        // outlives this call: its code must stay if the host unloads us.
        PinThisModule();
        try
        {
            // Captures the process id by value, since this call returns while the thread is still
            // waiting.
            std::thread([child] { WaitFor(child); }).detach();
        }
        catch (...)
        {
            // Without a thread the ended child stays a zombie; it runs all the same.
        }
        return {true, 0};
    }

    Result LaunchAndWait(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, std::chrono::milliseconds bound) override
    {
        pid_t child = 0;
        if (!Spawn(program, arguments, workingFolder, child))
            return {};
        const auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;)
        {
            int status = 0;
            // Polled before the deadline is checked, so even a bound of 0 looks at the child once.
            // With 12 ms the looks come at roughly 0, 5, 10 and 15 ms, and the last one is
            // followed by the kill.
            const pid_t ended = waitpid(child, &status, WNOHANG);
            if (ended == child)
                return Ended(status);
            // The child can no longer be waited for, so its exit code is unknown and stays 0. An
            // interrupted call just goes on to the deadline check.
            if (ended < 0 && errno != EINTR)
                return {true, 0};
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(kPollStep);
        }
        // SIGKILL cannot be caught or ignored, so the blocking wait that follows ends and reaps
        // the child. A program that exits just before the signal keeps its own exit code, with
        // timedOut still set.
        kill(child, SIGKILL);
        return Ended(WaitFor(child), true);
    }

private:
    static constexpr std::chrono::milliseconds kPollStep{5};
};

SystemLauncher g_systemLauncher;
std::atomic<YProgramLauncher*> g_launcher{nullptr};
} // namespace

YProgramLauncher::Result YProgramLauncher::LaunchAndWait(const std::string& program,
                                                         const std::vector<std::string>& arguments,
                                                         const std::string& workingFolder,
                                                         std::chrono::milliseconds /*bound*/)
{
    return Launch(program, arguments, workingFolder, true);
}

YProgramLauncher& GetProgramLauncher() noexcept
{
    YProgramLauncher* launcher = g_launcher.load();
    return launcher ? *launcher : g_systemLauncher;
}

YProgramLauncher* SetProgramLauncher(YProgramLauncher* launcher) noexcept
{
    // The caller keeps ownership of the launcher, which must live as long as it is installed.
    return g_launcher.exchange(launcher);
}
