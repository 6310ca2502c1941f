// Links open their target through the desktop's opener, seen through a
// recording launcher: only web and mail addresses are handed on.
#include <gtest/gtest.h>

#include "gui/control/content/YContentData.h"
#include "gui/widgets/YStaticLink.h"
#include "tests/framework/platform/LauncherTestSupport.h"

namespace
{
using Links = LauncherTest;

TEST_F(Links, OnlyWebAndMailAddressesAreOpenedAsOneArgument)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/a b?c=d", "https://example.org/a b?c=d"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"support@example.org", "mailto:support@example.org"},
        {"mailto:support@example.org", "mailto:support@example.org"},
        {"a b&c@example.org", "mailto:a%20b%26c@example.org"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"-dangerous", ""},
        {"https://example.org/\nsecond", ""},
        {"", ""},
    };
    for (const auto& [target, opened] : cases)
    {
        YStaticLink link(nullptr, "Link", target);
        // The launcher is shared by all rows, so earlier launches must not count for this one.
        launcher_.launches.clear();
        link.Open();
        if (*opened == '\0')
        {
            EXPECT_TRUE(launcher_.launches.empty()) << target;
            continue;
        }
        // Stops the test before launches[0] is read from an empty list.
        ASSERT_EQ(launcher_.launches.size(), 1u) << target;
        // Exactly two arguments: an address containing a space must not be split.
        EXPECT_EQ(launcher_.launches[0].arguments, (std::vector<std::string>{"xdg-open", opened}));
    }
}

TEST_F(Links, ALinkShowsItsAddressInRedWithTheLinkCursorAndOpensOnAPress)
{
    YStaticLink link(nullptr, "Link", "www.example.org");
    YContent content = link.GetContent();
    // The text shown is the target as given; the added scheme appears only when the link is
    // opened.
    EXPECT_EQ(content.GetText().ToStdString(), "www.example.org");
    EXPECT_EQ(YContentData::Of(content).textColorIndex, YStdColor::Red);
    EXPECT_FALSE(link.Flags().upperCase);
    EXPECT_FALSE(link.Flags().staticLook);
    YCursor* cursor = nullptr;
    EXPECT_EQ(link.GetCursorAt(YPoint{}, cursor), YStdCursor::Link);
    YControlMessage press;
    press.kind = YMessageKind::LeftDown;
    // The message goes straight to the link, which has no parent. The button going down is enough
    // to open it, without a release.
    EXPECT_EQ(link.ProcessMessage(press), 1);
    EXPECT_EQ(launcher_.launches.size(), 1u);
}
} // namespace
