/*
 * Checks the per-pixel colour arithmetic by itself, without any drawing loop. A table gives a
 * source, a weight, a destination and the exact bytes wanted; Applied turns the runtime operation
 * into a compile-time one through DispatchColorOp and runs Apply once on a copy of the
 * destination. Two further tests cover how weights are formed and what the dispatcher does with
 * operations it has no rule for. The expected values are exact, so a change of rounding by one
 * step already fails.
 */
#include <gtest/gtest.h>

#include "gui/drawing/YPixelRules.h"
#include "tests/gui/raster/RasterTestSupport.h"

namespace
{
// One worked case. The weight stands apart from the source colour because Apply takes it as its
// own argument; the alpha in the destination and in the expected colour is the stored fourth byte.
struct RuleCase
{
    const char* what;
    YColorOp op;
    YColor source;
    uint32_t weight;
    YColor destination;
    YColor expected;
};

YColor Applied(const RuleCase& c)
{
    YColor d = c.destination;
    // The generic lambda receives a tag whose type carries the operation, so Apply is instantiated
    // for it. If the dispatcher runs nothing, d comes back unchanged.
    YPixelRules::DispatchColorOp(c.op,
                                 [&](auto tag) { YPixelRules::Apply<decltype(tag)::value>(d, c.source, c.weight); });
    return d;
}
} // namespace

// The worked cases of the rules, each with the weight the primitive forms.
TEST(YPixelRules, EveryOperationFollowsItsWorkedCases)
{
    using enum YColorOp;
    // The blended results fit (s * w + d * (255 - w)) >> 8: 200 over 10 at weight 128 is 26870 >>
    // 8 = 104, and weight 0 over 10 is 2550 >> 8 = 9. In these cases only Copy and Overlay change
    // the destination's alpha. Difference is one-sided: source 50 over 100 gives 0, not 49.
    const RuleCase cases[] = {
        {"white over black", Alphablend, {255, 255, 255}, 255, {0, 0, 0, 255}, {254, 254, 254, 255}},
        {"white over black keeps 9", Alphablend, {255, 255, 255}, 255, {0, 0, 0, 9}, {254, 254, 254, 9}},
        {"alphablend at 128", Alphablend, {200, 100, 50}, 128, {10, 20, 30, 40}, {104, 59, 39, 40}},
        {"weight 0 lowers by one", Alphablend, {0, 0, 0}, 0, {10, 100, 255, 5}, {9, 99, 254, 5}},
        {"weight 0 over 0", Alphablend, {0, 0, 0}, 0, {0, 200, 0, 5}, {0, 199, 0, 5}},
        {"modulate", Modulate, {50, 150, 255}, 255, {100, 200, 250, 5}, {18, 116, 249, 5}},
        {"modulate 255 over 255", Modulate, {255, 0, 255}, 255, {255, 255, 0, 5}, {254, 0, 0, 5}},
        {"copy writes the weight", Copy, {200, 100, 50}, 128, {1, 2, 3, 255}, {200, 100, 50, 128}},
        {"copy at coverage 100", Copy, {200, 100, 50}, YPixelRules::Weight(200, 100), {0, 0, 0, 0}, {200, 100, 50, 78}},
        {"overlay onto transparent", Overlay, {200, 100, 50}, 200, {9, 9, 9, 0}, {200, 100, 50, 200}},
        {"overlay onto 100", Overlay, {200, 100, 50}, 200, {9, 9, 9, 100}, {158, 80, 40, 255}},
        {"overlay saturates", Overlay, {0, 0, 0}, 100, {0, 0, 0, 200}, {0, 0, 0, 255}},
        {"color", Color, {0, 0, 255}, 255, {200, 100, 50, 77}, {49, 50, 199, 77}},
        {"invert", Invert, {50, 150, 255}, 255, {100, 200, 250, 5}, {154, 54, 4, 5}},
        {"add", Add, {50, 150, 255}, 255, {100, 200, 250, 5}, {150, 255, 255, 5}},
        {"add at 128", Add, {100, 100, 100}, 128, {100, 100, 100, 5}, {150, 150, 150, 5}},
        {"subtract", Subtract, {50, 150, 255}, 255, {100, 200, 250, 5}, {50, 50, 0, 5}},
        {"lighten", Lighten, {100, 50, 20}, 255, {100, 50, 20, 5}, {200, 100, 40, 5}},
        {"lighten black", Lighten, {100, 50, 20}, 255, {0, 0, 0, 5}, {100, 100, 100, 5}},
        {"lighten by white", Lighten, {255, 0, 0}, 255, {100, 50, 0, 5}, {255, 127, 0, 5}},
        {"darken", Darken, {100, 50, 20}, 255, {200, 100, 50, 5}, {45, 22, 11, 5}},
        {"darken black", Darken, {100, 50, 20}, 255, {0, 0, 0, 5}, {0, 0, 0, 5}},
        {"difference", Difference, {50, 150, 255}, 255, {100, 100, 100, 5}, {0, 49, 154, 5}},
        {"difference 80 over 50", Difference, {80, 80, 80}, 255, {50, 50, 50, 5}, {29, 29, 29, 5}},
        {"inc contrast white", IncContrast, {255, 255, 255}, 255, {10, 127, 250, 5}, {9, 126, 249, 5}},
        {"inc contrast black", IncContrast, {0, 0, 0}, 255, {100, 127, 160, 5}, {0, 126, 254, 5}},
        {"inc contrast 135", IncContrast, {0, 0, 0}, 255, {135, 0, 127, 5}, {254, 0, 126, 5}},
        {"dec contrast", DecContrast, {0, 0, 0}, 255, {10, 127, 250, 5}, {126, 126, 126, 5}},
        {"dec contrast x = 0", DecContrast, {0, 0, 0}, 255, {0, 255, 200, 5}, {126, 126, 126, 5}},
        {"lighten by contrast", LightenByContrast, {255, 128, 0}, 255, {10, 100, 200, 5}, {255, 200, 200, 5}},
        {"darken by contrast", DarkenByContrast, {0, 128, 255}, 255, {10, 100, 200, 5}, {0, 0, 200, 5}},
        {"add and overflow", AddAndOverflow, {100, 200, 250}, 0, {200, 100, 50, 5}, {44, 44, 44, 5}},
        {"add and overflow at full", AddAndOverflow, {100, 100, 100}, 255, {200, 200, 200, 7}, {44, 44, 44, 7}},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(Applied(c), c.expected) << c.what;
}

TEST(YPixelRules, WeightsOfTheSourceKinds)
{
    // Full by full must stay 255. 127 * 128 / 255 is 63.75 and 64 is wanted, so a truncating
    // division would fail here.
    EXPECT_EQ(YPixelRules::Weight(255, 255), 255);
    EXPECT_EQ(YPixelRules::Weight(255, 0), 0);
    EXPECT_EQ(YPixelRules::Weight(127, 128), 64);
    for (uint32_t a = 0; a < 256; ++a)
        EXPECT_EQ(YPixelRules::SpanWeight(a), a);
}

TEST(YPixelRules, NoneAndUnknownOperationsRunNothing)
{
    // One counter serves three calls: None and 17 must leave it at 0, and AddAndOverflow then
    // raises it to 1, which shows that the dispatcher does call its argument.
    int runs = 0;
    YPixelRules::DispatchColorOp(YColorOp::None, [&](auto) { ++runs; });
    YPixelRules::DispatchColorOp(YColorOp(17), [&](auto) { ++runs; });
    YPixelRules::DispatchColorOp(YColorOp::AddAndOverflow, [&](auto) { ++runs; });
    EXPECT_EQ(runs, 1);
}
