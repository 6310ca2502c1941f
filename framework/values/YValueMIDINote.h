#pragma once

#include "framework/values/YValueNumber.h"

// A MIDI note number shown by its name: C to B and the octave n / 12, so 60 is
// C5 and 69 (440 Hz) is A5. Items are the notes 0..127.
class YValueMIDINote final : public YValueInt
{
public:
    using YValueInt::YValueInt;

    // Negative numbers name the notes below C0 ("B-1" for -1).
    static YString NoteName(int note);

    YString FormatText() const override;
    // Empty for an index outside 0..127.
    YContent GetItemContent(int index) const override;
};
