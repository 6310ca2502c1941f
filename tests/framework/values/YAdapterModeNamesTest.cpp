/*
 * Checks the functions that turn a mode's name into its index in a name table. One test uses
 * picked names to pin down the matching rules, and the other feeds every table through its own
 * lookup. A name that is not found gives 0, which is also the index of the first entry.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "framework/core/YAdapterEnumNames.h"
#include "framework/values/YAdapterModeNames.h"

namespace
{
TEST(YAdapterModeNames, NamesAreReadWholeAndWithoutRegardToCase)
{
    struct Case
    {
        int (*lookup)(const YString&);
        const char* name;
        int index;
    };
    // Near misses show that the whole name counts: "interval" gives 4 but "Intervals" falls back
    // to 0, and "On/Off" gives 2 although "On/Off (all octaves)" at 3 begins with it. The same
    // text can also mean different things to different lookups.
    const Case cases[] = {
        {RangeModeFromName, "UP AND DOWN", 0},
        {RangeModeFromName, "interval", 4},
        {RangeModeFromName, "Intervals", 0},
        {LFOModeFromName, "midi envelope", 2},
        {LFOModeFromName, "MIDI", 0},
        {LFOEnvelopeModeFromName, "MIDI", 0},
        {LFOEnvelopeModeFromName, "audio", 1},
        {NoteControllerModeFromName, "On/Off (all octaves)", 3},
        {NoteControllerModeFromName, "On/Off", 2},
        {MultiParameterValueModeFromName, "By first parameter", 1},
        {MultiParameterModeFromName, "banks", 3},
        {LFOFollowerModeFromName, "Direct", 3},
        {LFOEnvelopeActionFromName, "", 0},
        {LFORandomModeFromName, "Steps", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.name), c.index) << c.name;
}

TEST(YAdapterModeNames, EveryNameReadsBackAsItsIndex)
{
    struct Table
    {
        int (*lookup)(const YString&);
        const char* const* names;
        int count;
    };
    // The counts come from the arrays themselves, so a name added to a table is covered without a
    // change here. A new table needs its own row.
    const Table tables[] = {
        {RangeModeFromName, kRangeModeNames, int(std::size(kRangeModeNames))},
        {LFOFollowerModeFromName, kLFOFollowerModeNames, int(std::size(kLFOFollowerModeNames))},
        {LFOEnvelopeModeFromName, kLFOEnvelopeModeNames, int(std::size(kLFOEnvelopeModeNames))},
        {LFOEnvelopeActionFromName, kLFOEnvelopeActionNames, int(std::size(kLFOEnvelopeActionNames))},
        {LFORandomModeFromName, kLFORandomModeNames, int(std::size(kLFORandomModeNames))},
        {MultiParameterModeFromName, kMultiParameterModeNames, int(std::size(kMultiParameterModeNames))},
        {MultiParameterValueModeFromName, kMultiParameterValueModeNames, int(std::size(kMultiParameterValueModeNames))},
        {LFOModeFromName, kLFOModeNames, int(std::size(kLFOModeNames))},
        {NoteControllerModeFromName, kNoteControllerModeNames, int(std::size(kNoteControllerModeNames))},
    };
    // This also requires the names within a table to differ by more than case, since two equal
    // names could not both read back as their own index.
    for (const Table& table : tables)
        for (int i = 0; i < table.count; ++i)
            EXPECT_EQ(table.lookup(table.names[i]), i) << table.names[i];
}
} // namespace
