// A library unloaded while a thread it started and cannot join still runs:
// a name look-up given up at its deadline, a program's reaper. The thread
// returns into the library's code afterwards.
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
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

// In a child process of its own: the call leaves a thread in the library,
// the library is unloaded, the thread is let go. Exits 0 when the process
// outlives that thread.
void UnloadWhileAThreadRuns(const std::function<bool(void* module)>& leaveThread)
{
    void* module = dlopen(YFIXTURE_THREAD_LEAVING_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        _exit(2);
    if (!leaveThread(module))
        _exit(3);
    dlclose(module);
    g_released = true;
    for (int i = 0; i < 1000 && ThreadCount() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _exit(ThreadCount() == 1 ? 0 : 4);
}

template <class Function>
Function* Entry(void* module, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(module, name));
}

TEST(ModuleUnload, AThreadLeftRunningOutlivesTheUnloadOfItsLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A look-up that gave up at its deadline, still in the resolver.
    EXPECT_EXIT(UnloadWhileAThreadRuns(
                    [](void* module)
                    {
                        auto* lookUp = Entry<int(YNameResolver, int)>(module, "YLookUpAndGiveUp");
                        return lookUp && lookUp(&HeldResolver, 50) == 1;
                    }),
                testing::ExitedWithCode(0), "");
    // The reaper of a program started without waiting, which ends soon after.
    EXPECT_EXIT(UnloadWhileAThreadRuns(
                    [](void* module)
                    {
                        auto* launch = Entry<int(const char*, const char*)>(module, "YLaunchWithoutWaiting");
                        return launch && launch("/bin/sleep", "0.1") == 1;
                    }),
                testing::ExitedWithCode(0), "");
}
} // namespace
