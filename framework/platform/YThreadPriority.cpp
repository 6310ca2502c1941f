/*
 * Maps a priority name to the thread's enum by parsing it against a fixed name table, with Idle
 * handed to the parser.
 */
#include "framework/core/YEnumNameTable.h"
#include "framework/platform/YThread.h"

namespace
{
inline constexpr const char* kThreadPriorityNames[] = {"Idle", "Lowest",  "Low",     "Normal",
                                                       "High", "Highest", "Critical"};
} // namespace

YThread::Priority ThreadPriorityFromName(const YString& name)
{
    return YThread::Priority(GetEnumNameTable<kThreadPriorityNames>().Parse(name, YThread::Idle));
}
