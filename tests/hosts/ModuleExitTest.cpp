// A process that loaded a module with thread-local variables exits cleanly
// also when the heap puts the module's thread-local block where GCC 12's
// sanitizer runtime misreads it, so the leak check that ends a sanitized run
// of the host programs cannot fail by chance (see SanitizerDefaults.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/SanitizerBuild.h"

namespace
{
// The size of a module's thread-local segment, from its program headers; 0
// when it has none.
size_t ThreadLocalSegmentSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof(header)))
        return 0;
    for (int i = 0; i < header.e_phnum; ++i)
    {
        Elf64_Phdr segment{};
        file.seekg(std::streamoff(header.e_phoff + uint64_t(i) * header.e_phentsize));
        if (!file.read(reinterpret_cast<char*>(&segment), sizeof(segment)))
            return 0;
        if (segment.p_type == PT_TLS)
            return size_t(segment.p_memsz);
    }
    return 0;
}

// The runtime takes a block that starts 16 bytes into a page for one of an
// old glibc and reads its bounds from the 16 bytes before it.
constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kRiskyOffset = 16;
constexpr int kMaxShift = 256; // heap blocks are 16-byte aligned

void* g_shiftBlocks[kMaxShift]; // reachable, so the leak check keeps quiet about them

struct ChildRun
{
    bool exitedCleanly = false;
    uintptr_t block = 0; // the module's thread-local block in the child
};

// A child takes `shift` heap blocks of the size glibc asks for the module's
// thread-local block, loads the module, touches its thread-local variables,
// reports where their block landed and exits through the leak check with the
// module still loaded.
ChildRun RunShiftedChild(int shift, size_t blockSize)
{
    int report[2];
    if (pipe(report) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        for (int i = 0; i < shift; ++i)
            g_shiftBlocks[i] = std::malloc(blockSize);
        void* block = nullptr;
        void* module = dlopen(YFIXTURE_THREAD_BLOCK_MODULE, RTLD_NOW);
        const auto touch = module ? reinterpret_cast<void* (*)()>(dlsym(module, "YTouchThreadBlock")) : nullptr;
        if (touch)
        {
            touch();
            dlinfo(module, RTLD_DI_TLS_DATA, &block);
        }
        const bool reported = write(report[1], &block, sizeof(block)) == ssize_t(sizeof(block));
        std::exit(touch && reported ? 0 : 3);
    }
    close(report[1]);
    ChildRun run;
    void* block = nullptr;
    if (child > 0 && read(report[0], &block, sizeof(block)) == ssize_t(sizeof(block)))
        run.block = reinterpret_cast<uintptr_t>(block);
    close(report[0]);
    int status = 0;
    run.exitedCleanly =
        child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The shift that moves a block from `first` to the risky offset when each
// shift moves it by `stride` bytes; -1 when none does.
int ShiftToRiskyOffset(uintptr_t first, intptr_t stride)
{
    for (int shift = 0; shift < kMaxShift; ++shift)
        if ((first + uintptr_t(intptr_t(shift) * stride)) % kPage == kRiskyOffset)
            return shift;
    return -1;
}
} // namespace

TEST(ModuleExit, TheProcessExitsCleanlyWhenTheModulesThreadBlockStartsAtTheRiskyOffset)
{
#if !Y_ADDRESS_SANITIZER
    GTEST_SKIP() << "only a sanitized run checks the heap at exit";
#endif
    const size_t blockSize = ThreadLocalSegmentSize(YFIXTURE_THREAD_BLOCK_MODULE);
    ASSERT_GT(blockSize, 0u);
    // Two children tell where the block lands and how far one more heap block
    // moves it; a third one puts it at the risky offset.
    const ChildRun first = RunShiftedChild(0, blockSize);
    const ChildRun second = RunShiftedChild(1, blockSize);
    ASSERT_TRUE(first.exitedCleanly);
    ASSERT_TRUE(second.exitedCleanly);
    ASSERT_NE(first.block, 0u);
    const int shift = ShiftToRiskyOffset(first.block, intptr_t(second.block - first.block));
    ASSERT_GE(shift, 0) << std::hex << "blocks at 0x" << first.block << " and 0x" << second.block;
    const ChildRun risky = RunShiftedChild(shift, blockSize);
    EXPECT_EQ(risky.block % kPage, kRiskyOffset) << "after " << shift << " blocks";
    EXPECT_TRUE(risky.exitedCleanly) << "after " << shift << " blocks";
}
