#include "plugin/core/YPluginConfiguration.h"

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YFileOperations.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr const char* kRootName = "Configuration";
constexpr const char* kEncoding = "utf-8";
constexpr const char* kSurround = "Surround";
constexpr const char* kConfirmationEnabled = "ConfirmationEnabled";
constexpr const char* kTabletMode = "TabletMode";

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
    if (!YFile::Exists(path) || YFile::IsDirectory(path))
    {
        MakeEmpty(element);
        return YConfigurationLoad::Missing;
    }
    try
    {
        if (element.LoadFromFile(path))
            return YConfigurationLoad::Loaded;
    }
    catch (const YException&)
    {
    }
    MakeEmpty(element);
    return YConfigurationLoad::Damaged;
}

void SaveFile(const YString& path, YXMLItem& element)
{
    element.SetName(kRootName);
    element.SaveToFile(path, false, kEncoding);
}

void ModifyFile(const YString& path, const std::function<void(YXMLItem&)>& change)
{
    YXMLItem element;
    if (LoadFile(path, element) == YConfigurationLoad::Damaged)
    {
        YString kept = path;
        kept.AppendText(".damaged");
        YFile::RenameFile(path, kept);
    }
    change(element);
    SaveFile(path, element);
}

} // namespace

std::optional<int32_t> ReadPluginConfigurationInteger(const char* name)
{
    YXMLItem element;
    LoadPluginConfiguration(element);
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
