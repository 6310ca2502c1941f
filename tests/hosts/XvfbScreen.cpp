/*
 * Runs an Xvfb child for the lifetime of the object and points DISPLAY at it. The constructor
 * gives the child the write end of a pipe, reads the display number from the other end and only
 * then replaces DISPLAY. The destructor puts the variable back first, then ends the child. An
 * early return leaves display_ empty, which tells the destructor to leave the environment alone.
 */
#include "tests/hosts/XvfbScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "tests/hosts/X11HostWindow.h"

extern char** environ;

namespace
{
constexpr const char* kXvfb = "/usr/bin/Xvfb";
// How long a starting server may take to say its display: as long as any
// wait of the host tests (a loaded machine starts it late).
constexpr int kStartTimeoutMs = int(std::chrono::milliseconds(x11host::kWaitDeadline).count());
} // namespace

XvfbScreen::XvfbScreen(int width, int height)
{
    if (access(kXvfb, X_OK) != 0)
        return;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    const std::string fd = std::to_string(pipe[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{kXvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // posix_spawn needs a null pointer as the end of the list. The other entries point into args,
    // which must stay unchanged until the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // The server's talk stays out of the test's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, kXvfb, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that exits early gives end of file below
    // instead of using up the timeout.
    close(pipe[1]);
    if (!started)
    {
        close(pipe[0]);
        return;
    }
    pid_ = pid;
    std::string number;
    pollfd readable{pipe[0], POLLIN, 0};
    while (poll(&readable, 1, kStartTimeoutMs) > 0)
    {
        char c = 0;
        if (read(pipe[0], &c, 1) != 1 || c == '\n')
            break;
        number.push_back(c);
    }
    close(pipe[0]);
    // pid_ is already set, so the destructor still stops this server.
    if (number.empty())
        return;
    display_ = ":" + number;
    if (const char* previous = std::getenv("DISPLAY"))
    {
        hadDisplay_ = true;
        previousDisplay_ = previous;
    }
    setenv("DISPLAY", display_.c_str(), 1);
}

XvfbScreen::~XvfbScreen()
{
    if (!display_.empty())
    {
        if (hadDisplay_)
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    if (pid_ > 0)
    {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}
