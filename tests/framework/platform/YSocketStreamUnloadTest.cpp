// A library unloaded while a name look-up it gave up on still waits in the
// resolver: the look-up's thread returns into the library's code afterwards.
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/platform/YNetEntity.h"

namespace
{
std::atomic<bool> g_released{false};

// Waits in the look-up's thread until the test lets it go.
bool HeldResolver(const std::string&, YResolvedName&)
{
    while (!g_released)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
}

int ThreadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.' ? 1 : 0;
    closedir(tasks);
    return count;
}

// In a child process of its own: exits 0 when the process outlives the
// look-up's thread.
void UnloadWhileTheLookUpWaits()
{
    void* module = dlopen(YFIXTURE_LOOKUP_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        _exit(2);
    using LookUp = int (*)(YNameResolver, int);
    const auto lookUp = reinterpret_cast<LookUp>(dlsym(module, "YLookUpAndGiveUp"));
    if (!lookUp || lookUp(&HeldResolver, 50) != 1)
        _exit(3);
    dlclose(module);
    g_released = true;
    for (int i = 0; i < 1000 && ThreadCount() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _exit(ThreadCount() == 1 ? 0 : 4);
}

TEST(YSocketStreamUnload, ALookUpLeftInTheResolverOutlivesTheUnloadOfItsLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(UnloadWhileTheLookUpWaits(), testing::ExitedWithCode(0), "");
}
} // namespace
