// Aligned text: laid out like the bitmap drawer's text and painted glyph by
// glyph from the textures of the font's cached masks.
#include "framework/core/YException.h"
#include "gui/opengl/YDrawerOpenGL.h"
#include "gui/raster/YTextLayout.h"

void YDrawerOpenGL::AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor color,
                                   YColorOp op)
{
    YGuardedVoid("YDrawerOpenGL::AlignedTextOut",
                 [&]
                 {
                     YTextCursor cursor{text, &font, 0};
                     YTextLayout layout;
                     BreakTextIntoLines(layout, YPoint{rect.left, rect.top}, YPoint{rect.right, rect.bottom}, &cursor,
                                        alignment);
                     ForEachTextGlyph(layout,
                                      [&](const YAlphaMask& mask, const YRect& glyphRect) {
                                          AlphaMask(glyphRect, mask, YPoint{0, 0}, color, op);
                                      });
                 });
}
