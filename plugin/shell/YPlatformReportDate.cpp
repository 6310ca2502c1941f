/*
 * Keeps the time of the last sent report as one attribute in a small XML file and tells from it
 * whether the next one is due. The current time comes in as a parameter and nothing is held in
 * memory between calls, so the file alone decides.
 */
#include "plugin/shell/YPlatformReportDate.h"

#include <optional>

#include "framework/core/YDateTimeText.h"
#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr const char* kRootName = "PlatformReport";
constexpr const char* kLastSent = "LastSent";

// None for a missing or damaged file, or one without a readable date.
std::optional<YDateTime> LastSent(const YString& path)
{
    return YGuarded("LastPlatformReport", std::optional<YDateTime>(),
                    [&]() -> std::optional<YDateTime>
                    {
                        YXMLItem root;
                        if (!root.LoadFromFile(path))
                            return std::nullopt;
                        const YString text = root.GetAttributeWithDefault(kLastSent, "");
                        if (text.IsEmpty())
                            return std::nullopt;
                        return DateTimeFromText(text);
                    });
}
} // namespace

bool IsPlatformReportDue(const YString& path, const YDateTime& now)
{
    const std::optional<YDateTime> last = LastSent(path);
    if (!last)
        return true;
    // With the last report on day 10, day 16 gives 518400 seconds, short of the interval's 604800,
    // so none is due; day 17 at the same time gives exactly 604800 and is.
    const int64_t elapsed = DateTimeToSeconds(now) - DateTimeToSeconds(*last);
    return elapsed < 0 || elapsed >= kPlatformReportIntervalSeconds;
}

void RecordPlatformReportSent(const YString& path, const YDateTime& now)
{
    YXMLItem root;
    root.SetName(kRootName);
    root.SetAttribute(kLastSent, DateTimeToText(now));
    root.SaveToFile(path, false, "utf-8");
}
