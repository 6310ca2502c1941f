#pragma once

#include "gui/graphs/YGraph.h"

class YEqualizerBase;

// Listening to a region of the spectrum: while the left button is held
// (pressed with Shift, or at all while the equaliser listens automatically)
// the equaliser plays only a band-pass under the mouse, wider the higher the
// mouse, and the editor shows its frequency and note. Added after the band
// graph, so presses on bands never reach it. Draws nothing of its own. The
// equaliser is borrowed; its redesign never waits for the audio thread.
// GUI thread only.
class YEqualizerAutoListenGraph final : public YGraph
{
public:
    explicit YEqualizerAutoListenGraph(YEqualizerBase& equalizer) noexcept : equalizer_(equalizer) {}

    // Starts or moves the region to a point of the editor.
    void ListenAt(YGraphHost& editor, YPoint point);

    void Paint(YGraphHost& editor, YDrawer& drawer) override;
    bool ProcessMessage(YGraphHost& editor, const YControlMessage& message) override;

private:
    YEqualizerBase& equalizer_;
};
