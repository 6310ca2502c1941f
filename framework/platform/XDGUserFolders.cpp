/*
 * Works out the user's folders from environment variables and the user-dirs.dirs file. DataHome
 * needs the environment alone; UserFolder scans the file, whose own place depends on
 * XDG_CONFIG_HOME, and falls back to a folder under home when no line gives a usable value. With
 * HOME unset the home part is empty, so such defaults start at the root, as in "/.config".
 */
#include "framework/platform/XDGUserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "framework/core/YPathName.h"
#include "framework/platform/YFileSizeLimits.h"
#include "framework/platform/YRegularFile.h"

namespace
{
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    return Environment("HOME");
}

// The folder an XDG variable names when it is set to an absolute path.
std::string AbsoluteFromEnvironment(const char* name, const std::string& fallback)
{
    const std::string value = Environment(name);
    return !value.empty() && value[0] == '/' ? value : fallback;
}

// A value of user-dirs.dirs: "$HOME/Name" or "/absolute/path", quoted.
bool ParseUserDirValue(std::string value, std::string& folder)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    value = value.substr(1, value.size() - 2);
    // With HOME as /home/u, "$HOME/Music" gives /home/u/Music; "$HOMES/Music" is refused, because
    // a slash or the end must follow the variable.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
    {
        folder = HomeFolder() + value.substr(5);
        return true;
    }
    if (!value.empty() && value[0] == '/')
    {
        folder = value;
        return true;
    }
    return false;
}

bool FindInUserDirsFile(const char* key, std::string& folder)
{
    const std::string configHome = AbsoluteFromEnvironment("XDG_CONFIG_HOME", HomeFolder() + "/.config");
    const YRegularFileOpening opening =
        OpenRegularFile(configHome + "/user-dirs.dirs", O_RDONLY, YFileSizeLimit::kConfiguration);
    FILE* file = opening.descriptor >= 0 ? fdopen(opening.descriptor, "r") : nullptr;
    if (!file)
    {
        // fdopen takes over the descriptor only when it succeeds, so after a failure it is closed
        // here; otherwise fclose closes it.
        if (opening.descriptor >= 0)
            close(opening.descriptor);
        return false;
    }
    const size_t keyLength = std::strlen(key);
    bool found = false;
    char line[1024];
    while (std::fgets(line, sizeof line, file))
    {
        std::string text(line);
        // Trimming the end leaves the closing quote as the last character, as ParseUserDirValue
        // requires.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        const size_t start = text.find_first_not_of(" \t");
        // The '=' must follow the key at once, so a longer name that begins with the key does not
        // match, nor does a line starting with '#'.
        if (start == std::string::npos || text.compare(start, keyLength, key) != 0 ||
            text.size() <= start + keyLength || text[start + keyLength] != '=')
            continue;
        std::string candidate;
        if (ParseUserDirValue(text.substr(start + keyLength + 1), candidate))
        {
            folder = candidate; // the last valid line wins
            found = true;
        }
    }
    std::fclose(file);
    return found;
}
} // namespace

namespace XDGUserFolders
{
YString DataHome()
{
    return YString::FromUTF8Text(AbsoluteFromEnvironment("XDG_DATA_HOME", HomeFolder() + "/.local/share").c_str());
}

YString UserFolder(const char* key, const char* defaultName)
{
    std::string folder;
    if (!FindInUserDirsFile(key, folder))
        folder = HomeFolder() + "/" + defaultName;
    return YString::FromUTF8Text(folder.c_str());
}
} // namespace XDGUserFolders
