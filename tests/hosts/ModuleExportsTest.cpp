// The fixture modules are linked like the real plug-in: their dynamic symbol
// tables hold the format's entry points and nothing else.
#include "tests/hosts/ChildProcess.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
std::set<std::string> ExportedSymbols(const std::string& library)
{
    const ChildResult result = RunChild({"/usr/bin/nm", "-D", "--defined-only", library});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::set<std::string> names;
    std::istringstream lines(result.output);
    std::string address, type, name;
    while (lines >> address >> type >> name)
        names.insert(name);
    return names;
}
} // namespace

TEST(ModuleExports, EachModuleExportsOnlyItsEntryPoints)
{
    if (access("/usr/bin/nm", X_OK) != 0)
        GTEST_SKIP() << "nm is not installed";
    EXPECT_EQ(ExportedSymbols(YFIXTURE_VST3_LIBRARY),
              (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
    EXPECT_EQ(ExportedSymbols(YFIXTURE_VST2_MODULE), (std::set<std::string>{"VSTPluginMain", "main"}));
}
