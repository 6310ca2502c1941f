// Decoding named entities.
#include <gtest/gtest.h>

#include "framework/core/YEntity.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// The line feed is listed under the name "#10", so "&#10;" in the cases below finds it in this
// table as it would any other name.
const YEntity kEntities[] = {{u'&', "amp"},   {u'<', "lt"},   {u'>', "gt"},
                             {u'\'', "apos"}, {u'"', "quot"}, {u'\n', "#10"}};
constexpr int kEntityCount = int(sizeof(kEntities) / sizeof(kEntities[0]));

TEST(YStringDecodeEntities, ReplacesKnownNamesInPlace)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a &lt; b &amp; c", "a < b & c"},
        {"&foo;", "&foo;"},
        {"&AMP;lt;", "&lt;"}, // names ignore case; a decoded '&' is not decoded again
        {"x&#10;y&quot;", "x\ny\""},
        {"&amp", "&amp"}, // the ';' is required
        {"&amplifier; &gtx", "&amplifier; &gtx"},
        {"&&amp;&", "&&&"},
        {"&", "&"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        YString text(c.text);
        // The call rewrites text itself and also returns the decoded text, so text cannot be const
        // and both are compared. Unknown or unterminated names must come out of it unchanged.
        const YString result = text.DecodeEntities(kEntities, kEntityCount);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(text, c.expected);
    }
}
} // namespace
