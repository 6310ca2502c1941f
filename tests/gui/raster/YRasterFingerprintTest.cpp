// The blits, masks and stretched blits give the same bytes as the first
// (plain per-pixel) loops did: each family and operation draws a seeded sweep
// of random cases (sizes, offsets, alphas, clip rectangles, stretch factors,
// a source that is the target itself) and the hash of every result is
// compared with the one those loops gave.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YRasterRound.h"
#include "gui/raster/YRasterStretch.h"
#include "tests/gui/raster/RasterSweep.h"

using B = YDrawerToYBitmap;

namespace
{
enum class Family
{
    BitBlt,
    AlphaMask,
    AlphaMaskRuns,
    AlphaMaskInverted,
    StretchBlt,
    StretchBltH,
    StretchBltV,
    Circle,
    FillCircle,
    RoundRectangle,
    FillRoundRectangle,
};

constexpr const char* kFamilyNames[] = {"BitBlt",     "AlphaMask",      "AlphaMaskRuns",     "AlphaMaskInverted",
                                        "StretchBlt", "StretchBltH",    "StretchBltV",       "Circle",
                                        "FillCircle", "RoundRectangle", "FillRoundRectangle"};

// A target with a random clip rectangle: mostly small, now and then one wide
// row band, so that long runs and their tails are drawn too.
YBitmap Target(RasterSweep& sweep)
{
    const bool wide = sweep.OneIn(12);
    const int32_t width = wide ? sweep.Between(300, 1300) : sweep.Between(1, 40);
    const int32_t height = wide ? sweep.Between(1, 3) : sweep.Between(1, 40);
    YBitmap target = sweep.Picture(width, height);
    if (!sweep.OneIn(4))
    {
        YDrawerToYBitmap drawer(&target);
        drawer.SetClipRect(YRect{sweep.Between(-3, width), sweep.Between(-3, height), sweep.Between(-2, width + 3),
                                 sweep.Between(-2, height + 3)});
    }
    return target;
}

// One random call of the family's loop for operation Op.
template <YColorOp Op>
void DrawCase(Family family, RasterSweep& sweep, YBitmap& target)
{
    const int32_t width = target.GetWidth();
    const int32_t height = target.GetHeight();
    const YColor global(255, 255, 255, sweep.Alpha());
    switch (family)
    {
    case Family::BitBlt:
    {
        const YRect destination = sweep.Rect(-6, std::max(width, height) + 2);
        const YPoint from{sweep.Between(-5, 20), sweep.Between(-5, 20)};
        if (sweep.OneIn(6))
            B::BitBlt<Op>(target, destination, target, from, global);
        else
        {
            const YBitmap source = sweep.Picture(sweep.Between(1, 45), sweep.Between(1, 30));
            B::BitBlt<Op>(target, destination, source, from, global);
        }
        return;
    }
    case Family::AlphaMask:
    case Family::AlphaMaskRuns:
    case Family::AlphaMaskInverted:
    {
        YAlphaMask mask;
        sweep.Mask(mask, sweep.Between(1, 45), sweep.Between(1, 30));
        if (family == Family::AlphaMaskRuns)
            mask.BuildRunList();
        const YRect destination = sweep.Rect(-6, std::max(width, height) + 2);
        const YPoint from{sweep.Between(-5, 20), sweep.Between(-5, 20)};
        B::AlphaMask<Op>(target, destination, mask, from, sweep.Pixel(), family == Family::AlphaMaskInverted);
        return;
    }
    case Family::StretchBlt:
    case Family::StretchBltH:
    case Family::StretchBltV:
    {
        const YBitmap picture = sweep.Picture(sweep.Between(1, 12), sweep.Between(1, 12));
        const bool itself = sweep.OneIn(8);
        const YBitmap& source = itself ? target : picture;
        const int32_t sw = source.GetWidth();
        const int32_t sh = source.GetHeight();
        // Magnified up to a hundred times or shrunk, from inside or across the source's edges.
        const int32_t x1 = sweep.Between(-8, width + 2);
        const int32_t y1 = sweep.Between(-8, height + 2);
        const YRect destination{x1, y1, x1 + sweep.Between(-1, sweep.OneIn(3) ? 300 : 30),
                                y1 + sweep.Between(-1, sweep.OneIn(3) ? 300 : 30)};
        const float u1 = sweep.Position(-2, sw + 1);
        const float v1 = sweep.Position(-2, sh + 1);
        const float u2 = u1 + sweep.Position(-1, 2 * sw);
        const float v2 = v1 + sweep.Position(-1, 2 * sh);
        if (family == Family::StretchBlt)
            B::StretchBlt<Op>(target, destination, source, u1, v1, u2, v2, global);
        else if (family == Family::StretchBltH)
            B::StretchBltH<Op>(target, destination, source, sweep.Between(-2, sh + 1), sweep.Between(-2, sh + 1), u1,
                               u2, global);
        else
            B::StretchBltV<Op>(target, destination, source, sweep.Between(-2, sw + 1), sweep.Between(-2, sw + 1), v1,
                               v2, global);
        return;
    }
    case Family::Circle:
    case Family::FillCircle:
    {
        const YPoint centre{sweep.Between(-10, width + 10), sweep.Between(-10, height + 10)};
        const int32_t radius = sweep.Between(-3, 40);
        if (family == Family::Circle)
            B::Circle<Op>(target, centre, radius, sweep.Pixel());
        else
            B::FillCircle<Op>(target, centre, radius, sweep.Pixel());
        return;
    }
    case Family::RoundRectangle:
    case Family::FillRoundRectangle:
    {
        const YRect rect = sweep.Rect(-10, std::max(width, height) + 10);
        const int32_t radius = sweep.Between(-3, 30);
        if (family == Family::RoundRectangle)
            B::RoundRectangle<Op>(target, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, radius,
                                  sweep.Pixel());
        else
            B::FillRoundRectangle<Op>(target, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, radius,
                                      sweep.Pixel());
        return;
    }
    }
}

uint64_t SweepFingerprint(Family family, YColorOp op)
{
    RasterSweep sweep(uint32_t(int(family) * 100 + int(op)));
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 60; ++i)
    {
        YBitmap target = Target(sweep);
        YPixelRules::DispatchColorOp(op, [&](auto tag) { DrawCase<decltype(tag)::value>(family, sweep, target); });
        hash = Fingerprint(target, hash);
    }
    return hash;
}

