// The target lists and records shared by the audio thread and the main
// thread: pieces keep running while another thread learns targets, loads
// target lists, and moves, switches and randomises modulators as a host does.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "framework/platform/LockGuard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using ModulationConcurrency = ModulationTest;

// The only value checked is the target count at the end; the test is mainly about the two threads
// overlapping without a crash or a hang.
TEST_F(ModulationConcurrency, PiecesRunWhileTargetsAreLearntAndLoaded)
{
    YLFO& lfo = Modulator(0);
    TargetFully(lfo.First(), Index("P0"));
    YXMLItem list("LFO0");
    for (const char* name : {"P1", "P2", "P3"})
        list.AddSubItem("Parameter")->SetAttribute("ParameterName", name);

    std::atomic<bool> done{false};
    std::thread audio(
        [&]
        {
            YMIDIState transport;
            transport.position = -1.0;
            // The learning check and the piece are separate steps with no lock here, so learning
            // or a load can begin while a piece is already running.
            while (!done.load())
                if (!lfo.IsLearning())
                    lfo.ProcessModulatorBlock(transport, nullptr, 32, 0);
        });
    for (int round = 0; round < 200; ++round)
    {
        lfo.StoreParameters(YStoreContext{false, &list});
        // Even rounds clear the list loaded just before, odd rounds learn on top of it.
        lfo.StartLearning(round % 2 == 0);
        // Two different values are needed: StopLearning drops an entry touched once. The pair
        // leaves P2 with the interval 0.1 to 0.9.
        lfo.LearnTargetParameter(Index("P2"), 0.1);
        lfo.LearnTargetParameter(Index("P2"), 0.9);
        lfo.StopLearning();
    }
    done.store(true);
    audio.join();
    EXPECT_GE(lfo.GetTargetCount(), 1);
}

TEST_F(ModulationConcurrency, PiecesRunWhileTheHostMovesSwitchesAndRandomisesModulators)
{
    YLFO& lfo = Modulator(0);
    TargetFully(lfo.First(), Index("P0"));
    auto id = [](const char* name) { return YString(name); };
    const int32_t enabled = plugin->FindParameterByID(id("LFO 1 - Enabled"));
    const int32_t frequency = plugin->FindParameterByID(id("LFO 1 - Frequency"));
    const int32_t further = plugin->FindParameterByID(id("LFO 1 - Parameter 2 Value"));
    // A failed ASSERT returns from the test, so these come before the thread starts: destroying a
    // joinable std::thread ends the process.
    ASSERT_GE(enabled, 0);
    ASSERT_GE(frequency, 0);
    ASSERT_GE(further, 0);

    std::vector<float> silence(32, 0.0f);
    std::array<float*, 16> inputs{};
    inputs.fill(silence.data());
    std::atomic<bool> done{false};
    std::thread audio(
        [&]
        {
            while (!done.load())
            {
                // Taken afresh for each block and released at the end of the pass, so the lock is
                // free between blocks.
                LockGuard processing(plugin->GetProcessingLock());
                plugin->PrepareForProcessing(inputs.data(), 32);
            }
        });
    for (int round = 0; round < 200; ++round)
    {
        plugin->SetParameter(enabled, false, round % 2 == 0 ? 1.0 : 0.0);
        // Over the 200 rounds this climbs from 0 to 0.199, and the value below from 0.5 to 0.699.
        plugin->SetParameter(frequency, false, 0.001 * round);
        plugin->SetParameter(further, false, 0.5 + 0.001 * round);
        // Ten times, at rounds 0, 20 up to 180; these are even, so the modulator has just been
        // switched on.
        if (round % 20 == 0)
        {
            plugin->GenerateRandomLFOSettings();
            plugin->ValidateTargets();
        }
    }
    // Must precede the join, or the loop would never end.
    done.store(true);
    audio.join();
    EXPECT_GE(lfo.GetTargetCount(), 1);
}
} // namespace
