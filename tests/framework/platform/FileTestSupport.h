/*
 * Redirects the folders a program looks up to a fresh directory, so file tests can write freely.
 * SetUp saves the old settings before pointing them into that directory, and TearDown puts them
 * back before deleting the tree. Fixtures that override either method must call the base version,
 * and the path helpers are meaningful only once SetUp has run. Environment and global folder
 * belong to the whole process, so these tests cannot share it in parallel.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/YString.h"
#include "framework/platform/YSystemFolders.h"

// A private temporary folder that also stands in for the home folder, the XDG
// folders and the global data folder while a test runs; everything is removed
// and restored afterwards (without following symbolic links).
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. The string must be writable, since mkdtemp replaces the
        // X characters in place.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/yfiles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Save("HOME", home_);
        Save("XDG_DATA_HOME", dataHome_);
        Save("XDG_CONFIG_HOME", configHome_);
        setenv("HOME", Path("home").c_str(), 1);
        // With this variable unset, the user data folder is derived from HOME, giving
        // home/.local/share in the temporary folder.
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        mkdir(Path("home").c_str(), 0700);
        globalData_ = YFile::GetGlobalDataFolder();
        YFile::SetGlobalDataFolder(YString::FromUTF8Text(Path("global").c_str()));
    }

    void TearDown() override
    {
        YFile::SetGlobalDataFolder(globalData_);
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", dataHome_);
        Restore("XDG_CONFIG_HOME", configHome_);
        // FTW_DEPTH visits the contents before their folder, so each folder is empty by the time
        // remove reaches it.
        nftw(
            root_.c_str(), [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }

    // A path inside the temporary folder.
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    YString YPath(const std::string& relative) const { return YString::FromUTF8Text(Path(relative).c_str()); }

    // Makes one level only: the parent must exist and the folder must not.
    void MakeFolder(const std::string& relative) const { ASSERT_EQ(mkdir(Path(relative).c_str(), 0755), 0); }
    void WriteFile(const std::string& relative, const std::string& content) const
    {
        // The unnamed stream closes at the end of the statement, so the content is written out
        // before the test goes on.
        std::ofstream(Path(relative), std::ios::binary) << content;
    }
    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream in(Path(relative), std::ios::binary);
        // A missing file reads as an empty string; use Present to tell the two apart.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Present(const std::string& relative) const
    {
        struct stat info;
        // lstat looks at the link itself, so a symbolic link counts as present even when its
        // target is missing.
        return lstat(Path(relative).c_str(), &info) == 0;
    }

private:
    struct SavedVariable
    {
        // Keeps an unset variable apart from one set to empty text, so each can be restored as it
        // was.
        bool set = false;
        std::string value;
    };
    static void Save(const char* name, SavedVariable& saved)
    {
        const char* value = std::getenv(name);
        saved.set = value != nullptr;
        saved.value = value ? value : "";
    }
    static void Restore(const char* name, const SavedVariable& saved)
    {
        if (saved.set)
            setenv(name, saved.value.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root_;
    SavedVariable home_, dataHome_, configHome_;
    YString globalData_;
};
