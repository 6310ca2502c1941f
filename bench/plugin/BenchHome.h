#pragma once

// A private home for a benchmark of the product, as an installed plug-in
// finds it: with a style folder, the shipped style in the user's data folder;
// no "GPU.xml" (the drawer the plug-in chooses by itself); the first-run
// questions answered, as by a user who opened the editor before, so no modal
// question stops an editor benchmark. Removed at exit.
// And the resident memory of the process, which the benchmarks report.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class BenchHome
{
public:
    explicit BenchHome(const char* styleFolder = nullptr)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/solvimbra-editor-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        path_ = pattern;
        std::error_code error;
        const std::filesystem::path data = path_ / ".local/share/TarovineStudios";
        std::filesystem::create_directories(data, error);
        if (styleFolder)
            std::filesystem::create_directory_symlink(styleFolder, data / "YTexturedStyles", error);
        if (std::FILE* configuration = std::fopen((data / "YPluginConfiguration.xml").c_str(), "w"))
        {
            std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Configuration OnlinePresetExchange=\"0\" PlatformReportEnabled=\"0\"/>\n",
                       configuration);
            std::fclose(configuration);
        }
        setenv("HOME", path_.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    ~BenchHome()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored); // does not follow symbolic links
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

private:
    std::filesystem::path path_;
};

inline double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
