// Random names from the word list: the words after the drawn position,
// suffixes cut, letter case, wrapping at the last line, empty and missing
// lists.
#include <gtest/gtest.h>

#include "framework/platform/YMemoryStream.h"
#include "presets/YPresetWordList.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// A state whose next draws fall at the byte positions, in order, of a
// stream of that length.
uint64_t SeedFor(const std::vector<uint64_t>& positions, uint64_t length)
{
    // Large seeds: the 64-bit wrap-around mixes the residues of the draws.
    for (uint64_t i = 1; i < 10000000; ++i)
    {
        const uint64_t seed = i * 0x9E3779B97F4A7C15u;
        uint64_t x = seed;
        bool all = true;
        for (uint64_t position : positions)
        {
            x = YRandomState64::Step(x);
            all = all && x % length == position;
        }
        if (all)
            return seed;
    }
    ADD_FAILURE() << "no seed draws these positions";
    return 0;
}

YMemoryStream& Fill(YMemoryStream& stream, const std::string& text)
{
    stream.Write(text.data(), int32_t(text.size()));
    return stream;
}

TEST(PresetWordList, TheLineAfterTheDrawnPositionGivesTheWord)
{
    // Positions 0 (in "x") and 5 (in "frozen/ABC") draw "frozen/ABC" and "Lake";
    // successive states alternate between odd and even.
    const std::string text = "x\nfrozen/ABC\nLake\nend\n";
    YMemoryStream stream;
    Fill(stream, text);
    YRandomState64 state(SeedFor({0, 5}, text.size()));
    EXPECT_EQ(YPresetWordList::MakeRandomPresetName(stream, state).ToStdString(), "Frozen lake");
}

TEST(PresetWordList, APositionInTheLastLineWrapsToTheFirstLine)
{
    const std::string text = "silver\nHARBOUR/S\r\nlast";
    YMemoryStream stream;
    Fill(stream, text);
    YRandomState64 state(SeedFor({text.size() - 1, 0}, text.size()));
    EXPECT_EQ(YPresetWordList::MakeRandomPresetName(stream, state).ToStdString(), "Silver harbour");
}

TEST(PresetWordList, AnEmptyStreamFailsWithoutDividingByZero)
{
    YMemoryStream stream;
    YRandomState64 state(1);
    ExpectYException([&] { YPresetWordList::PickRandomWord(stream, state); }, "Could not load a line from stream.",
                     256);
}

class PresetWordListFile : public PresetFolderTest
{
};

TEST_F(PresetWordListFile, AMissingOrEmptyListFailsWithTheOpenErrorAndAFullOneNamesAPreset)
{
    EXPECT_FALSE(YPresetWordList::Exists());
    EXPECT_EQ(ThrownBy([] { YPresetWordList::MakeRandomPresetName(); }).code, 257);
    ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
    WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "");
    EXPECT_TRUE(YPresetWordList::Exists());
    EXPECT_EQ(ThrownBy([] { YPresetWordList::MakeRandomPresetName(); }).code, 257);

    WriteFile("home/.local/share/TarovineStudios/!wordlist.txt", "same\nsame\nsame\n");
    EXPECT_EQ(YPresetWordList::MakeRandomPresetName().ToStdString(), "Same same");
    manager_.CreateRandomPreset(nullptr);
    EXPECT_NE(Store().find("name=\"Same same\""), std::string::npos);
}
} // namespace
