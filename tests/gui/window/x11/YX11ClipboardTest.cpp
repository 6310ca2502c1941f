// The clipboard as the X11 CLIPBOARD selection: copy in one process, paste
// in another (a child process with a connection of its own, and xclip when
// installed), large data, an owner that never answers, and what stays
// pasteable when the window system closes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/YException.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YXMLItem.h"
#include "gui/window/x11/YWindowSystemX11.h"
#include "gui/window/x11/YX11Clipboard.h"
#include "gui/window/x11/YX11Connection.h"
#include "tests/support/X11DisplayWait.h"

#include <X11/Xlib.h>

extern char** environ;

namespace
{
const char* const kChildText = "Gr\xc3\xbc\xc3\x9f"
                               "e \xe2\x98\x83 \xf0\x9d\x84\x9e from the child";
const char* const kParentText = "\xc2\xbd of the parent\nsecond line";
const char* const kKind = "YPresetManager";
// Larger than one request of the server (16 MiB with big requests).
constexpr size_t kLargeTextBytes = size_t(17) << 20;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Readable(int fd, int timeoutMs = 0)
{
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, timeoutMs) > 0;
}

std::string Utf8(const YString& text)
{
    return text.ToStdString();
}

// The message of what a paste threw, or "" when it did not throw.
template <class Paste>
std::string FailureOf(Paste&& paste)
{
    try
    {
        paste();
    }
    catch (const YException& e)
    {
        return Utf8(e.GetMessage());
    }
    return std::string();
}

std::string PastedText()
{
    std::string text;
    const std::string failure = FailureOf([&] { text = Utf8(PasteTextFromClipboard()); });
    return failure.empty() ? text : "!" + failure;
}

void CopyPreset(const char* value)
{
    YXMLItem item(kKind);
    item.SetAttribute("Width", YString::FromUTF8Text(value));
    CopyXMLToClipboard(kKind, item);
}

