#pragma once

#include <chrono>
#include <string>
#include <vector>

// Starts programs for the file operations (programs, URLs, mail). The system
// launcher spawns the program directly, never through a shell; tests install
// a recorder so that nothing is started. Install before threads run; any
// thread may launch.
class YProgramLauncher
{
public:
    // What exitCode holds when a signal ended the program (no exit code
    // lies outside 0 to 255); the signal is then in signal.
    static constexpr int kKilledBySignal = -1;

    struct Result
    {
        bool started = false;
        // The program's exit code (0 to 255) when it exited, kKilledBySignal
        // when a signal ended it; 0 when not waited for.
        int exitCode = 0;
        bool timedOut = false; // it outlived the bound and was killed
        int signal = 0;        // the signal that ended it, else 0
    };

    virtual ~YProgramLauncher() = default;
    // Starts the program at an absolute path with the argument vector
    // (arguments[0] first) in the working folder (empty: the current one).
    // With wait it returns when the program has ended.
    virtual Result Launch(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, bool wait) = 0;
    // Launch with a wait of at most the bound: a program still running then
    // is killed and reaped, and the result says it timed out. The base waits
    // through Launch (launchers that start nothing have nothing to bound).
    virtual Result LaunchAndWait(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& workingFolder, std::chrono::milliseconds bound);
};

// The launcher in use: the system's unless another is installed.
YProgramLauncher& GetProgramLauncher() noexcept;
// Installs a launcher (null restores the system's); returns the previous one
// (null for the system's).
YProgramLauncher* SetProgramLauncher(YProgramLauncher* launcher) noexcept;
