/*
 * Finds the font file for a family and style. A request first asks the cache file; on a miss the
 * font folders are scanned, at most once until the list is cleared, and the sorted list is
 * searched by family, then by style. The answer goes back into the cache file. The list, its
 * scanned flag and the folder choice live in one process-wide state that the functions here share.
 */
#include "gui/drawing/YSystemFonts.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YStringList.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/XDGUserFolders.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YSystemFolders.h"
#include "gui/drawing/FontLibraryUse.h"
#include "gui/drawing/YFont.h"
#include "gui/drawing/YSystemFontCache.h"

namespace
{
struct SystemFontState
{
    std::vector<std::unique_ptr<YFontDescriptor>> list;
    bool scanned = false;
    // Kept apart from the folders themselves, so that a replacement with no folders means "scan
    // nothing" and not "use the defaults".
    bool foldersReplaced = false;
    std::vector<YString> folders;
};

// Never destroyed: the library's shut-down may still empty it.
SystemFontState& State()
{
    static SystemFontState* state = new SystemFontState;
    return *state;
}

YString GlobalFontFolder()
{
    if (YModule* module = GetModuleInstance())
        return module->GetDataPath_Global("Fonts");
    return YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::SharedData), "Fonts");
}

bool IsFontFileName(const YString& path)
{
    const YString extension = YFile::ExtractExtension(path);
    for (const char* accepted : {"ttf", "otf"})
        if (YString::Compare(extension, YString(accepted)) == 0)
            return true;
    return false;
}

// The font files below a folder; a folder that is missing or cannot be
// listed has none.
void ListFontFiles(const YString& folder, std::vector<YString>& files)
{
    if (!YFile::IsDirectory(folder))
        return;
    YStringList names;
    try
    {
        YString base;
        YString path = folder;
        YFile::GetFileList(false, true, base, path, true, names);
    }
    catch (const YException&)
    {
    }
    // Runs after a failed listing too, and then takes whatever names holds.
    for (int32_t i = 0; i < names.Count(); ++i)
        if (IsFontFileName(names[i]))
            files.push_back(names[i]);
}

// The descriptor of one file, or null when FreeType cannot open it or it has
// no family name.
std::unique_ptr<YFontDescriptor> DescribeFontFile(FT_Library library, const YString& path)
{
    const std::string systemPath = YFile::SystemPath(path);
    FT_Face face = nullptr;
    // Index 0 opens the first face of the file, so a file gives at most one descriptor.
    if (systemPath.empty() || FT_New_Face(library, systemPath.c_str(), 0, &face) != 0 || !face)
        return nullptr;
    auto descriptor = std::make_unique<YFontDescriptor>();
    descriptor->SetPath(path);
    try
    {
        descriptor->LoadDescriptor(face);
    }
    catch (const YException&)
    {
        descriptor.reset();
    }
    // A YException from LoadDescriptor is caught above, so the face is closed on that path as well
    // as after success.
    FT_Done_Face(face);
    return descriptor;
}

// The ordering for the binary search by family. It holds only while the list is sorted with the
// family as its first key, in the order of YString::Compare.
bool FamilyBefore(const std::unique_ptr<YFontDescriptor>& entry, const YString& family)
{
    return YString::Compare(entry->GetFamily(), family) < 0;
}
} // namespace

namespace YSystemFonts
{
std::vector<YString> GetFolders()
{
    SystemFontState& state = State();
    if (state.foldersReplaced)
        return state.folders;
    // The order matters: files are listed folder by folder and the sort is stable, so of two fonts
    // that compare equal, the one from the earlier folder comes first and is the one taken.
    return {YFile::GetSystemFolder(YFile::SystemFolder::Fonts), GlobalFontFolder(), "/usr/local/share/fonts",
            YFile::AppendRelativePath(XDGUserFolders::DataHome(), "fonts"), YFile::MakeAbsolutePath("~/.fonts")};
}

void SetFolders(std::vector<YString> folders)
{
    State().folders = std::move(folders);
    State().foldersReplaced = true;
}

void RestoreDefaultFolders()
{
    State().folders.clear();
    State().foldersReplaced = false;
}

const std::vector<std::unique_ptr<YFontDescriptor>>& List() noexcept
{
    return State().list;
}

bool IsScanned() noexcept
{
    return State().scanned;
}

void ScanUnlessScanned()
{
    if (State().scanned)
        return;
    // Set before the scan, so a scan that fails or finds nothing is not repeated on every lookup;
    // ClearList makes the next one scan again.
    State().scanned = true;
    YFont::ReScanSystemFonts();
}

void ClearList() noexcept
{
    State().list.clear();
    State().scanned = false;
}

YString CachePath()
{
    if (YModule* module = GetModuleInstance())
        return module->GetDataPath_File_User(YSystemFontCache::kFileName, false);
    return YFile::AppendRelativePath(YFile::GetSystemFolder(YFile::SystemFolder::UserData),
                                     YSystemFontCache::kFileName);
}
} // namespace YSystemFonts

