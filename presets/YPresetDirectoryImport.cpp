// "Import all" of a directory, one file per call.
#include "presets/YPresetDirectoryImport.h"

#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YFileList.h"
#include "framework/platform/YXMLItem.h"
#include "presets/YPresetFolderCommands.h"

namespace
{
// Collects the preset files of a directory once, then merges them into one folder tree, a file per
// call. The constructor fills the list, each ImportNextFile call loads one file and merges it, and
// the texts of failures gather until GetFailureSummary joins them. The folder indexes are shared
// by all the merges, which is why nothing else may change the folder between calls.
constexpr int32_t kListedFailures = 20;
} // namespace

YPresetDirectoryImport::YPresetDirectoryImport(YXMLItem& folder, const YString& directory) : folder_(folder)
{
    YFileTypeList types;
    auto type = std::make_unique<YFileType>();
    type->name = "Preset files";
    type->extensions.Add(YPresetFolderCommands::kExportExtension);
    types.Add(std::move(type));
    YString base, path(directory);
    YFile::GetFileList(false, true, base, path, true, files_, &types);
}

void YPresetDirectoryImport::ImportNextFile()
{
    if (IsDone())
        return;
    // Advanced before the work starts, so a file that throws is not tried again and the import
    // still reaches its end.
    const YString& file = files_[next_++];
    try
    {
        YXMLItem document;
        YPresetFolderCommands::LoadPresetFile(file, document);
        added_ += YPresetImport::ImportPresets(folder_, document, -1, YPresetImport::MergeMode::Add, true, indexes_);
    }
    catch (const YOutOfMemory&)
    {
        // Caught ahead of YException so that running out of memory stops the import instead of
        // being listed as one bad file.
        throw;
    }
    catch (const YException& failure)
    {
        failed_.Add(YFormat("{0}: {1}", file, failure.GetMessage()));
    }
}

YString YPresetDirectoryImport::GetFailureSummary() const
{
    YString summary = YFormat(YTranslate("{0} files could not be imported:"), failed_.Count());
    for (int32_t i = 0; i < failed_.Count() && i < kListedFailures; ++i)
    {
        summary.AppendChar(u'\n');
        summary.Append(failed_[i]);
    }
    // With 23 failures, 20 lines are listed and the last one says 3 more.
    if (failed_.Count() > kListedFailures)
    {
        summary.AppendChar(u'\n');
        summary.Append(YFormat(YTranslate("... and {0} more."), failed_.Count() - kListedFailures));
    }
    return summary;
}
