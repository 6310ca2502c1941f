/*
 * Turns mode names into item indices, with one function for each name list. Each function picks
 * its list at compile time as the template argument of GetEnumNameTable and leaves the matching to
 * Parse. The results are plain int, so the compiler does not notice an index from one list being
 * used with another.
 */
#include "framework/values/YAdapterModeNames.h"

#include "framework/core/YAdapterEnumNames.h"
#include "framework/core/YEnumNameTable.h"

int RangeModeFromName(const YString& name)
{
    return GetEnumNameTable<kRangeModeNames>().Parse(name);
}

int LFOFollowerModeFromName(const YString& name)
{
    return GetEnumNameTable<kLFOFollowerModeNames>().Parse(name);
}

int LFOEnvelopeModeFromName(const YString& name)
{
    return GetEnumNameTable<kLFOEnvelopeModeNames>().Parse(name);
}

int LFOEnvelopeActionFromName(const YString& name)
{
    return GetEnumNameTable<kLFOEnvelopeActionNames>().Parse(name);
}

int LFORandomModeFromName(const YString& name)
{
    return GetEnumNameTable<kLFORandomModeNames>().Parse(name);
}

int MultiParameterModeFromName(const YString& name)
{
    return GetEnumNameTable<kMultiParameterModeNames>().Parse(name);
}

// Looks in a different list from MultiParameterModeFromName, so the indices of the two are not
// interchangeable.
int MultiParameterValueModeFromName(const YString& name)
{
    return GetEnumNameTable<kMultiParameterValueModeNames>().Parse(name);
}

int LFOModeFromName(const YString& name)
{
    return GetEnumNameTable<kLFOModeNames>().Parse(name);
}

int NoteControllerModeFromName(const YString& name)
{
    return GetEnumNameTable<kNoteControllerModeNames>().Parse(name);
}
