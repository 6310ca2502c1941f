/*
 * Builds note names from a twelve-entry table and an octave number, for the current value and for
 * list items.
 */
#include "framework/values/YValueMIDINote.h"

namespace
{
const char* const kNoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
} // namespace

YString YValueMIDINote::NoteName(int note)
{
    // Floored, so that every number lands inside the name table.
    const int64_t octave = note >= 0 ? note / 12 : -((11 - int64_t(note)) / 12);
    // For -1 the octave is -(12 / 12) = -1 and the index -1 + 12 = 11, giving "B-1".
    const int64_t index = int64_t(note) - octave * 12;
    YString name(kNoteNames[index]);
    name.Append(YString::FromInteger(octave));
    return name;
}

YString YValueMIDINote::FormatText() const
{
    return NoteName(variable_.Get());
}

YContent YValueMIDINote::GetItemContent(int index) const
{
    // The cast makes a negative index huge, so one comparison rejects both ends.
    if (unsigned(index) > 127u)
        return YContent::FromText(YString());
    return YContent::FromText(NoteName(index));
}
