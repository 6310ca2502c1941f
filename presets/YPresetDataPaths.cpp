// Paths of preset files in the user data folder.
#include "presets/YPresetDataPaths.h"

#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YSystemFolders.h"
#include "gui/control/YWindowsCore.h"

// Turns a bare file name into a path in the user data folder. PresetUserDataFile first has
// IsSingleFileNameComponent refuse a name that could lead elsewhere, and throws for it. It then
// asks the window manager's module, else the library's, and with neither appends the name to the
// system's user data folder.
bool IsSingleFileNameComponent(const YString& name) noexcept
{
    if (name.IsEmpty() || name.Equals(".") || name.Equals(".."))
        return false;
    // Both slashes are refused on every platform, so a name is judged alike everywhere.
    for (int i = 0; i < name.Length(); ++i)
    {
        const YChar c = name[i];
        if (c == u'/' || c == u'\\' || c < 32 || c == 127)
            return false;
    }
    return true;
}

YString PresetUserDataFile(const YString& fileName)
{
    if (!IsSingleFileNameComponent(fileName))
        YThrowMessage(YExceptionCode::General, "The name \"{0}\" is not a file name.", fileName);
    YWindowsCore* windows = YWindowsCore::GetInstance();
    YModule* module = windows && windows->GetModule() ? windows->GetModule() : GetModuleInstance();
    if (module)
        return module->GetDataPath_File_User(fileName, false);
    return YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData), fileName);
}
