/*
 * Gathers what a platform report says and lays it out as named attributes. One step takes product,
 * version, format and host from the plug-in; the other adds them to the caller's list, followed by
 * the system's name, release and machine type from uname.
 */
#include "plugin/shell/YPlatformReport.h"

#include <sys/utsname.h>

#include <memory>

#include "plugin/core/YAudioPlugin.h"

namespace
{
void AddField(YAttributeList& fields, const char* name, const YString& value)
{
    fields.Add(std::make_unique<YAttribute>(YAttribute{name, value}));
}
} // namespace

YPlatformReportContents PlatformReportContentsOf(const YAudioPlugin& plugin)
{
    const YAudioPlugin::Names& names = plugin.GetNames();
    return {names.plugin, names.versionText, plugin.GetPluginFormatName(), plugin.GetHostName()};
}

void AddPlatformReportFields(const YPlatformReportContents& contents, YAttributeList& fields)
{
    AddField(fields, "product", contents.product);
    AddField(fields, "version", contents.version);
    AddField(fields, "format", contents.format);
    AddField(fields, "host", contents.host);
    // The node name is the computer's own name: never part of the report.
    utsname system{};
    // When uname fails, its three fields are still added with empty text, so the list gets the
    // same seven names either way.
    const bool known = uname(&system) == 0;
    AddField(fields, "system", known ? YString::FromUTF8Text(system.sysname) : YString());
    AddField(fields, "release", known ? YString::FromUTF8Text(system.release) : YString());
    AddField(fields, "machine", known ? YString::FromUTF8Text(system.machine) : YString());
}
