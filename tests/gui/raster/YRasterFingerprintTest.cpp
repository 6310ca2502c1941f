// The blits, masks, stretched blits and round shapes give the same bytes as
// the first loops did, which applied the pixel rule pixel by pixel: each
// family and operation draws a seeded sweep of random cases (sizes, offsets,
// alphas, clip rectangles, stretch factors, a source that is the target
// itself) with either kind of row kernels, and the hash of the results is
// compared with the one those loops gave.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/raster/YRasterFills.h"
#include "gui/raster/YRasterRound.h"
#include "gui/raster/YRasterRows.h"
#include "gui/raster/YRasterStretch.h"
#include "tests/gui/raster/RasterSweep.h"

using B = YDrawerToYBitmap;

namespace
{
// The number of each family counts twice: it indexes kFamilyNames and it enters the random seed in
// SweepFingerprint. Inserting or reordering an entry therefore shifts the seeds of the ones behind
// it and makes their stored hashes useless; a new family belongs at the end.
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

// Must follow the order of Family entry by entry. Its length also sets how many families are run,
// so a family without a name here is never drawn.
constexpr const char* kFamilyNames[] = {"BitBlt",     "AlphaMask",      "AlphaMaskRuns",     "AlphaMaskInverted",
                                        "StretchBlt", "StretchBltH",    "StretchBltV",       "Circle",
                                        "FillCircle", "RoundRectangle", "FillRoundRectangle"};

// A target with a random clip rectangle: mostly small, now and then one wide
// row band, so that long runs and their tails are drawn too.
YBitmap Target(RasterSweep& sweep)
{
    // Drawn first because both size ranges depend on it. The sizes then limit the random positions
    // in DrawCase, so changing a range here changes the cases of all families and with them the
    // stored hashes.
    const bool wide = sweep.OneIn(12);
    const int32_t width = wide ? sweep.Between(300, 1300) : sweep.Between(1, 40);
    const int32_t height = wide ? sweep.Between(1, 3) : sweep.Between(1, 40);
    YBitmap target = sweep.Picture(width, height);
    // About one target in four keeps the clip rectangle it was made with, so the unclipped paths
    // are drawn as well.
    if (!sweep.OneIn(4))
    {
        YDrawerToYBitmap drawer(&target);
        // The edges may lie up to three pixels outside the bitmap, and right and bottom are drawn
        // independently of left and top, so the clip can also come out empty. The braces matter: a
        // braced list evaluates its entries from left to right, which fixes the order of the four
        // draws, while plain function arguments have no fixed order.
        drawer.SetClipRect(YRect{sweep.Between(-3, width), sweep.Between(-3, height), sweep.Between(-2, width + 3),
                                 sweep.Between(-2, height + 3)});
    }
    return target;
}

// One random call of the family's loop for operation Op, with the row kernels Rows.
template <YColorOp Op, class Rows>
void DrawCase(Family family, RasterSweep& sweep, YBitmap& target)
{
    const int32_t width = target.GetWidth();
    const int32_t height = target.GetHeight();
    // Taken from the sweep for every family, although only the blits and stretched blits pass it
    // on. Moving it into those cases would shift all later draws of the mask and round families
    // and change their hashes.
    const YColor global(255, 255, 255, sweep.Alpha());
    switch (family)
    {
    case Family::BitBlt:
    {
        // One range serves both axes, taken from the larger side. On a wide, low target most of
        // the vertical range therefore lies below the last row, which exercises the clipping.
        const YRect destination = sweep.Rect(-6, std::max(width, height) + 2);
        const YPoint from{sweep.Between(-5, 20), sweep.Between(-5, 20)};
        // About one blit in six reads from the bitmap it writes to. Source and destination may
        // then overlap, so the bytes depend on the order in which pixels are read and written, and
        // a row kernel has to reproduce that order.
        if (sweep.OneIn(6))
            B::BitBlt<Op, Rows>(target, destination, target, from, global);
        else
        {
            const YBitmap source = sweep.PictureWithin(1, 45, 1, 30);
            B::BitBlt<Op, Rows>(target, destination, source, from, global);
        }
        return;
    }
    case Family::AlphaMask:
    case Family::AlphaMaskRuns:
    case Family::AlphaMaskInverted:
    {
        YAlphaMask mask;
        sweep.MaskWithin(mask, 45, 30);
        // Has to come after the coverage is filled in, since the runs are built from the coverage
        // present at this moment. The other two mask families leave the list unbuilt and so draw
        // from a mask without runs.
        if (family == Family::AlphaMaskRuns)
            mask.BuildRunList();
        const YRect destination = sweep.Rect(-6, std::max(width, height) + 2);
        const YPoint from{sweep.Between(-5, 20), sweep.Between(-5, 20)};
        // The colour is the only random draw among these arguments. C++ leaves the order of
        // evaluating arguments open, so a second draw in the same call could give different cases
        // on different compilers.
        B::AlphaMask<Op, Rows>(target, destination, mask, from, sweep.Pixel(), family == Family::AlphaMaskInverted);
        return;
    }
    case Family::StretchBlt:
    case Family::StretchBltH:
    case Family::StretchBltV:
    {
        // Made before the choice below, and made even when the target serves as the source, so the
        // draws up to this point do not depend on that choice.
        const YBitmap picture = sweep.PictureWithin(1, 12, 1, 12);
        const bool itself = sweep.OneIn(8);
        // Both arms are lvalues, so the reference binds to the target itself and no copy is made.
        // With a copy, the case of reading pixels that the same call has already written would be
        // lost.
        const YBitmap& source = itself ? target : picture;
        const int32_t sw = source.GetWidth();
        const int32_t sh = source.GetHeight();
        // Magnified up to a hundred times or shrunk, from inside or across the source's edges.
        const int32_t x1 = sweep.Between(-8, width + 2);
        const int32_t y1 = sweep.Between(-8, height + 2);
        // Both edges of a rectangle belong to it, so an offset of -1 puts right before left and
        // gives an empty rectangle, 0 gives a single column, and 30 gives 31 columns. The bound is
        // itself random: about one time in three it is 300, which produces the strong
        // magnifications.
        const YRect destination{x1, y1, x1 + sweep.Between(-1, sweep.OneIn(3) ? 300 : 30),
                                y1 + sweep.Between(-1, sweep.OneIn(3) ? 300 : 30)};
        // Mostly starting inside the source and running forward.
        const float u1 = sweep.OneIn(4) ? sweep.Position(-2, sw + 1) : sweep.Position(-1, sw - 1);
        const float v1 = sweep.OneIn(4) ? sweep.Position(-2, sh + 1) : sweep.Position(-1, sh - 1);
        // About one range in ten runs backwards by a small amount. The others extend up to twice
        // the source's size, so many of them leave it on the far side.
        const float u2 = u1 + (sweep.OneIn(10) ? -sweep.Position(0, 2) : sweep.Position(0, 2 * sw));
        const float v2 = v1 + (sweep.OneIn(10) ? -sweep.Position(0, 2) : sweep.Position(0, 2 * sh));
        // The range of source rows or columns that is repeated: StretchBltH repeats rows, hence
        // the bound from the height, and StretchBltV repeats columns, hence the width. The two
        // ends are drawn independently, so the range may be reversed or miss the source.
        // StretchBlt draws them as well but does not use them.
        const int32_t r1 = sweep.Between(-2, (family == Family::StretchBltH ? sh : sw) + 1);
        const int32_t r2 = sweep.Between(-2, (family == Family::StretchBltH ? sh : sw) + 1);
        if (family == Family::StretchBlt)
            B::StretchBlt<Op, Rows>(target, destination, source, u1, v1, u2, v2, global);
        else if (family == Family::StretchBltH)
            B::StretchBltH<Op, Rows>(target, destination, source, r1, r2, u1, u2, global);
        else
            B::StretchBltV<Op, Rows>(target, destination, source, r1, r2, v1, v2, global);
        return;
    }
    case Family::Circle:
    case Family::FillCircle:
    {
        // The centre may lie up to ten pixels outside the target, so that only an arc or nothing
        // at all is visible.
        const YPoint centre{sweep.Between(-10, width + 10), sweep.Between(-10, height + 10)};
        // Zero and negative radii are included on purpose; what they draw is held by the hash like
        // any other case.
        const int32_t radius = sweep.Between(-3, 40);
        // The round shapes are called without Rows, so for these four families the scalar and the
        // SSE2 run make the same calls.
        if (family == Family::Circle)
            B::Circle<Op>(target, centre, radius, sweep.Pixel());
        else
            B::FillCircle<Op>(target, centre, radius, sweep.Pixel());
        return;
    }
    case Family::RoundRectangle:
    case Family::FillRoundRectangle:
    {
        // The rectangle only supplies two corners. The radius below is drawn without regard to its
        // size, so it can exceed half of a side and the corners then have to share the room.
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

// Draws 60 cases for one family and operation and folds them into one number. The random draws
// depend on the seed and on sizes, never on pixel values, so both kinds of Rows see the same cases
// and their hashes can be compared with the same table row.
template <class Rows>
uint64_t SweepFingerprint(Family family, YColorOp op)
{
    // Operations stay below 100, so each pair has a seed of its own: AlphaMask with operation 3
    // gets 103, AlphaMaskRuns with operation 3 gets 203. For the same reason the rows of two
    // families are not expected to agree with each other.
    RasterSweep sweep(uint32_t(int(family) * 100 + int(op)));
    // The start value is part of the stored results: another one would change the hash of each row
    // in the table.
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 60; ++i)
    {
        // The sweep runs on from case to case and is not seeded again, so one more or one fewer
        // draw in a case changes all the cases after it.
        YBitmap target = Target(sweep);
        YPixelRules::DispatchColorOp(op,
                                     [&](auto tag) { DrawCase<decltype(tag)::value, Rows>(family, sweep, target); });
        // Each result is hashed on top of the previous hash, so a single differing byte in one of
        // the 60 cases reaches the returned value. In return, the value does not tell which case
        // differed.
        hash = Fingerprint(target, hash);
    }
    return hash;
}

// One row of the table below. The pair of family and operation is the key; the order of the rows
// has no meaning, because they are searched.
struct Expected
{
    Family family;
    YColorOp op;
    uint64_t hash;
};

// Made by the first loops, which applied the pixel rule pixel by pixel.
constexpr Expected kExpected[] = {
    {Family::BitBlt, YColorOp(1), 0xd0c6ea94674c38c1ull},
    {Family::BitBlt, YColorOp(2), 0xf106e68889daf7cdull},
    {Family::BitBlt, YColorOp(3), 0x49f83b11bb6a3b8full},
    {Family::BitBlt, YColorOp(4), 0x349805d74d89eb46ull},
    {Family::BitBlt, YColorOp(5), 0x919ba40cb59210ddull},
    {Family::BitBlt, YColorOp(6), 0xb44610cd3faaf1a0ull},
    {Family::BitBlt, YColorOp(7), 0x871f98a0b5468e8full},
    {Family::BitBlt, YColorOp(8), 0x852038872ff0fc9aull},
    {Family::BitBlt, YColorOp(9), 0x895b4023f961f2b3ull},
    {Family::BitBlt, YColorOp(10), 0x9829201435b73a43ull},
    {Family::BitBlt, YColorOp(11), 0xc6a3e538d7d0cdccull},
    {Family::BitBlt, YColorOp(12), 0xcc9d7511c6704d67ull},
    {Family::BitBlt, YColorOp(13), 0x98d3f1c3a7fba4afull},
    {Family::BitBlt, YColorOp(14), 0x5c2efb6c4f44e7b8ull},
    {Family::BitBlt, YColorOp(15), 0xaea2a14393c120fbull},
    {Family::BitBlt, YColorOp(16), 0x501d96b9a688306cull},
    {Family::AlphaMask, YColorOp(1), 0x914541767f200448ull},
    {Family::AlphaMask, YColorOp(2), 0x819a1f2b45ed4af1ull},
    {Family::AlphaMask, YColorOp(3), 0x3726901f943a007dull},
    {Family::AlphaMask, YColorOp(4), 0xdeecd0bb96dcd2f4ull},
    {Family::AlphaMask, YColorOp(5), 0xe78d2288322b4d8aull},
    {Family::AlphaMask, YColorOp(6), 0xb2d1373a44fbd2f1ull},
    {Family::AlphaMask, YColorOp(7), 0x5f6625fce1f50ad9ull},
    {Family::AlphaMask, YColorOp(8), 0xbcc74b6ae10772a2ull},
    {Family::AlphaMask, YColorOp(9), 0x2f734a03aef5d394ull},
    {Family::AlphaMask, YColorOp(10), 0x9aa18c43c8feeafdull},
    {Family::AlphaMask, YColorOp(11), 0x3ddf1d23c6970b95ull},
    {Family::AlphaMask, YColorOp(12), 0x3ac1eb5d0d354f49ull},
    {Family::AlphaMask, YColorOp(13), 0x5c694e4d3c01b7fcull},
    {Family::AlphaMask, YColorOp(14), 0xe335392184c86c30ull},
    {Family::AlphaMask, YColorOp(15), 0x8eb84f01f347585cull},
    {Family::AlphaMask, YColorOp(16), 0x204c7f06c838c189ull},
    {Family::AlphaMaskRuns, YColorOp(1), 0x349e17252eb6189dull},
    {Family::AlphaMaskRuns, YColorOp(2), 0xe7e1fa1f1e44da23ull},
    {Family::AlphaMaskRuns, YColorOp(3), 0x1de61c9b48447af6ull},
    {Family::AlphaMaskRuns, YColorOp(4), 0xb24f34946bc1e7e4ull},
    {Family::AlphaMaskRuns, YColorOp(5), 0x3a635037f03b08f7ull},
    {Family::AlphaMaskRuns, YColorOp(6), 0xd5f23d82724b6b33ull},
    {Family::AlphaMaskRuns, YColorOp(7), 0xe4a3cf9a6d2ec49eull},
    {Family::AlphaMaskRuns, YColorOp(8), 0x61d91ecff0ccd2bbull},
    {Family::AlphaMaskRuns, YColorOp(9), 0xe7ff05afee9206b8ull},
    {Family::AlphaMaskRuns, YColorOp(10), 0x9d9afa580714bc8cull},
    {Family::AlphaMaskRuns, YColorOp(11), 0xe7fe2feabc4efa43ull},
    {Family::AlphaMaskRuns, YColorOp(12), 0xfd072c937c6e2cffull},
    {Family::AlphaMaskRuns, YColorOp(13), 0x6e052d95771ac0feull},
    {Family::AlphaMaskRuns, YColorOp(14), 0xc25c69259ebe4eccull},
    {Family::AlphaMaskRuns, YColorOp(15), 0xf9cf8607207c1ad8ull},
    {Family::AlphaMaskRuns, YColorOp(16), 0x4b1f5a830f8c1181ull},
    {Family::AlphaMaskInverted, YColorOp(1), 0xe93c0fbaf9a21b36ull},
    {Family::AlphaMaskInverted, YColorOp(2), 0xbd901d3365bec34aull},
    {Family::AlphaMaskInverted, YColorOp(3), 0xe2f27b1859a54aeeull},
    {Family::AlphaMaskInverted, YColorOp(4), 0xfcef10f1fc699e32ull},
    {Family::AlphaMaskInverted, YColorOp(5), 0x1ae378f5cc293d87ull},
    {Family::AlphaMaskInverted, YColorOp(6), 0x871b3dbca8e47169ull},
    {Family::AlphaMaskInverted, YColorOp(7), 0x8543b33390db2a56ull},
    {Family::AlphaMaskInverted, YColorOp(8), 0x9b15871c7d48b47dull},
    {Family::AlphaMaskInverted, YColorOp(9), 0x2735d064ce7dec08ull},
    {Family::AlphaMaskInverted, YColorOp(10), 0xd1b6ba426c74505aull},
    {Family::AlphaMaskInverted, YColorOp(11), 0x236a3dfea72696b4ull},
    {Family::AlphaMaskInverted, YColorOp(12), 0xdd5bcb02c3a8c58dull},
    {Family::AlphaMaskInverted, YColorOp(13), 0x277979aec3356617ull},
    {Family::AlphaMaskInverted, YColorOp(14), 0x40c49237fc25d7edull},
    {Family::AlphaMaskInverted, YColorOp(15), 0x8e27b64791c0707eull},
    {Family::AlphaMaskInverted, YColorOp(16), 0xc67066403a12a693ull},
    {Family::StretchBlt, YColorOp(1), 0xadd8c69d0f28b9d6ull},
    {Family::StretchBlt, YColorOp(2), 0xfb22f10b03391604ull},
    {Family::StretchBlt, YColorOp(3), 0x1e854455ca786e61ull},
    {Family::StretchBlt, YColorOp(4), 0x0938401e06acb8f1ull},
    {Family::StretchBlt, YColorOp(5), 0x4e453b63fcf8ec76ull},
    {Family::StretchBlt, YColorOp(6), 0xb9abfd337fa38a43ull},
    {Family::StretchBlt, YColorOp(7), 0x68e4e076e7e3e663ull},
    {Family::StretchBlt, YColorOp(8), 0xa7d4f4ee3c38a782ull},
    {Family::StretchBlt, YColorOp(9), 0xbc752d0358f25a6dull},
    {Family::StretchBlt, YColorOp(10), 0x492f471521888d4eull},
    {Family::StretchBlt, YColorOp(11), 0x8608f621870ccacfull},
    {Family::StretchBlt, YColorOp(12), 0xc81b4e8366dd7a92ull},
    {Family::StretchBlt, YColorOp(13), 0x3dbd5e95b54f70cfull},
    {Family::StretchBlt, YColorOp(14), 0x3cdd853bc7f2491cull},
    {Family::StretchBlt, YColorOp(15), 0xaf667b63e580a2f4ull},
    {Family::StretchBlt, YColorOp(16), 0x1bdcad395e2d87ebull},
    {Family::StretchBltH, YColorOp(1), 0xe94c5ad33d4d3804ull},
    {Family::StretchBltH, YColorOp(2), 0x14e34c423f5489f4ull},
    {Family::StretchBltH, YColorOp(3), 0x0a80da3b39d1b338ull},
    {Family::StretchBltH, YColorOp(4), 0x0a8d361e5b72d4d9ull},
    {Family::StretchBltH, YColorOp(5), 0xb226bdd5f7f7657full},
    {Family::StretchBltH, YColorOp(6), 0x50c9770f5fc75940ull},
    {Family::StretchBltH, YColorOp(7), 0x41f3767a0adf3ed5ull},
    {Family::StretchBltH, YColorOp(8), 0xc2e2bd7bfd6c1257ull},
    {Family::StretchBltH, YColorOp(9), 0xe8dd8ced101c6a51ull},
    {Family::StretchBltH, YColorOp(10), 0xa0a622969fd22486ull},
    {Family::StretchBltH, YColorOp(11), 0xced38ffb311b3bc0ull},
    {Family::StretchBltH, YColorOp(12), 0xfe278bb04cbd3efcull},
    {Family::StretchBltH, YColorOp(13), 0x0d6f7aa728e426beull},
    {Family::StretchBltH, YColorOp(14), 0xa44ebc02499f88b9ull},
    {Family::StretchBltH, YColorOp(15), 0x86a0c9b643a4329eull},
    {Family::StretchBltH, YColorOp(16), 0xba2751afc79a5e89ull},
    {Family::StretchBltV, YColorOp(1), 0x1f3582785da78961ull},
    {Family::StretchBltV, YColorOp(2), 0xf5a37fc7dd40532cull},
    {Family::StretchBltV, YColorOp(3), 0x7828db55953d49c0ull},
    {Family::StretchBltV, YColorOp(4), 0x86f39259dadd6007ull},
    {Family::StretchBltV, YColorOp(5), 0x27b9508860372955ull},
    {Family::StretchBltV, YColorOp(6), 0xea0c5a3638e77e29ull},
    {Family::StretchBltV, YColorOp(7), 0x844bd7a53e304836ull},
    {Family::StretchBltV, YColorOp(8), 0x71e992a0b384ef99ull},
    {Family::StretchBltV, YColorOp(9), 0x5247db5326ff6a3cull},
    {Family::StretchBltV, YColorOp(10), 0xf6b7e06aff3b0cd5ull},
    {Family::StretchBltV, YColorOp(11), 0xca972c458bc35df9ull},
    {Family::StretchBltV, YColorOp(12), 0x45b5e55d8f65c274ull},
    {Family::StretchBltV, YColorOp(13), 0x779c61dbd276282eull},
    {Family::StretchBltV, YColorOp(14), 0x00253681fe2e3ec6ull},
    {Family::StretchBltV, YColorOp(15), 0xaf8d5943d5cfc26eull},
    {Family::StretchBltV, YColorOp(16), 0x8bcdcd5e3ad3edc3ull},
    {Family::Circle, YColorOp(1), 0xac89a04f7a98eabaull},
    {Family::Circle, YColorOp(2), 0x9f6c7d545edab2f0ull},
    {Family::Circle, YColorOp(3), 0x67d144eda0ad9723ull},
    {Family::Circle, YColorOp(4), 0xbea8659b147a83c6ull},
    {Family::Circle, YColorOp(5), 0x0baacc18421a4fd6ull},
    {Family::Circle, YColorOp(6), 0x63efb1345c6b1eb7ull},
    {Family::Circle, YColorOp(7), 0x890c38e3e55e89bcull},
    {Family::Circle, YColorOp(8), 0xe0cb99c076ddf3eeull},
    {Family::Circle, YColorOp(9), 0x2621824a1680f0a1ull},
    {Family::Circle, YColorOp(10), 0x77fd8effbc9eb65bull},
    {Family::Circle, YColorOp(11), 0xf5d9d8a60389b9a0ull},
    {Family::Circle, YColorOp(12), 0x41f819b91a6a942cull},
    {Family::Circle, YColorOp(13), 0x126922d5a88e767bull},
    {Family::Circle, YColorOp(14), 0x2e0ac16c96673ba9ull},
    {Family::Circle, YColorOp(15), 0xea09ec054345b4c2ull},
    {Family::Circle, YColorOp(16), 0x0decdc8bbff08425ull},
    {Family::FillCircle, YColorOp(1), 0x935bdd1913d5c329ull},
    {Family::FillCircle, YColorOp(2), 0x3090bc25fcf9bc84ull},
    {Family::FillCircle, YColorOp(3), 0x3c46ddc1fe242b75ull},
    {Family::FillCircle, YColorOp(4), 0x6609d731f0e56b4full},
    {Family::FillCircle, YColorOp(5), 0x0a43d8b71922bee6ull},
    {Family::FillCircle, YColorOp(6), 0xd8cbd56892216ae2ull},
    {Family::FillCircle, YColorOp(7), 0x6e3b579fe45d8cd5ull},
    {Family::FillCircle, YColorOp(8), 0xf4a393d3974de80full},
    {Family::FillCircle, YColorOp(9), 0x04eaee7278057ea0ull},
    {Family::FillCircle, YColorOp(10), 0xe5c2607bead2d7b1ull},
    {Family::FillCircle, YColorOp(11), 0xbefdf9f0276b4df3ull},
    {Family::FillCircle, YColorOp(12), 0x67bfb900e1952915ull},
    {Family::FillCircle, YColorOp(13), 0xd8bd9b341e6c2718ull},
    {Family::FillCircle, YColorOp(14), 0x92e77be094efe4a8ull},
    {Family::FillCircle, YColorOp(15), 0x8881714e84ffbeb8ull},
    {Family::FillCircle, YColorOp(16), 0x525946e83b4b6671ull},
    {Family::RoundRectangle, YColorOp(1), 0x6854f3c5d1cd1f52ull},
    {Family::RoundRectangle, YColorOp(2), 0x38045b2cf85a4a11ull},
    {Family::RoundRectangle, YColorOp(3), 0xab080f690e77d5caull},
    {Family::RoundRectangle, YColorOp(4), 0xd4778d921d9b2dd7ull},
    {Family::RoundRectangle, YColorOp(5), 0xb915eef546e523fbull},
    {Family::RoundRectangle, YColorOp(6), 0x342557579b0080b3ull},
    {Family::RoundRectangle, YColorOp(7), 0x78926b184963880full},
    {Family::RoundRectangle, YColorOp(8), 0x3061b8ddbb429246ull},
    {Family::RoundRectangle, YColorOp(9), 0x7b6bbfe03dc5d0f9ull},
    {Family::RoundRectangle, YColorOp(10), 0x0e9103ba2b914b69ull},
    {Family::RoundRectangle, YColorOp(11), 0xf5c638b3b050229full},
    {Family::RoundRectangle, YColorOp(12), 0x3a917fe8c42e5c32ull},
    {Family::RoundRectangle, YColorOp(13), 0x8376d18764f7aba0ull},
    {Family::RoundRectangle, YColorOp(14), 0x7cbf35618fbc4228ull},
    {Family::RoundRectangle, YColorOp(15), 0x032fa174a33a0b37ull},
    {Family::RoundRectangle, YColorOp(16), 0x92bbc0e9422e0b44ull},
    {Family::FillRoundRectangle, YColorOp(1), 0x2f30c712652db558ull},
    {Family::FillRoundRectangle, YColorOp(2), 0xf7851629a22b5111ull},
    {Family::FillRoundRectangle, YColorOp(3), 0x746a5cc31cf73604ull},
    {Family::FillRoundRectangle, YColorOp(4), 0x9b2ca26f026da87dull},
    {Family::FillRoundRectangle, YColorOp(5), 0x0b7a94527238ca46ull},
    {Family::FillRoundRectangle, YColorOp(6), 0xa7661a6419dd1b75ull},
    {Family::FillRoundRectangle, YColorOp(7), 0xd11b4e38aee51b73ull},
    {Family::FillRoundRectangle, YColorOp(8), 0x708632b85c7fc78full},
    {Family::FillRoundRectangle, YColorOp(9), 0xec64e419ec179a82ull},
    {Family::FillRoundRectangle, YColorOp(10), 0xe09d848b2e41fd81ull},
    {Family::FillRoundRectangle, YColorOp(11), 0x334a017a2ce2fc45ull},
    {Family::FillRoundRectangle, YColorOp(12), 0xd50cb9532773a78aull},
    {Family::FillRoundRectangle, YColorOp(13), 0xc4cfd5b15f2d7648ull},
    {Family::FillRoundRectangle, YColorOp(14), 0xa071c774e05aaec6ull},
    {Family::FillRoundRectangle, YColorOp(15), 0x46f65c21b7420484ull},
    {Family::FillRoundRectangle, YColorOp(16), 0x994b5500d1a608d0ull},
};

uint64_t ExpectedHash(Family family, YColorOp op)
{
    // A linear search that takes the first match, so of two rows with the same key the second
    // would be ignored.
    for (const Expected& e : kExpected)
        if (e.family == family && e.op == op)
            return e.hash;
    // A pair without a row yields 0, which a real hash will practically never equal. A new family
    // therefore fails until its rows are added, and the failure prints them ready for the table.
    return 0;
}

// On a mismatch the table of this build is printed, for a change that is
// meant to change pixels (and is reviewed as such).
template <class Rows>
void ExpectTheBytesOfTheFirstLoops()
{
    // Filled for matching pairs too, so that the printed text replaces the whole table and not
    // just the failing rows.
    std::string table;
    bool same = true;
    // The loops visit 11 families with 16 operations each, the same 176 pairs the table holds.
    for (int family = 0; family < int(std::size(kFamilyNames)); ++family)
        for (int op = 1; op <= 16; ++op)
        {
            const uint64_t hash = SweepFingerprint<Rows>(Family(family), YColorOp(op));
            // The longest line has 67 characters: FillRoundRectangle with a two-digit operation. A
            // much longer name would be cut off by snprintf and not overflow the buffer. The hash
            // is padded to 16 digits, so leading zeros are kept.
            char line[96];
            std::snprintf(line, sizeof line, "{Family::%s, YColorOp(%d), 0x%016" PRIx64 "ull},\n", kFamilyNames[family],
                          op, hash);
            table += line;
            const bool match = hash == ExpectedHash(Family(family), YColorOp(op));
            // EXPECT rather than ASSERT, since the loops have to go on after a mismatch to
            // complete the table.
            EXPECT_TRUE(match) << kFamilyNames[family] << " op " << op;
            same = same && match;
        }
    // Fails once more after all pairs, only to print the table a single time; with no mismatch the
    // text is not shown.
    EXPECT_TRUE(same) << "the table of this build:\n" << table;
}
} // namespace

// The scalar kernels need no special instructions, so this comparison is built on every platform
// and shows whether a mismatch lies in the drawing itself or only in the vector kernels.
TEST(YRasterFingerprint, TheScalarRowsDrawTheBytesOfTheFirstLoops)
{
    ExpectTheBytesOfTheFirstLoops<YScalarRows>();
}

#if defined(__SSE2__)
// Compiled only when the compiler targets SSE2. Because it uses the same table as the scalar test,
// passing both means that the two kernels agree byte for byte over the whole sweep.
TEST(YRasterFingerprint, TheSse2RowsDrawTheBytesOfTheFirstLoops)
{
    ExpectTheBytesOfTheFirstLoops<YSse2Rows>();
}
#endif
