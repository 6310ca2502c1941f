#pragma once

#include <string>

#include <sys/types.h>

// A virtual X server of its own for one test, with one screen of the given
// size: started with Xvfb (which says its display once it takes clients),
// made the process's $DISPLAY while it runs, stopped and the former
// $DISPLAY put back when it goes. Ok() is false when no Xvfb could start.
class XvfbScreen
{
public:
    XvfbScreen(int width, int height);
    ~XvfbScreen();
    XvfbScreen(const XvfbScreen&) = delete;
    XvfbScreen& operator=(const XvfbScreen&) = delete;

    bool Ok() const noexcept { return pid_ > 0 && !display_.empty(); }
    const std::string& Display() const noexcept { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};
