// The ordered start-up steps and their teardown.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YStartupSequence.h"

namespace
{
// Logs which start-up steps are built and torn down, and in what order, and compares the log with
// the expected sequence. The step functions take no arguments, so they reach the log and the
// sequence under test through these globals, which SetUp resets before each test. The cases cover
// sorting by position, a step that throws, and steps added during or after the run.
std::vector<std::string> g_events;
YStartupSequence* g_sequence = nullptr;

// Each letter instantiates its own function, so a step can be told apart in the log without
// carrying data.
template <char Name>
void Build()
{
    g_events.push_back(std::string("build ") + Name);
}
template <char Name>
void Tear()
{
    g_events.push_back(std::string("tear ") + Name);
}
void Fail()
{
    throw std::runtime_error("step failed");
}
void AddLateStep()
{
    g_sequence->Add({YStartupPosition::PaintLock, "late", Build<'L'>, Tear<'L'>});
}

class YStartupSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        // The sequence belongs to the fixture object, so the pointer must be set anew for each
        // test.
        g_sequence = &sequence_;
    }

    YStartupSequence sequence_;
};

TEST_F(YStartupSequenceTest, BuildsInPositionOrderAndTearsDownInReverse)
{
    using Position = YStartupPosition;
    sequence_.Add({Position::Codecs, "c", Build<'C'>, Tear<'C'>});
    sequence_.Add({Position::ModuleLock, "a", Build<'A'>, Tear<'A'>});
    // Shares its position with "c" and therefore keeps its place after it. A null teardown is
    // allowed and skipped, so no "tear D" is expected.
    sequence_.Add({Position::Codecs, "d", Build<'D'>, nullptr});
    sequence_.Add({Position::EffectAdapterLocks, "p", Build<'P'>, Tear<'P'>});
    EXPECT_FALSE(sequence_.IsRunning());

    EXPECT_TRUE(sequence_.Run());
    EXPECT_FALSE(sequence_.Run()); // already built
    sequence_.Shutdown();
    sequence_.Shutdown(); // already torn down
    const std::vector<std::string> expected{"build P", "build A", "build C", "build D", "tear C", "tear A", "tear P"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(YStartupSequenceTest, AFailingStepIsReportedAndTheOthersRun)
{
    // Static so that the listener lambda can reach it without a capture.
    static std::vector<std::string> log;
    log.clear();
    const YDebugLogListener previous =
        SetDebugLogListener([](const YString& text) { log.push_back(text.ToStdString()); });
    // The failed step is still torn down at shutdown, so a teardown function must cope with a
    // build that did not finish.
    sequence_.Add({YStartupPosition::GUILoader, "YGUILoader", Fail, Tear<'G'>});
    sequence_.Add({YStartupPosition::PianoKeyboard, "piano", Build<'K'>, Tear<'K'>});
    sequence_.Run();
    sequence_.Shutdown();
    SetDebugLogListener(previous);
    EXPECT_EQ(log, std::vector<std::string>{"SYSTEM EXCEPTION! YGUILoader"});
    EXPECT_EQ(g_events, (std::vector<std::string>{"build K", "tear K", "tear G"}));
}

TEST_F(YStartupSequenceTest, StepsAddedWhileRunningAreBuiltAtOnce)
{
    // Builds L from inside its own build function, so L comes before Z. Teardown then runs
    // backwards and reaches A after L.
    sequence_.Add({YStartupPosition::ModuleLock, "adds", AddLateStep, Tear<'A'>});
    sequence_.Add({YStartupPosition::LivePluginCount, "last", Build<'Z'>, Tear<'Z'>});
    sequence_.Run();
    sequence_.Add({YStartupPosition::FontFaces, "fonts", Build<'F'>, Tear<'F'>});
    sequence_.Shutdown();
    const std::vector<std::string> expected{"build L", "build Z", "build F", "tear F", "tear Z", "tear L", "tear A"};
    EXPECT_EQ(g_events, expected);
}
} // namespace
