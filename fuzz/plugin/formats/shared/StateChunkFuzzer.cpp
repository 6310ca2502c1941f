/*
 * Redirects the home and data folders once, before the first input creates the plug-in that all
 * later inputs share.
 */
#include <cstdlib>
#include <string>

#include "framework/platform/YSystemFolders.h"
#include "fuzz/plugin/formats/shared/StateChunkFuzzing.h"

// The plug-in's home and data folders in a private temporary folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/ystatechunk-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so folder holds the real path from here on.
    if (!mkdtemp(folder.data()))
        std::abort();
    setenv("HOME", folder.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    YFile::SetGlobalDataFolder(YString::FromUTF8Text((folder + "/global").c_str()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStateChunk(data, size);
    return 0;
}