struct Expected
{
    Family family;
    YColorOp op;
    uint64_t hash;
};

// Made by the plain per-pixel loops (kept below as the scalar path).
constexpr Expected kExpected[] = {
    {Family::BitBlt, YColorOp(1), 0xca31be75e203da28ull},
    {Family::BitBlt, YColorOp(2), 0x00496bddde5d2cf3ull},
    {Family::BitBlt, YColorOp(3), 0x1bf9f7f75185ae38ull},
    {Family::BitBlt, YColorOp(4), 0x4248d6607844cb77ull},
    {Family::BitBlt, YColorOp(5), 0xa889023cadd22547ull},
    {Family::BitBlt, YColorOp(6), 0x044c1e0594ba17e7ull},
    {Family::BitBlt, YColorOp(7), 0xa674f8fd6c008b9dull},
    {Family::BitBlt, YColorOp(8), 0x3e9c8c8194f5d7b7ull},
    {Family::BitBlt, YColorOp(9), 0xcca964802234994eull},
    {Family::BitBlt, YColorOp(10), 0x992c314a85b462e8ull},
    {Family::BitBlt, YColorOp(11), 0xbf9190cd3928de55ull},
    {Family::BitBlt, YColorOp(12), 0x1b317cd2ae4031d5ull},
    {Family::BitBlt, YColorOp(13), 0xc191ed2e25b4a3d5ull},
    {Family::BitBlt, YColorOp(14), 0xaef2b10740bfdaa3ull},
    {Family::BitBlt, YColorOp(15), 0x5f84040c06ada271ull},
    {Family::BitBlt, YColorOp(16), 0xaac1ee1d49bd2e8bull},
    {Family::AlphaMask, YColorOp(1), 0xd1eeff623a1454b4ull},
    {Family::AlphaMask, YColorOp(2), 0x5a17ce4b691e2e4bull},
    {Family::AlphaMask, YColorOp(3), 0x1f04b3cde560f522ull},
    {Family::AlphaMask, YColorOp(4), 0xc40693ab2f6f1cd6ull},
    {Family::AlphaMask, YColorOp(5), 0x0babed44234cdfdeull},
    {Family::AlphaMask, YColorOp(6), 0x4a6a87e69b9d734full},
    {Family::AlphaMask, YColorOp(7), 0x95da6b6fff50ef17ull},
    {Family::AlphaMask, YColorOp(8), 0x4852f825e34b158bull},
    {Family::AlphaMask, YColorOp(9), 0xa71e526c6e5065b4ull},
    {Family::AlphaMask, YColorOp(10), 0x0e543ffc5030b050ull},
    {Family::AlphaMask, YColorOp(11), 0xa3c76b06b5f408d4ull},
    {Family::AlphaMask, YColorOp(12), 0x712b08e3ab1fc59full},
    {Family::AlphaMask, YColorOp(13), 0x5c5b393995949075ull},
    {Family::AlphaMask, YColorOp(14), 0xb6e0f877f522fb94ull},
    {Family::AlphaMask, YColorOp(15), 0x13e61e34975948ccull},
    {Family::AlphaMask, YColorOp(16), 0x6a867c2d383dc72eull},
    {Family::AlphaMaskRuns, YColorOp(1), 0xd8578af344a6fa9full},
    {Family::AlphaMaskRuns, YColorOp(2), 0xd8617b7e8058b841ull},
    {Family::AlphaMaskRuns, YColorOp(3), 0x9278187205f24b2aull},
    {Family::AlphaMaskRuns, YColorOp(4), 0x359dd7bc9b81dcd8ull},
    {Family::AlphaMaskRuns, YColorOp(5), 0x3b90315a89f2798full},
    {Family::AlphaMaskRuns, YColorOp(6), 0xc3b0cd9d9e931367ull},
    {Family::AlphaMaskRuns, YColorOp(7), 0x46e911b4051ff160ull},
    {Family::AlphaMaskRuns, YColorOp(8), 0xd81ba6b9975b6e90ull},
    {Family::AlphaMaskRuns, YColorOp(9), 0x3f639d09e4778edcull},
    {Family::AlphaMaskRuns, YColorOp(10), 0xce5109af80181255ull},
    {Family::AlphaMaskRuns, YColorOp(11), 0x2a4b1b3f91b135d7ull},
    {Family::AlphaMaskRuns, YColorOp(12), 0xd5a47985a8e49b2cull},
    {Family::AlphaMaskRuns, YColorOp(13), 0x9d3f8e321e068a7aull},
    {Family::AlphaMaskRuns, YColorOp(14), 0xd89d7a8da741941aull},
    {Family::AlphaMaskRuns, YColorOp(15), 0x81c06106aeaf9d4dull},
    {Family::AlphaMaskRuns, YColorOp(16), 0xf99abde9a578d860ull},
    {Family::AlphaMaskInverted, YColorOp(1), 0x7a76ac46bb653695ull},
    {Family::AlphaMaskInverted, YColorOp(2), 0x2c18f11e159880e9ull},
    {Family::AlphaMaskInverted, YColorOp(3), 0x3515de181ceb65fbull},
    {Family::AlphaMaskInverted, YColorOp(4), 0x3c26d3ea00ca5223ull},
    {Family::AlphaMaskInverted, YColorOp(5), 0xeeb9e3fbbae7f2c3ull},
    {Family::AlphaMaskInverted, YColorOp(6), 0x44d4e6988c1cc31aull},
    {Family::AlphaMaskInverted, YColorOp(7), 0x92bd5bbb1f4af949ull},
    {Family::AlphaMaskInverted, YColorOp(8), 0x7d3d465a5ee05aa5ull},
    {Family::AlphaMaskInverted, YColorOp(9), 0x812a853ab9c1e8fbull},
    {Family::AlphaMaskInverted, YColorOp(10), 0xaa4798da9a9882feull},
    {Family::AlphaMaskInverted, YColorOp(11), 0x1e2cb71276335741ull},
    {Family::AlphaMaskInverted, YColorOp(12), 0xd1a53b6e6959b305ull},
    {Family::AlphaMaskInverted, YColorOp(13), 0x16c4c9c2a77020a9ull},
    {Family::AlphaMaskInverted, YColorOp(14), 0x2af4d5966b4b0b02ull},
    {Family::AlphaMaskInverted, YColorOp(15), 0xa6aa6be324f83f79ull},
    {Family::AlphaMaskInverted, YColorOp(16), 0xd959a5d80913f6acull},
    {Family::StretchBlt, YColorOp(1), 0x5408c3f988cc4314ull},
    {Family::StretchBlt, YColorOp(2), 0x7c748e548fd8b04cull},
    {Family::StretchBlt, YColorOp(3), 0xd3511c3c6ad65ebeull},
    {Family::StretchBlt, YColorOp(4), 0x8a3165021e141929ull},
    {Family::StretchBlt, YColorOp(5), 0x4f3e3acddae03d61ull},
    {Family::StretchBlt, YColorOp(6), 0x1d3b101db6bdcc06ull},
    {Family::StretchBlt, YColorOp(7), 0xac27e261f76a6d2full},
    {Family::StretchBlt, YColorOp(8), 0x0b1477782f45f637ull},
    {Family::StretchBlt, YColorOp(9), 0xef6382fc016eee8dull},
    {Family::StretchBlt, YColorOp(10), 0xd24121d5e3d44277ull},
    {Family::StretchBlt, YColorOp(11), 0x7e196ae3a4524e5aull},
    {Family::StretchBlt, YColorOp(12), 0x0289bb976087dd27ull},
    {Family::StretchBlt, YColorOp(13), 0x9a635dfe02ed7048ull},
    {Family::StretchBlt, YColorOp(14), 0x5f19ddedee76582bull},
    {Family::StretchBlt, YColorOp(15), 0xd3aafb82ce20dc99ull},
    {Family::StretchBlt, YColorOp(16), 0x6aa08d371234197full},
    {Family::StretchBltH, YColorOp(1), 0x090a8de419ee2d7full},
    {Family::StretchBltH, YColorOp(2), 0x345f14aaf6eb2927ull},
    {Family::StretchBltH, YColorOp(3), 0xee17ec7d21caddd6ull},
    {Family::StretchBltH, YColorOp(4), 0x461796813f129cbaull},
    {Family::StretchBltH, YColorOp(5), 0x66d49ef3d96d909dull},
    {Family::StretchBltH, YColorOp(6), 0xc7495c1d6506fed4ull},
    {Family::StretchBltH, YColorOp(7), 0xa40798245d8eb22aull},
    {Family::StretchBltH, YColorOp(8), 0x3c487cc4f868f365ull},
    {Family::StretchBltH, YColorOp(9), 0x1afc3015836aa1d5ull},
    {Family::StretchBltH, YColorOp(10), 0x52531b9d5437fca4ull},
    {Family::StretchBltH, YColorOp(11), 0xc18dd649008e06f7ull},
    {Family::StretchBltH, YColorOp(12), 0xc3390d6bb0471fb2ull},
    {Family::StretchBltH, YColorOp(13), 0x544e820ccb9a25b1ull},
    {Family::StretchBltH, YColorOp(14), 0xb296a16d5278a98cull},
    {Family::StretchBltH, YColorOp(15), 0x046f2fb9e68828c1ull},
    {Family::StretchBltH, YColorOp(16), 0x5cd9d110a2ca7829ull},
    {Family::StretchBltV, YColorOp(1), 0x01b720a8df97f0d4ull},
    {Family::StretchBltV, YColorOp(2), 0x6937bed1c7fbcb50ull},
    {Family::StretchBltV, YColorOp(3), 0x43e3582cddd2019full},
    {Family::StretchBltV, YColorOp(4), 0xf0b1c35231fbf7a9ull},
    {Family::StretchBltV, YColorOp(5), 0xff41fb3768afb7a6ull},
    {Family::StretchBltV, YColorOp(6), 0x2ecb72d09c54eb8cull},
    {Family::StretchBltV, YColorOp(7), 0xbf697cfce5252d09ull},
    {Family::StretchBltV, YColorOp(8), 0xbb2db8562ba4d112ull},
    {Family::StretchBltV, YColorOp(9), 0x276da3cda4c65ad0ull},
    {Family::StretchBltV, YColorOp(10), 0x7a60ceeb511d9809ull},
    {Family::StretchBltV, YColorOp(11), 0x0bfac9d3f52618d1ull},
    {Family::StretchBltV, YColorOp(12), 0x4de1acbe16db7dd1ull},
    {Family::StretchBltV, YColorOp(13), 0x312f212907fddc00ull},
    {Family::StretchBltV, YColorOp(14), 0x88a5a60cbb78db4eull},
    {Family::StretchBltV, YColorOp(15), 0x29fba3fe0b00ea46ull},
    {Family::StretchBltV, YColorOp(16), 0xeb88e4a48f0c7f86ull},
    {Family::Circle, YColorOp(1), 0xd915a02b12ffcd9aull},
    {Family::Circle, YColorOp(2), 0x1d921403c41d1cf5ull},
    {Family::Circle, YColorOp(3), 0xa43b137f50bbb7a5ull},
    {Family::Circle, YColorOp(4), 0xd0d60f7c15ef59a4ull},
    {Family::Circle, YColorOp(5), 0xd84a4d7ee5cc128aull},
    {Family::Circle, YColorOp(6), 0x1bbc5291709d3665ull},
    {Family::Circle, YColorOp(7), 0xd5d45c6f12817639ull},
    {Family::Circle, YColorOp(8), 0x5eef25c94e7eb2c9ull},
    {Family::Circle, YColorOp(9), 0x2655a77444464313ull},
    {Family::Circle, YColorOp(10), 0xf18a482d39beac00ull},
    {Family::Circle, YColorOp(11), 0x38486a812d336389ull},
    {Family::Circle, YColorOp(12), 0xbda6e7ace7a47d91ull},
    {Family::Circle, YColorOp(13), 0xe6c0332abfcf185dull},
    {Family::Circle, YColorOp(14), 0x1d785d161ff73704ull},
    {Family::Circle, YColorOp(15), 0xb24a248efaf6f6f5ull},
    {Family::Circle, YColorOp(16), 0x4f23b48c63462734ull},
    {Family::FillCircle, YColorOp(1), 0x27c64276d128c6b9ull},
    {Family::FillCircle, YColorOp(2), 0xf84828319e19de62ull},
    {Family::FillCircle, YColorOp(3), 0x9695392d7b1b6298ull},
    {Family::FillCircle, YColorOp(4), 0x01f492079e762c34ull},
    {Family::FillCircle, YColorOp(5), 0x4b245a7ce0c73bd2ull},
    {Family::FillCircle, YColorOp(6), 0x7b498deb642b00e2ull},
    {Family::FillCircle, YColorOp(7), 0x8cd6caeea48c223aull},
    {Family::FillCircle, YColorOp(8), 0x951a7a0d4078449aull},
    {Family::FillCircle, YColorOp(9), 0x39435d914f43c6f3ull},
    {Family::FillCircle, YColorOp(10), 0xd515d83ae41bdbe1ull},
    {Family::FillCircle, YColorOp(11), 0x262092e21735a0efull},
    {Family::FillCircle, YColorOp(12), 0x46fafafb85a709f9ull},
    {Family::FillCircle, YColorOp(13), 0x1346e5335e3def1aull},
    {Family::FillCircle, YColorOp(14), 0xa673c70489e36235ull},
    {Family::FillCircle, YColorOp(15), 0xea07191303fe99c9ull},
    {Family::FillCircle, YColorOp(16), 0x385a87305ce47dd1ull},
    {Family::RoundRectangle, YColorOp(1), 0x244a039d2aa148b1ull},
    {Family::RoundRectangle, YColorOp(2), 0x7f21fcdca0ac360dull},
    {Family::RoundRectangle, YColorOp(3), 0x040b8c75cc33b99full},
    {Family::RoundRectangle, YColorOp(4), 0xc46c387a8224cb3eull},
    {Family::RoundRectangle, YColorOp(5), 0xcd452c92430094fcull},
    {Family::RoundRectangle, YColorOp(6), 0xa3e6f30d8d83673bull},
    {Family::RoundRectangle, YColorOp(7), 0x5f3792818a9f4242ull},
    {Family::RoundRectangle, YColorOp(8), 0xdcbcf8ef40b992d7ull},
    {Family::RoundRectangle, YColorOp(9), 0xa3a1dbc2164999b3ull},
    {Family::RoundRectangle, YColorOp(10), 0x7680fc0a5831f0f3ull},
    {Family::RoundRectangle, YColorOp(11), 0xaa6b20aaf073da66ull},
    {Family::RoundRectangle, YColorOp(12), 0xb4ffbb751ef186b0ull},
    {Family::RoundRectangle, YColorOp(13), 0xca3a36f0f4ff067cull},
    {Family::RoundRectangle, YColorOp(14), 0x9179a18a7dfa42c3ull},
    {Family::RoundRectangle, YColorOp(15), 0x365f4fbb4db39c68ull},
    {Family::RoundRectangle, YColorOp(16), 0xe796c154185e6ce2ull},
    {Family::FillRoundRectangle, YColorOp(1), 0xc8ba566b6359f2aeull},
    {Family::FillRoundRectangle, YColorOp(2), 0x0456e070dfe50548ull},
    {Family::FillRoundRectangle, YColorOp(3), 0x96ed0b96baa64bdeull},
    {Family::FillRoundRectangle, YColorOp(4), 0xa586ac727391f311ull},
    {Family::FillRoundRectangle, YColorOp(5), 0x94c49eb974c669a9ull},
    {Family::FillRoundRectangle, YColorOp(6), 0x71d106d2ec18b67dull},
    {Family::FillRoundRectangle, YColorOp(7), 0x22291441859701fdull},
    {Family::FillRoundRectangle, YColorOp(8), 0x7619db538786066aull},
    {Family::FillRoundRectangle, YColorOp(9), 0x343c116152f49ac9ull},
    {Family::FillRoundRectangle, YColorOp(10), 0x4dd531fe66826824ull},
    {Family::FillRoundRectangle, YColorOp(11), 0xf98dbdaab13b2601ull},
    {Family::FillRoundRectangle, YColorOp(12), 0x09162366c375ceeaull},
    {Family::FillRoundRectangle, YColorOp(13), 0xb3c48d14680c2675ull},
    {Family::FillRoundRectangle, YColorOp(14), 0x0c0c83f670b08f92ull},
    {Family::FillRoundRectangle, YColorOp(15), 0x17f4f65a36ff7256ull},
    {Family::FillRoundRectangle, YColorOp(16), 0x3e4cddc8d609121cull},
};
} // namespace

TEST(YRasterFingerprint, BlitsMasksAndStretchesDrawTheBytesOfThePlainLoops)
{
    std::string table;
    int compared = 0;
    for (int family = 0; family < int(std::size(kFamilyNames)); ++family)
        for (int op = 1; op <= 16; ++op)
        {
            const uint64_t hash = SweepFingerprint(Family(family), YColorOp(op));
            char line[96];
            std::snprintf(line, sizeof line, "{Family::%s, YColorOp(%d), 0x%016" PRIx64 "ull},\n", kFamilyNames[family],
                          op, hash);
            table += line;
            for (const Expected& e : kExpected)
                if (e.family == Family(family) && e.op == YColorOp(op))
                {
                    EXPECT_EQ(e.hash, hash) << kFamilyNames[family] << " op " << op;
                    ++compared;
                }
        }
    EXPECT_EQ(compared, int(std::size(kFamilyNames)) * 16) << "the table of this build:\n" << table;
}
