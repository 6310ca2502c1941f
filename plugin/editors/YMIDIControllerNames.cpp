/*
 * Turns MIDI channel and controller source numbers into the texts shown for them. A source number
 * is looked up in one of two tables: below 128 in the controller names, where a null entry falls
 * back to the number itself, and from 128 on in the special sources. The tables are constant and
 * indexed directly by number, so the order of their entries is part of their meaning.
 */
#include "plugin/editors/YMIDIControllerNames.h"

#include "framework/core/YStringList.h"
#include "framework/core/YTranslation.h"

namespace YMIDIControllerNames
{
// The index is the channel number, with "All" at 0 and "16" at 16. The extern declaration in the
// header gives this constant array external linkage, so the include above is needed for other
// files to link to it.
const char* const kChannelNames[kChannelCount] = {"All", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                                  "9",   "10", "11", "12", "13", "14", "15", "16"};

namespace
{
// The MIDI controllers with a function of their own; null: a plain number.
const char* const kNamedControllers[128] = {
    "Global 000 Bank select",
    "Global 001 Modulation wheel",
    "Global 002 Breath controller",
    "Global 003",
    "Global 004 Foot controller",
    "Global 005 Glide time",
    "Global 006 Data entry",
    "Global 007 Volume",
    "Global 008 Balance",
    "Global 009",
    "Global 010 Panorama",
    "Global 011 Expression",
    "Global 012 Effect 1",
    "Global 013 Effect 2",
    "User 014",
    "User 015",
    "User 016 Knob 1",
    "User 017 Knob 2",
    "User 018 Knob 3",
    "User 019 Knob 4",
    "User 020 Knob 5",
    "User 021 Knob 6",
    "User 022 Ctrl 1",
    "User 023 Ctrl 2",
    "User 024 Ctrl 3",
    "User 025 Ctrl 4",
    "User 026 Ctrl 5",
    "User 027 Ctrl 6",
    "User 028 Ctrl 7",
    "User 029 Ctrl 8",
    "User 030 Ctrl 9",
    "User 031 Ctrl 10",
    // 32-63: numbers only
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Pedals 064 Sustain",
    "Pedals 065 Portamento",
    "Pedals 066 Sostenuto",
    "Pedals 067 Soft pedal",
    "Pedals 068 Legato",
    "Pedals 069 Hold 2",
    "Synth 070 Sound variation",
    "Synth 071 Resonance",
    "Synth 072 Release time",
    "Synth 073 Attack time",
    "Synth 074 Cut-off",
    "Synth 075 Control 1",
    "Synth 076 Control 2",
    "Synth 077 Control 3",
    "Synth 078 Control 4",
    "Synth 079 Control 5",
    "Synth 080 Tone 1",
    "Synth 081 Tone 2",
    "Synth 082 Tone 3",
    "Synth 083 Tone 4",
    // 84-90: numbers only
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Effects 091 Reverb",
    "Effects 092 Tremolo",
    "Effects 093 Chorus",
    "Effects 094 Detune",
    "Effects 095 Phaser",
    // 96-119: numbers only
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Action 120 All sound off",
    "Action 121 All controllers off",
    "Action 122 Local control",
    "Action 123 All notes off",
    "Action 124 off",
    "Action 125 on",
    "Action 126 Mono on",
    "Action 127 Poly on",
};

// Entry i belongs to source 128 + i, so source 130 is "Special Velocity (on & off)". If
// kSourceCount grows without a new text here, the added entries are null.
const char* const kSpecialSources[kSourceCount - 128] = {
    "Special Aftertouch",
    "Special Pitch-bend",
    "Special Velocity (on & off)",
    "Special Velocity (on)",
};
} // namespace

// The range test comes first because both tables are indexed without a further check. Special
// names are translated on each call, controller names are returned as they stand.
YString GetSourceName(int32_t source)
{
    if (source < 0 || source >= kSourceCount)
        return YString();
    if (source >= 128)
        return YTranslate(kSpecialSources[source - 128]);
    if (const char* name = kNamedControllers[source])
        return YString(name);
    // Padded with zeros to three digits, like the numbers inside the named entries: source 32
    // gives "032".
    return YString::FromInteger(source, 10, 3, u'0');
}

// Does not clear the list first. A name's position equals its source number only if the list was
// empty before the call.
void AppendSourceNames(YStringList& names)
{
    for (int32_t source = 0; source < kSourceCount; ++source)
        names.Add(GetSourceName(source));
}
} // namespace YMIDIControllerNames
