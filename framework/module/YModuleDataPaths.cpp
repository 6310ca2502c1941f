// The module's data paths and documentation texts.
#include "framework/core/YException.h"
#include "framework/core/YPathName.h"
#include "framework/module/CopyTree.h"
#include "framework/module/ReadStreamText.h"
#include "framework/module/YModule.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"

namespace
{
// AppendRelativePath joins sub to the system folder first and the whole is made absolute after
// that, so the user and shared lookups build their paths alike.
YString SystemDataPath(int folder, const YString& sub)
{
    return YFile::MakeAbsolutePath(YFile::AppendRelativePath(YFile::GetSystemFolder(folder), sub));
}

// A documentation name names one file of the documentation folder.
bool IsOnePathComponent(const YString& name) noexcept
{
    // Both kinds of slash are refused on every platform. An empty name passes and leads to a file
    // named ".txt".
    return name.FindChar(u'/') < 0 && name.FindChar(u'\\') < 0;
}
} // namespace

// An existing user path wins. Otherwise the shared path is given when the caller allows it, and
// then the user folder is not created.
YString YModule::GetDataPath_User(const YString& sub, bool fallBackToShared)
{
    const YString path = SystemDataPath(YFile::SystemFolder::UserData, sub);
    if (YFile::Exists(path))
        return path;
    if (fallBackToShared)
        return GetDataPath_Global(sub);
    // A failure to create the folder is dropped here and the path is returned all the same, so a
    // result does not prove that the folder exists.
    YGuardedVoid("YModule::GetDataPath_User", [&path] { YFile::CreatePath(path); });
    return path;
}

YString YModule::GetDataPath_Global(const YString& sub)
{
    const YString path = SystemDataPath(YFile::SystemFolder::SharedData, sub);
    if (!YFile::Exists(path))
        YGuardedVoid("YModule::GetDataPath_Global", [&path] { YFile::CreatePath(path); });
    return path;
}

// Gives the user's own copy of a file, seeded from the shared one on first use. Once the copy
// exists it is returned as it is, so later changes to the shared file do not reach it.
YString YModule::GetDataPath_File_User(const YString& file, bool underModuleName)
{
    const YString sub = underModuleName ? name_ : YString();
    // No fallback here: with it the target could be the shared file itself, and nothing would be
    // copied for the user.
    const YString target = YFile::AppendRelativePath(GetDataPath_User(sub, false), file);
    if (!YFile::Exists(target))
    {
        YGuardedVoid("YModule::GetDataPath_File_User",
                     [&] { CopyTree(YFile::AppendRelativePath(GetDataPath_Global(sub), file), target); });
    }
    return target;
}

YString YModule::LoadDocumentation(const YString& name)
{
    return YGuarded("YModule::LoadDocumentation", YString(),
                    [&]() -> YString
                    {
                        if (!IsOnePathComponent(name))
                            return YString();
                        YString fileName = name;
                        fileName.AppendText(".txt");
                        // Asking for the shared "Data" path creates that folder when it is
                        // missing, even if the text is then not found.
                        const YString folder =
                            YFile::AppendRelativePath(GetDataPath_Global("Data"), documentationFolder_);
                        const YString path = YFile::AppendRelativePath(folder, fileName);
                        if (!YFile::Exists(path))
                            return YString();
                        YFileStream file(path, YFileStream::kRead);
                        return ReadStreamText(file, false);
                    });
}
