#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "framework/platform/XDGUserFolders.h"
#include "fuzz/FuzzExpectations.h"

// The XDG user-folders file ("user-dirs.dirs") with arbitrary content: every
// folder it yields is absolute, and, for a file of plain ASCII, is either the
// default under the home folder or a quoted value the file holds ("$HOME/..."
// or an absolute path). The file lives in a fresh temporary folder that HOME
// and XDG_CONFIG_HOME point to while the body runs; the environment is
// restored afterwards, so a replaying test leaves it as it was.

class FuzzXDGFolder
{
public:
    FuzzXDGFolder()
    {
        char pattern[] = "/tmp/y-xdg-fuzz-XXXXXX";
        if (mkdtemp(pattern))
            folder_ = pattern;
        Save("HOME", home_, hadHome_);
        Save("XDG_CONFIG_HOME", config_, hadConfig_);
        setenv("HOME", (folder_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    FuzzXDGFolder(const FuzzXDGFolder&) = delete;
    FuzzXDGFolder& operator=(const FuzzXDGFolder&) = delete;
    ~FuzzXDGFolder()
    {
        Restore("HOME", home_, hadHome_);
        Restore("XDG_CONFIG_HOME", config_, hadConfig_);
        if (!folder_.empty())
        {
            unlink(FilePath().c_str());
            rmdir(folder_.c_str());
        }
    }

    bool Write(const uint8_t* data, size_t size) const
    {
        if (folder_.empty())
            return false;
        FILE* file = std::fopen(FilePath().c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    std::string Home() const { return folder_ + "/home"; }

private:
    std::string FilePath() const { return folder_ + "/user-dirs.dirs"; }

    static void Save(const char* name, std::string& value, bool& had)
    {
        const char* current = std::getenv(name);
        had = current != nullptr;
        value = current ? current : "";
    }
    static void Restore(const char* name, const std::string& value, bool had)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string folder_;
    std::string home_;
    std::string config_;
    bool hadHome_ = false;
    bool hadConfig_ = false;
};

inline bool FuzzIsPlainASCII(const uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (data[i] == 0 || data[i] >= 0x80)
            return false;
    return true;
}

inline void FuzzXDGUserFolders(const uint8_t* data, size_t size)
{
    if (size > (size_t(64) << 10))
        return;
    FuzzXDGFolder folder;
    if (!folder.Write(data, size))
        return;
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string home = folder.Home();
    for (const char* key : {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_MUSIC_DIR", "XDG_DOWNLOAD_DIR"})
    {
        const std::string found = XDGUserFolders::UserFolder(key, "Default").ToStdString();
        FuzzCheck(!found.empty() && found[0] == '/', "a user folder that is not absolute");
        if (!FuzzIsPlainASCII(data, size) || found == home + "/Default")
            continue;
        const bool underHome = found.compare(0, home.size(), home) == 0;
        const std::string quoted = '"' + (underHome ? "$HOME" + found.substr(home.size()) : found) + '"';
        const bool inFile = content.find(quoted) != std::string::npos;
        const bool absoluteInFile = content.find('"' + found + '"') != std::string::npos;
        FuzzCheck(inFile || absoluteInFile, "a user folder the file does not name");
    }
    const std::string dataHome = XDGUserFolders::DataHome().ToStdString();
    FuzzCheck(!dataHome.empty() && dataHome[0] == '/', "a data folder that is not absolute");
}
