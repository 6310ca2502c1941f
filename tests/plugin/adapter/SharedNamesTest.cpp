/*
 * Checks that names composed by YSharedNames have the right text and that equal texts share one
 * buffer, seen by comparing OwnedUnits pointers. The cases cover separately built arguments, a
 * holder that changes its own text, and eight threads composing the same name at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "plugin/adapter/YSharedNames.h"

namespace
{
// Narrows each unit to one char, so the result can be compared with a literal only for ASCII text
// such as the names used here.
std::string Utf8(const YString& text)
{
    std::string bytes;
    for (int i = 0; i < text.Length(); ++i)
        bytes.push_back(char(text[i]));
    return bytes;
}
} // namespace

TEST(SharedNamesTest, ComposesTheTextAndSharesItBetweenCallers)
{
    const YString prefix = YSharedNames::Joined(YSharedNames::Numbered("Controller ", 3), " ");
    EXPECT_EQ(Utf8(prefix), "Controller 3 ");
    const YString first = YSharedNames::Joined(prefix, "Value");
    const YString second = YSharedNames::Joined(YString::CopyText("Controller 3 "), YString::CopyText("Value"));
    EXPECT_EQ(Utf8(first), "Controller 3 Value");
    // Two null pointers would also compare equal, so the sharing check below proves something only
    // after this one.
    ASSERT_NE(first.OwnedUnits(), nullptr);
    EXPECT_EQ(first.OwnedUnits(), second.OwnedUnits());
    // Case counts: a differently written name is a name of its own.
    EXPECT_EQ(Utf8(YSharedNames::Joined(prefix, "value")), "Controller 3 value");
    EXPECT_EQ(Utf8(YSharedNames::Numbered("LFO ", 12)), "LFO 12");
}

TEST(SharedNamesTest, ChangingOneHoldersTextLeavesTheSharedOneAlone)
{
    YString renamed = YSharedNames::Joined("Note controller 1 ", "Enabled");
    renamed.AppendText(" (old)");
    EXPECT_EQ(Utf8(renamed), "Note controller 1 Enabled (old)");
    EXPECT_EQ(Utf8(YSharedNames::Joined("Note controller 1 ", "Enabled")), "Note controller 1 Enabled");
}

TEST(SharedNamesTest, InstancesOnSeveralThreadsGetTheSameTexts)
{
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized: each thread writes just its own element,
    // so no lock is needed, and the joins come before the first read.
    std::vector<YString> names(8);
    for (size_t t = 0; t < names.size(); ++t)
        threads.emplace_back([&names, t]
                             { names[t] = YSharedNames::Joined(YSharedNames::Numbered("LFO ", 7), " Rate"); });
    for (std::thread& thread : threads)
        thread.join();
    for (const YString& name : names)
    {
        EXPECT_EQ(Utf8(name), "LFO 7 Rate");
        EXPECT_EQ(name.OwnedUnits(), names[0].OwnedUnits());
    }
}
