// The target lists shared by the audio thread and the main thread: pieces
// keep running while another thread learns targets and loads target lists.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
using ModulationConcurrency = ModulationTest;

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
            while (!done.load())
                if (!lfo.IsLearning())
                    lfo.ProcessModulatorBlock(transport, nullptr, 32, 0);
        });
    for (int round = 0; round < 200; ++round)
    {
        lfo.StoreParameters(YStoreContext{false, &list});
        lfo.StartLearning(round % 2 == 0);
        lfo.LearnTargetParameter(Index("P2"), 0.1);
        lfo.LearnTargetParameter(Index("P2"), 0.9);
        lfo.StopLearning();
    }
    done.store(true);
    audio.join();
    EXPECT_GE(lfo.GetTargetCount(), 1);
}
} // namespace
