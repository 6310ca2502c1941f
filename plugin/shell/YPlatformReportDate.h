#pragma once

#include <cstdint>

#include "framework/core/YDateTime.h"
#include "framework/core/YString.h"

// "PlatformReport.xml" in the framework's user data folder: when the
// platform report was last sent successfully (universal time). Each call
// reads or replaces the whole file. Any thread.

inline constexpr const char* kPlatformReportFile = "PlatformReport.xml";
inline constexpr int64_t kPlatformReportIntervalSeconds = int64_t(7) * 24 * 60 * 60;

// Due when the file is missing or does not read, holds no readable date, or
// its date is a week or more before now, or lies after now (a clock that
// was set back must not silence the report for good).
bool IsPlatformReportDue(const YString& path, const YDateTime& now);
// Replaces the file with one holding the date; throws when it cannot be
// written (the old file then stays).
void RecordPlatformReportSent(const YString& path, const YDateTime& now);
