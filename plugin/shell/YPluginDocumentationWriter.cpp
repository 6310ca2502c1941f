/*
 * Has the base class write the HTML page, then runs the configured converter on it, waits, and
 * checks that a PDF has appeared. The conversion happens only in documentation mode, and a failed
 * one removes whatever PDF it left before throwing.
 */
#include "plugin/shell/YPluginDocumentationWriter.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/core/YMessage.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YProgramLauncher.h"
#include "gui/control/YWindowsCore.h"

bool YPluginDocumentationWriter::IsUsableConverter(const YString& converter)
{
    if (converter.IsEmpty() || converter.CharAt(0) != u'/')
        return false;
    const std::string path = YFile::SystemPath(converter);
    struct stat info;
    // A directory can pass the X_OK test too, where it means leave to search, so the regular-file
    // test is needed beside it. stat follows symbolic links, so a link to an executable file is
    // accepted.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

void YPluginDocumentationWriter::GenerateDocumentation(YControl& control)
{
    YDocumentationWriter::GenerateDocumentation(control);
    const YWindowsSettings& settings = GetWindowsSettings();
    if (!settings.documentationMode || !IsUsableConverter(settings.pdfConverter))
        return;
    ConvertToPDF(settings.pdfConverter, GetPagePath(control, "html"), GetPagePath(control, "pdf"));
}

void YPluginDocumentationWriter::ConvertToPDF(const YString& converter, const YString& page, const YString& pdf) const
{
    // A PDF of an earlier run never passes for this one's.
    if (YFile::Exists(pdf))
        YFile::DeleteFile(pdf);
    const std::string program = YFile::SystemPath(converter);
    const std::vector<std::string> arguments{program, YFile::SystemPath(page), YFile::SystemPath(pdf)};
    const YProgramLauncher::Result result = GetProgramLauncher().LaunchAndWait(
        program, arguments, YFile::SystemPath(GetDocumentationFolder()), conversionBound_);
    // The exit code counts only for a program that started and ended within the bound. An exit
    // code of 0 without a PDF is still a failure.
    const bool converted = result.started && !result.timedOut && result.exitCode == 0 && YFile::Exists(pdf);
    if (converted)
        return;
    if (YFile::Exists(pdf))
        YFile::DeleteFile(pdf);
    YThrowMessage(YExceptionCode::General, "The PDF of \"{0}\" could not be made.", page);
}
