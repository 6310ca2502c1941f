// Debian's real host scanners (from the ardour package) load the fixture
// modules and the product's bundle, and must report the plug-in, its vendor
// and its category. Skipped when ardour is not installed, and under
// AddressSanitizer (an instrumented module cannot load into the
// uninstrumented scanner).
#include "tests/hosts/ChildProcess.h"
#include "tests/support/SanitizerBuild.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
constexpr const char* kArdourLibraries = "/usr/lib/ardour7";

class Scanner : public ::testing::Test
{
protected:
    void SetUp() override
    {
#if Y_ADDRESS_SANITIZER
        GTEST_SKIP() << "the scanners cannot load modules built with AddressSanitizer";
#endif
        char folder[] = "/tmp/yscanner-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        home_ = folder;
    }

    void TearDown() override
    {
        if (!home_.empty())
            std::filesystem::remove_all(home_);
    }

    // Runs a scanner with a home and caches of its own, forcing a fresh scan
    // and the verbose report that includes the cache record.
    ChildResult Scan(const std::string& scanner, const std::string& plugin)
    {
        const std::string program = ScannerPath(scanner);
        if (access(program.c_str(), X_OK) != 0)
            return {};
        return RunChild({program, "-v", "-f", plugin},
                        {"LD_LIBRARY_PATH=" + std::string(kArdourLibraries), "HOME=" + home_,
                         "XDG_CONFIG_HOME=" + home_ + "/config", "XDG_CACHE_HOME=" + home_ + "/cache",
                         "XDG_DATA_HOME=" + home_ + "/data"});
    }

    static std::string ScannerPath(const std::string& scanner)
    {
        std::string path = kArdourLibraries;
        path += '/';
        path += scanner;
        return path;
    }

    static bool Installed(const std::string& scanner)
    {
        return access(ScannerPath(scanner).c_str(), X_OK) == 0;
    }

    std::string home_;
};

void ExpectContains(const std::string& output, const std::string& text)
{
    EXPECT_NE(output.find(text), std::string::npos) << "missing: " << text << "\n" << output;
}
} // namespace

TEST_F(Scanner, ArdourVst3ScannerFindsTheFixture)
{
    if (!Installed("ardour-vst3-scanner"))
        GTEST_SKIP() << "ardour is not installed";
    const ChildResult result = Scan("ardour-vst3-scanner", YFIXTURE_VST3_BUNDLE);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectContains(result.output, "Found Plugin: FixtureGain");
    ExpectContains(result.output, "Class: 0 'FixtureGain' 'Audio Module Class'");
    ExpectContains(result.output, "Found Plugin: FixtureGainSplit");
    // The class identifier as the scanner read it: the bytes of "YFixtureGainVst3".
    ExpectContains(result.output, "uid=\"59466978747572654761696E56737433\"");
    ExpectContains(result.output, "name=\"FixtureGain\" vendor=\"Tarovine Fixtures\" category=\"Fx|Stereo\"");
    ExpectContains(result.output, "version=\"1.0.0\" sdk-version=\"VST 3.5.2\"");
    ExpectContains(result.output, "n_inputs=\"2\" n_outputs=\"2\"");
    ExpectContains(result.output, "n_midi_inputs=\"1\" n_midi_outputs=\"1\"");
}

TEST_F(Scanner, ArdourVst3ScannerFindsSolvimbra)
{
    if (!Installed("ardour-vst3-scanner"))
        GTEST_SKIP() << "ardour is not installed";
    const ChildResult result = Scan("ardour-vst3-scanner", YSOLVIMBRA_VST3_BUNDLE);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectContains(result.output, "Found Plugin: Solvimbra");
    ExpectContains(result.output, "Class: 0 'Solvimbra' 'Audio Module Class'");
    // The class identifier as the scanner read it: the bytes of "TarovineVbraVbra".
    ExpectContains(result.output, "uid=\"5461726F76696E655662726156627261\"");
    ExpectContains(result.output, "name=\"Solvimbra\" vendor=\"TarovineStudios\" category=\"Fx|Stereo\"");
    ExpectContains(result.output, "version=\"8.10\" sdk-version=\"VST 3.5.2\"");
    ExpectContains(result.output, "n_inputs=\"2\" n_outputs=\"2\" n_aux_inputs=\"2\"");
}

TEST_F(Scanner, ArdourVst2ScannerFindsTheFixture)
{
    if (!Installed("ardour-vst-scanner"))
        GTEST_SKIP() << "ardour is not installed";
    const ChildResult result = Scan("ardour-vst-scanner", YFIXTURE_VST2_MODULE);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ExpectContains(result.output, "Found Plugin: 'GxFY' FixtureGain");
    ExpectContains(result.output, "id=\"1497790535\" name=\"FixtureGain\" creator=\"Tarovine Fixtures\"");
    ExpectContains(result.output, "category=\"Effect\"");
    ExpectContains(result.output, "n_inputs=\"2\" n_outputs=\"2\" n_midi_inputs=\"1\" n_midi_outputs=\"1\"");
    ExpectContains(result.output, "is_instrument=\"0\" can_process_replace=\"1\" has_editor=\"0\"");
}

TEST_F(Scanner, ArdourVst2ScannerFindsSolvimbra)
{
    if (!Installed("ardour-vst-scanner"))
        GTEST_SKIP() << "ardour is not installed";
    const ChildResult result = Scan("ardour-vst-scanner", YSOLVIMBRA_VST2_MODULE);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The scanner prints the unique id 'Vbra' with its bytes in memory order.
    ExpectContains(result.output, "Found Plugin: 'arbV' Solvimbra");
    ExpectContains(result.output, "id=\"1449292385\" name=\"Solvimbra\" creator=\"TarovineStudios\"");
    ExpectContains(result.output, "n_inputs=\"4\" n_outputs=\"2\" n_midi_inputs=\"1\" n_midi_outputs=\"0\"");
    ExpectContains(result.output, "can_process_replace=\"1\" has_editor=\"1\"");
}