// Appends to the list as it stands and leaves the scanned flag alone; emptying the list is the job
// of ClearList.
void YFont::ReScanSystemFonts()
{
    std::vector<std::unique_ptr<YFontDescriptor>>& list = State().list;
    try
    {
        FT_Library library = UseFontLibrary();
        std::vector<YString> files;
        for (const YString& folder : YSystemFonts::GetFolders())
            ListFontFiles(folder, files);
        for (const YString& file : files)
            if (auto descriptor = DescribeFontFile(library, file))
                list.push_back(std::move(descriptor));
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        ReportSystemException("YFont::ReScanSystemFonts");
    }
    // Outside the try block, so that the fonts gathered before a failure are sorted too; the
    // family search depends on this order.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::unique_ptr<YFontDescriptor>& a, const std::unique_ptr<YFontDescriptor>& b)
                     { return YFontDescriptor::Compare(*a, *b) < 0; });
}

void GetSystemFontDescriptor(const YString& family, bool bold, bool italic, bool allowOtherStyle,
                             YFontDescriptor& descriptor)
{
    const YString cachePath = YSystemFonts::CachePath();
    const YString key = YSystemFontCache::MakeKey(family, bold, italic);
    YSystemFontCache cache;
    cache.Load(cachePath);
    YString cachedPath;
    if (cache.Find(key, cachedPath))
    {
        // A cache hit opens no font file: the family and style are copied from the request, and
        // only the path comes from the cache.
        descriptor.SetFamily(family);
        descriptor.SetStyleFlags(
            uint8_t((italic ? YFontDescriptor::kItalic : 0) | (bold ? YFontDescriptor::kBold : 0)));
        descriptor.SetPath(cachedPath);
        return;
    }
    YSystemFonts::ScanUnlessScanned();
    const std::vector<std::unique_ptr<YFontDescriptor>>& list = State().list;
    const auto first = std::lower_bound(list.begin(), list.end(), family, FamilyBefore);
    // The search stops at the first family not below the requested one, which may be another: with
    // only "Arial" and "Courier" listed, "Calibri" lands on "Courier".
    if (first == list.end() || YString::Compare((*first)->GetFamily(), family) != 0)
        YThrowMessage(YExceptionCode::General, "Font {0} was not found in the system.", family);
    const uint8_t wanted = uint8_t((italic ? YFontDescriptor::kItalic : 0) | (bold ? YFontDescriptor::kBold : 0));
    const YFontDescriptor* taken = nullptr;
    // Walks the run of entries of this family. The flags must match exactly, so a bold italic font
    // does not serve a bold request.
    for (auto entry = first; entry != list.end() && YString::Compare((*entry)->GetFamily(), family) == 0; ++entry)
        if ((*entry)->GetStyleFlags() == wanted)
        {
            taken = entry->get();
            break;
        }
    if (!taken)
    {
        if (!allowOtherStyle)
            YThrowMessage(YExceptionCode::General, "Font {0} was not found in the system with correct styles.", family);
        // Without an exact style, the family's first entry in sort order serves the request.
        taken = first->get();
    }
    descriptor = *taken;
    cache.Remember(key, taken->GetPath());
    // Done last: the descriptor is already filled when the cache file is written.
    YGuardedVoid("GetSystemFontDescriptor save cache", [&] { cache.Save(cachePath); });
}
