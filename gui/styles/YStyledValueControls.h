#pragma once

// What the textured style asks of the value controls it paints (trackers,
// progress bars, rotators and knobs): a widget class derives from YControl
// and from the interface of its kind. GUI thread only.

// A tracker or a progress bar: the positions its bar shows, 0 to 1.
class YStyledBar
{
public:
    // A position that is missing.
    static constexpr double kNoPosition = 1.7e308;

    struct Positions
    {
        // The selection runs from "from" to "to"; a missing end is the
        // track's start or end.
        double from = kNoPosition;
        double to = kNoPosition;
        // The pointers painted at "to" and at "from".
        bool pointerAtTo = false;
        bool pointerAtFrom = false;
    };

    virtual Positions GetBarPositions() = 0;
    // A tracker's value-button flag, which lets the style show the value
    // button; a progress bar has none.
    virtual bool HasValueButtonFlag() const = 0;

protected:
    ~YStyledBar() = default;
};

// A rotator or a knob: the position of its dial, 0 without a value.
class YStyledDial
{
public:
    virtual double GetDialPosition() = 0;

protected:
    ~YStyledDial() = default;
};
