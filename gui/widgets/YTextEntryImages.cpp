/*
 * Turns small pictures written as rows of characters into coverage masks, and masks into content
 * that can be shown beside a text. The loaders hold their picture as a table of strings and share
 * one template that sizes and fills the mask. A mask then becomes a bitmap whose alpha carries the
 * coverage, leaving the colour to be chosen when it is painted.
 */
#include "gui/widgets/YTextEntryImages.h"

#include <cstring>
#include <memory>

#include "gui/control/content/YContentData.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// One row per line: '#' full coverage, '+' half, anything else none.
template <size_t Rows>
void LoadPicture(YAlphaMask& mask, const char* const (&rows)[Rows])
{
    // The first row sets the width for all rows, and later rows are read to that width unchecked,
    // so the rows of a picture must be equally long. The height comes from the array size.
    const int32_t width = int32_t(std::strlen(rows[0]));
    mask.SetSize(width, int32_t(Rows));
    for (size_t y = 0; y < Rows; ++y)
        for (int32_t x = 0; x < width; ++x)
            mask.GetCoverage()[y * size_t(width) + size_t(x)] = rows[y][x] == '#'   ? uint8_t(255)
                                                                : rows[y][x] == '+' ? uint8_t(128)
                                                                                    : uint8_t(0);
}
} // namespace

void LoadKeyboardButtonImage(YAlphaMask& mask)
{
    static const char* const kRows[] = {
        "###################", //
        "#.................#", //
        "#.#.#.#.#.#.#.#.#.#", //
        "#.................#", //
        "#..#.#.#.#.#.#.#..#", //
        "#.................#", //
        "#.#.#.#.#.#.#.#.#.#", //
        "#.................#", //
        "#....#########....#", //
        "#.................#", //
        "###################", //
    };
    LoadPicture(mask, kRows);
}

void LoadEnterKeyImage(YAlphaMask& mask)
{
    static const char* const kRows[] = {
        "......................##", //
        "......................##", //
        "......................##", //
        "......+#..............##", //
        ".....+##..............##", //
        "....+###..............##", //
        "...+####################", //
        "..+#####################", //
        "...+####................", //
        "....+###................", //
        ".....+##................", //
        "......+#................", //
    };
    LoadPicture(mask, kRows);
}

void LoadBackspaceKeyImage(YAlphaMask& mask)
{
    static const char* const kRows[] = {
        "..+#................", //
        ".+##................", //
        "+###################", //
        ".+##................", //
        "..+#................", //
    };
    LoadPicture(mask, kRows);
}

YContent MakeMaskContent(const YString& text, const YAlphaMask& mask)
{
    auto image = std::make_shared<YBitmap>(mask.GetWidth(), mask.GetHeight());
    // The pixels are white throughout and differ in alpha, so a half covered point becomes white
    // with alpha 128.
    for (int32_t y = 0; y < mask.GetHeight(); ++y)
        for (int32_t x = 0; x < mask.GetWidth(); ++x)
            image->GetRow(y)[x] = YColor(255, 255, 255, mask.GetRow(y)[x]);
    YContent content = YContent::FromText(text);
    YContentData& data = YContentData::ForChange(content);
    // The plain pointer is set first because the move below may leave image empty. The owned
    // pointer then keeps the bitmap alive for as long as the content data refers to it.
    data.SetTintedBitmap(image.get());
    data.SetOwnedBitmap(std::move(image));
    return content;
}
