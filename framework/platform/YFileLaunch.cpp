/*
 * Starts programs through the program launcher and hands folders, URLs and mails to the desktop's
 * opener. ExecuteFile launches a program directly, but sends a folder to StartOpener. ExecuteMail
 * builds a "mailto:" URL and passes it to OpenURL, which ends in StartOpener as well. OpenerPath
 * searches afresh for each request, so a changed PATH takes effect at once.
 */
#include "framework/platform/YFileLaunch.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/core/YBuffer.h"
#include "framework/core/YMessage.h"
#include "framework/platform/YFileSystem.h"
#include "framework/platform/YProgramLauncher.h"

namespace
{
constexpr const char* kOpenerName = "xdg-open";
constexpr const char* kDefaultOpener = "/usr/bin/xdg-open";

std::string UTF8(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.Data() ? bytes.Data() : "", size_t(bytes.Size()));
}

// The desktop's opener, searched in the absolute folders of PATH only, so a
// relative entry never picks up a program of the current folder.
std::string OpenerPath()
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // With PATH "/usr/bin:bin" the first round takes "/usr/bin" (start 0, end 8) and the second
    // skips the relative "bin" (start 9, end 12). Start then becomes 13, beyond the size of 12,
    // which ends the loop.
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // An empty PATH entry traditionally means the current folder, so it is skipped like a
        // relative one.
        if (!folder.empty() && folder[0] == '/')
        {
            const std::string candidate = folder + "/" + kOpenerName;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    // Tried last, so the opener is found even when PATH is unset or lacks its folder. An empty
    // result means there is no opener.
    return access(kDefaultOpener, X_OK) == 0 ? kDefaultOpener : std::string();
}

bool StartOpener(const std::string& target)
{
    const std::string opener = OpenerPath();
    if (opener.empty())
        return false;
    // The first argument is the program's own name by convention, so the target comes second.
    // Nothing waits for the opener: the result tells only whether it started, not whether it could
    // open the target.
    return GetProgramLauncher().Launch(opener, {kOpenerName, target}, std::string(), false).started;
}

bool IsUnreserved(uint8_t byte) noexcept
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// The text's UTF-8 bytes, all but the unreserved ones and those in keep as %XX.
YString PercentEncode(const YString& text, const char* keep)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : UTF8(text))
    {
        // A plain char may be signed; unsigned, the byte shifted by 4 stays within 0 to 15 as an
        // index into kHex.
        const uint8_t byte = uint8_t(c);
        // strchr also matches the string's terminating zero, so a zero byte must be ruled out
        // before asking it.
        if (IsUnreserved(byte) || (byte != 0 && std::strchr(keep, c)))
        {
            encoded += c;
            continue;
        }
        // The letter "é" is the bytes C3 A9 and becomes "%C3%A9": C3 gives the digits 12 and 3.
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 15];
    }
    return YString::CopyText(encoded.c_str());
}
} // namespace

namespace YFile
{
int32_t ExecuteFile(const YString& program, const YStringList* arguments, const YString& workingFolder, bool wait)
{
    const YString absolute = MakeAbsolutePath(program);
    if (IsDirectory(absolute))
    {
        if (!StartOpener(SystemPath(absolute)))
            YThrowMessage(YExceptionCode::General, "Could not execute file \"{0}\".", program);
        return 0;
    }
    std::vector<std::string> vector{UTF8(program)};
    if (arguments)
        for (const YString& argument : *arguments)
            vector.push_back(UTF8(argument));
    const std::string folder = workingFolder.IsEmpty() ? std::string() : SystemPath(workingFolder);
    const YProgramLauncher::Result result = GetProgramLauncher().Launch(SystemPath(absolute), vector, folder, wait);
    if (!wait)
        return 0;
    if (!result.started)
        YThrowMessage(YExceptionCode::General, "Could not execute file \"{0}\".", program);
    // Callers get the wait status as the system reports it.
    if (result.exitCode == YProgramLauncher::kKilledBySignal)
        return result.signal & 0x7f;
    // The exit code goes into the second byte, where WEXITSTATUS looks for it: exit code 3 returns
    // 768, while a program killed by signal 9 returns 9 above.
    return (result.exitCode & 0xff) << 8;
}

bool HasURLOpener()
{
    return !OpenerPath().empty();
}

void OpenURL(const YString& url)
{
    YGuardedVoid("YFile::OpenURL",
                 [&url]
                 {
                     // The opener would take a leading '-' for an option instead of a target.
                     if (url.IsEmpty() || url.CharAt(0) == u'-')
                         return;
                     YString target = url;
                     if (target.CharAt(0) == u'/')
                         target.Insert(0, "file://");
                     StartOpener(UTF8(target));
                 });
}

void ExecuteMail(const YString& address, const YString& subject)
{
    YGuardedVoid("YFile::ExecuteMail",
                 [&]
                 {
                     YString url = "mailto:";
                     // The '@' stays readable, while '?' and '&' are encoded so that an address
                     // cannot begin header fields of its own: "a?b@c" becomes "a%3Fb@c".
                     url.Append(PercentEncode(address, "@"));
                     if (!subject.IsEmpty())
                     {
                         url.AppendText("?subject=");
                         url.Append(PercentEncode(subject, ""));
                     }
                     OpenURL(url);
                 });
}
} // namespace YFile
