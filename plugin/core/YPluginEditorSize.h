#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// An editor's size in pixels: what the editor asks its host window for, and
// what the configuration and the plug-in state keep as "width,height".
// Any thread.
struct YPluginEditorSize
{
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const YPluginEditorSize&, const YPluginEditorSize&) = default;
};

// "820,540".
YString FormatEditorSize(const YPluginEditorSize& size);
// Two integers separated by "," or ";"; numbers not found are 0 ("800"
// gives 800 × 0).
YPluginEditorSize ParseEditorSize(const YString& text);
