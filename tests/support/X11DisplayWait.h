#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <X11/Xlib.h>

// Opens the display, waiting up to thirty seconds for a virtual X server
// that is still starting (late on a loaded machine); null when none answers.
inline Display* OpenDisplayPatiently()
{
    for (int attempt = 0; attempt < 600; ++attempt)
    {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

// Whether a display test has nothing to run on: DISPLAY is not set and the
// run does not demand a display (YTEST_REQUIRE_DISPLAY=1, as tools/test.sh
// sets under xvfb-run).
inline bool NoDisplayToTestOn()
{
    const char* display = std::getenv("DISPLAY");
    const char* require = std::getenv("YTEST_REQUIRE_DISPLAY");
    const bool required = require && std::string(require) == "1";
    return (!display || !*display) && !required;
}