std::string PastedPreset()
{
    YXMLItem item;
    const std::string failure = FailureOf([&] { PasteXMLFromClipboard(kKind, item); });
    return failure.empty() ? Utf8(item.GetAttributeWithDefault("Width", "?")) : "!" + failure;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// A line from the descriptor (without its end), waiting at most a while.
std::string ReadLine(int fd)
{
    std::string line;
    char c = 0;
    while (Readable(fd, 10000) && read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// Serves the window system's events until the predicate holds (the loop
// watches the connection only, so it runs in short slices).
bool ServeUntil(YWindowSystemX11& system, const std::function<bool()>& done, int64_t timeoutMs = 20000)
{
    const int64_t end = NowMs() + timeoutMs;
    while (NowMs() < end)
        if (system.RunLoopUntil(done, 20))
            return true;
    return false;
}

bool ServeUntilReadable(YWindowSystemX11& system, int fd)
{
    return ServeUntil(system, [fd] { return Readable(fd); });
}

// The other process: a connection and window system of its own that copies
// and pastes as the parent's one-letter commands say, answering each with a
// line, and serves the selection while it waits for the next command.
[[noreturn]] void RunChild(int commands, int answers)
{
    std::unique_ptr<YWindowSystemX11> system = YWindowSystemX11::Open();
    if (!system)
        _exit(3);
    for (;;)
    {
        if (!ServeUntilReadable(*system, commands))
            _exit(4);
        char command = 0;
        if (read(commands, &command, 1) != 1)
            _exit(5);
        std::string answer = "ok";
        switch (command)
        {
        case 'T':
            CopyTextToClipboard(YString::FromUTF8Text(kChildText));
            break;
        case 'K':
            CopyPreset("child");
            break;
        case 'L':
            CopyTextToClipboard(YString::FromUTF8Text(std::string(kLargeTextBytes, 'x').c_str()));
            break;
        case 'H':
            // Copies, then stops answering for a while.
            CopyTextToClipboard(YString::FromUTF8Text(kChildText));
            WriteAll(answers, "ok\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * YX11Clipboard::kReplyTimeoutMs));
            continue;
        case 'P':
        {
            answer = PastedText();
            // Lines carry the text's line ends escaped.
            std::string escaped;
            for (const char c : answer)
                escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
            answer = escaped;
            break;
        }
        case 'X':
            answer = PastedPreset();
            break;
        case 'Q':
            system.reset();
            _exit(0);
        default:
            _exit(6);
        }
        if (!WriteAll(answers, answer + "\n"))
            _exit(7);
    }
}

class X11Clipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (NoDisplayToTestOn())
            GTEST_SKIP() << "needs a display: run under xvfb-run -a (tools/test.sh does)";
        // A child that died shows in its status, not as a broken pipe here.
        signal(SIGPIPE, SIG_IGN);
        SetClipboardBackend(nullptr);
    }

    void TearDown() override
    {
        if (child_ > 0)
        {
            Send('Q');
            int status = 0;
            waitpid(child_, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
            close(commands_);
            close(answers_);
        }
        system_.reset();
        SetClipboardBackend(nullptr);
    }

    void StartChild()
    {
        int down[2];
        int up[2];
        ASSERT_EQ(pipe(down), 0);
        ASSERT_EQ(pipe(up), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0)
        {
            close(down[1]);
            close(up[0]);
            RunChild(down[0], up[1]);
        }
        close(down[0]);
        close(up[1]);
        commands_ = down[1];
        answers_ = up[0];
        ASSERT_NO_FATAL_FAILURE(OpenSystem());
    }

    // Waits for a virtual server that resets after its last client left
    // (up to thirty seconds: a loaded machine resets it late).
    void OpenSystem()
    {
        for (int attempt = 0; attempt < 600 && !system_; ++attempt)
        {
            system_ = YWindowSystemX11::Open();
            if (!system_)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(system_, nullptr);
    }

    void Send(char command) { ASSERT_TRUE(WriteAll(commands_, std::string(1, command))); }

    // Gives the child a command and serves the selection until it answers.
    std::string Ask(char command)
    {
        Send(command);
        EXPECT_TRUE(ServeUntilReadable(*system_, answers_));
        return ReadLine(answers_);
    }

    pid_t child_ = -1;
    int commands_ = -1;
    int answers_ = -1;
    std::unique_ptr<YWindowSystemX11> system_;
};

TEST_F(X11Clipboard, TextsAndKindsTravelBetweenProcessesBothWays)
{
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_EQ(Ask('T'), "ok");
    EXPECT_EQ(PastedText(), kChildText);

    // A kind of our own goes under its name, and is no text.
    ASSERT_EQ(Ask('K'), "ok");
    EXPECT_EQ(PastedPreset(), "child");
    EXPECT_EQ(PastedText(), "!Clipboard is empty.");

    CopyTextToClipboard(YString::FromUTF8Text(kParentText));
    EXPECT_EQ(Ask('P'), "\xc2\xbd of the parent\\nsecond line");
    EXPECT_EQ(Ask('X'), "!Clipboard is empty.");
    CopyPreset("parent");
    EXPECT_EQ(Ask('X'), "parent");

    // The empty text arrives as the empty text.
    CopyTextToClipboard(YString());
    EXPECT_EQ(Ask('P'), "");
    // What this process copied is pasted here without asking the server.
    EXPECT_EQ(PastedText(), "");
}

TEST_F(X11Clipboard, DataLargerThanARequestIsRefusedAndTheOwnerServesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_EQ(Ask('L'), "ok");
    EXPECT_EQ(PastedText(), "!Error getting data from clipboard.");
    ASSERT_EQ(Ask('T'), "ok");
    EXPECT_EQ(PastedText(), kChildText);

    CopyTextToClipboard(YString::FromUTF8Text(std::string(kLargeTextBytes, 'y').c_str()));
    EXPECT_EQ(Ask('P'), "!Error getting data from clipboard.");
    CopyTextToClipboard(YString::FromUTF8Text(kParentText));
    EXPECT_EQ(Ask('P'), "\xc2\xbd of the parent\\nsecond line");
}

TEST_F(X11Clipboard, AnOwnerThatDoesNotAnswerFailsThePasteAfterAShortWait)
{
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_EQ(Ask('H'), "ok");
    const int64_t start = NowMs();
    EXPECT_EQ(PastedText(), "!Error accessing clipboard.");
    // Bounded: one reply time-out, not one per step of the paste.
    EXPECT_LT(NowMs() - start, 2 * YX11Clipboard::kReplyTimeoutMs);
}

TEST_F(X11Clipboard, WhatWasCopiedStaysPasteableInThisProcessWhenTheWindowSystemCloses)
{
    ASSERT_NO_FATAL_FAILURE(OpenSystem());
    CopyTextToClipboard(YString::FromUTF8Text(kParentText));
    system_.reset();
    EXPECT_EQ(PastedText(), kParentText);
    // A new window system pastes it while no other client owns the selection.
    ASSERT_NO_FATAL_FAILURE(OpenSystem());
    EXPECT_EQ(PastedText(), kParentText);
}

// ---- xclip, when installed ----------------------------------------------------------

bool HasXclip()
{
    return access("/usr/bin/xclip", X_OK) == 0;
}

pid_t SpawnXclip(const std::vector<std::string>& arguments, int input, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>("/usr/bin/xclip")};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/usr/bin/xclip", &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST_F(X11Clipboard, TextPlacedByXclipIsPastedAndOursIsReadByIt)
{
    if (!HasXclip())
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_NO_FATAL_FAILURE(OpenSystem());
    Display* display = system_->GetConnection().GetDisplay();
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);

    // xclip in the foreground owns the selection until it is killed; a
    // text larger than one request comes in pieces (INCR).
    const std::string large(kLargeTextBytes + 1000, 'z');
    for (const std::string& text : {std::string(kChildText), large})
    {
        char path[] = "/tmp/yclipXXXXXX";
        const int file = mkstemp(path);
        ASSERT_GE(file, 0);
        ASSERT_TRUE(WriteAll(file, text));
        lseek(file, 0, SEEK_SET);
        const pid_t placer = SpawnXclip({"-selection", "clipboard", "-quiet", "-i"}, file, -1);
        close(file);
        unlink(path);
        ASSERT_GT(placer, 0);
        const Window ours = XGetSelectionOwner(display, clipboard);
        EXPECT_TRUE(ServeUntil(
            *system_,
            [&]
            {
                const Window owner = XGetSelectionOwner(display, clipboard);
                return owner != None && owner != ours;
            },
            5000));
        const std::string pasted = PastedText();
        EXPECT_EQ(pasted.size(), text.size());
        EXPECT_TRUE(pasted == text) << pasted.substr(0, 80);
        kill(placer, SIGTERM);
        waitpid(placer, nullptr, 0);
    }

    // xclip reads what we copy, while our loop serves it.
    CopyTextToClipboard(YString::FromUTF8Text(kParentText));
    for (const bool targets : {false, true})
    {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        std::vector<std::string> arguments{"-selection", "clipboard", "-o"};
        if (targets)
            arguments.insert(arguments.end(), {"-t", "TARGETS"});
        const pid_t reader = SpawnXclip(arguments, -1, out[1]);
        close(out[1]);
        ASSERT_GT(reader, 0);
        std::string read;
        bool ended = false;
        ServeUntil(
            *system_,
            [&]
            {
                char buffer[256];
                while (Readable(out[0]))
                {
                    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
                    if (n <= 0)
                        return ended = true;
                    read.append(buffer, size_t(n));
                }
                return false;
            },
            10000);
        close(out[0]);
        int status = 0;
        waitpid(reader, &status, 0);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (targets)
        {
            EXPECT_NE(read.find("UTF8_STRING"), std::string::npos) << read;
            EXPECT_NE(read.find("TARGETS"), std::string::npos) << read;
        }
        else
            EXPECT_EQ(read, kParentText);
    }
}
} // namespace
