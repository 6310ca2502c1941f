#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// An editor's size in pixels as the configuration and the plug-in state
// keep it: "width,height". Any thread.
struct YEditorSize
{
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const YEditorSize&, const YEditorSize&) = default;
};

// "820,540".
YString FormatEditorSize(const YEditorSize& size);
// Two integers separated by "," or ";"; numbers not found are 0 ("800"
// gives 800 × 0).
YEditorSize ParseEditorSize(const YString& text);
