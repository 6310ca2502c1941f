/*
 * Reads and writes two XML files through shared path-based helpers, with thin public functions
 * that supply the path. LoadFile reports how the read went, and ModifyFile uses that status to
 * decide whether to set the old file aside and whether it can skip the save. The Save functions
 * replace a file outright, without that comparison. The integer and flag functions sit on top and
 * use the plug-in file alone. Nothing is kept between calls, so each getter costs a file read.
 */
#include "plugin/core/YPluginConfiguration.h"

#include <string>

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLFile.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr const char* kRootName = "Configuration";
constexpr const char* kEncoding = "utf-8";
constexpr const char* kSurround = "Surround";
constexpr const char* kConfirmationEnabled = "ConfirmationEnabled";
constexpr const char* kTabletMode = "TabletMode";

// Uses the existing module instance and asks for a new one only when there is none. Both path
// functions come through here, so every load, save and change can throw NotInitialized.
YModule& Module()
{
    YModule* module = GetModuleInstance();
    if (!module)
        module = YModule::EnsureInstance();
    if (!module)
        YThrowTranslated("The framework module is not available.", YExceptionCode::NotInitialized);
    return *module;
}

void MakeEmpty(YXMLItem& element)
{
    element.Clear();
    element.SetName(kRootName);
}

YConfigurationLoad LoadFile(const YString& path, YXMLItem& element)
{
    // A directory of that name counts as missing rather than damaged, so ModifyFile does not
    // rename it.
    if (!YFile::Exists(path) || YFile::IsDirectory(path))
    {
        MakeEmpty(element);
        return YConfigurationLoad::Missing;
    }
    try
    {
        if (LoadXMLFile(element, path, YFileSizeLimit::kConfiguration))
            return YConfigurationLoad::Loaded;
    }
    catch (const YException&)
    {
    }
    // Reached when the load returned false or threw. The element may be partly filled by then, so
    // it is emptied before the caller sees it.
    MakeEmpty(element);
    return YConfigurationLoad::Damaged;
}

void SaveFile(const YString& path, YXMLItem& element)
{
    element.SetName(kRootName);
    element.SaveToFile(path, false, kEncoding);
}

// The file's text as SaveFile writes it.
std::string SavedText(YXMLItem& element)
{
    // SaveFile sets the same name, so texts taken before and after a change differ only by what
    // the change did.
    element.SetName(kRootName);
    YMemoryStream stream;
    element.Save(stream, false, kEncoding);
    // The data is read from the stream's current position, which saving has moved past the text.
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

void ModifyFile(const YString& path, const std::function<void(YXMLItem&)>& change)
{
    YXMLItem element;
    const YConfigurationLoad load = LoadFile(path, element);
    if (load == YConfigurationLoad::Damaged)
    {
        // The suffix goes on a copy, because the new file is still saved under path below.
        YString kept = path;
        kept.AppendText(".damaged");
        YFile::RenameFile(path, kept);
    }
    // A change that leaves a read file as it was writes nothing (a first
    // editor stores its size at every start of a host).
    const std::string before = load == YConfigurationLoad::Loaded ? SavedText(element) : std::string();
    change(element);
    // Storing 1 over a stored 1 gives equal texts and ends here. A missing or damaged file is
    // written even if change did nothing.
    if (load == YConfigurationLoad::Loaded && SavedText(element) == before)
        return;
    SaveFile(path, element);
}

} // namespace

std::optional<int32_t> ReadPluginConfigurationInteger(const char* name)
{
    YXMLItem element;
    LoadPluginConfiguration(element);
    // GetAttribute() below takes no name and reads the attribute found here, so no other lookup
    // may come between them.
    if (!element.HasAttribute(name))
        return std::nullopt;
    return int32_t(YString::ToInteger(element.GetAttribute(), 10));
}

void WritePluginConfigurationInteger(const char* name, int32_t value)
{
    ModifyPluginConfiguration([&](YXMLItem& element) { SetAttributeInteger(element, name, value); });
}

YString GetGlobalConfigurationPath()
{
    return Module().GetDataPath_File_User("GlobalConfiguration.xml", true);
}

YString GetPluginConfigurationPath()
{
    return Module().GetDataPath_File_User("YPluginConfiguration.xml", false);
}

YConfigurationLoad LoadGlobalConfiguration(YXMLItem& element)
{
    return LoadFile(GetGlobalConfigurationPath(), element);
}

YConfigurationLoad LoadPluginConfiguration(YXMLItem& element)
{
    return LoadFile(GetPluginConfigurationPath(), element);
}

void SaveGlobalConfiguration(YXMLItem& element)
{
    SaveFile(GetGlobalConfigurationPath(), element);
}

void SavePluginConfiguration(YXMLItem& element)
{
    SaveFile(GetPluginConfigurationPath(), element);
}

void ModifyGlobalConfiguration(const std::function<void(YXMLItem&)>& change)
{
    ModifyFile(GetGlobalConfigurationPath(), change);
}

void ModifyPluginConfiguration(const std::function<void(YXMLItem&)>& change)
{
    ModifyFile(GetPluginConfigurationPath(), change);
}

bool IsSurroundEnabled()
{
    return ReadPluginConfigurationInteger(kSurround).value_or(0) != 0;
}

bool IsConfirmationEnabled()
{
    // Only a stored 0 turns the questions off.
    return ReadPluginConfigurationInteger(kConfirmationEnabled).value_or(1) != 0;
}

void SetConfirmationEnabled(bool enabled)
{
    WritePluginConfigurationInteger(kConfirmationEnabled, enabled ? 1 : 0);
}

std::optional<int32_t> LoadTabletMode()
{
    return ReadPluginConfigurationInteger(kTabletMode);
}

void SaveTabletMode(bool tabletMode)
{
    WritePluginConfigurationInteger(kTabletMode, tabletMode ? 1 : 0);
}
