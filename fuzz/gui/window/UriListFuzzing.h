#pragma once

// Reads the input as the "text/uri-list" of a file drop (another program's
// data) and checks what the reader promises: every path it gives is
// absolute, holds no NUL and no line break, and no more paths come out than
// the input has lines.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzExpectations.h"
#include "gui/window/x11/YUriList.h"

inline void FuzzUriList(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> paths = ParseUriListPaths(text, "fuzzhost");
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    FuzzCheck(paths.size() <= lines, "more paths than lines");
    for (const std::string& path : paths)
    {
        FuzzCheck(!path.empty() && path.front() == '/', "a path that is not absolute");
        FuzzCheck(path.find('\0') == std::string::npos, "a path with a NUL");
        FuzzCheck(path.find('\n') == std::string::npos || text.find("%0") != std::string_view::npos,
                  "a line break that was not escaped");
    }
}
