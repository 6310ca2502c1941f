#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "framework/platform/YProgramLauncher.h"
#include "tests/framework/platform/FileTestSupport.h"

// What a program launch was asked for.
struct LaunchRecord
{
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder;
    bool wait;
};

// A launcher that records every launch and starts nothing.
class RecordingLauncher : public YProgramLauncher
{
public:
    Result Launch(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, bool wait) override
    {
        launches.push_back({program, arguments, workingFolder, wait});
        return result;
    }

    std::vector<LaunchRecord> launches;
    Result result{true, 0};
};

// A temporary folder test whose launches are recorded, with a desktop opener
// ("bin/xdg-open", never run) on the path after a relative entry.
class LauncherTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        previous_ = SetProgramLauncher(&launcher_);
        MakeFolder("bin");
        WriteFile("bin/xdg-open", "#!/bin/sh\n");
        chmod(Path("bin/xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        setenv("PATH", ("relative:" + Path("bin")).c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", savedPath_.c_str(), 1);
        SetProgramLauncher(previous_);
        TempFolderTest::TearDown();
    }

    RecordingLauncher launcher_;
    YProgramLauncher* previous_ = nullptr;
    std::string savedPath_;
};
