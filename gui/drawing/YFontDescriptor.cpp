/*
 * Reads a face's family and style flags into a descriptor and orders descriptors by family, then
 * style.
 */
#include "gui/drawing/YFontDescriptor.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/core/YException.h"

namespace
{
bool IsPlainStyleName(const YString& style) noexcept
{
    for (const char* plain : {"regular", "italic", "bold"})
        if (YString::Compare(style, YString(plain)) == 0)
            return true;
    return false;
}
} // namespace

void YFontDescriptor::LoadDescriptor(FT_FaceRec_* face)
{
    if (!face->family_name)
        YThrowTranslated("Invalid font family name.");
    // Built in a local and stored only when complete, so the missing-name exception leaves the old
    // family in place. A bold face named "Sans" with style "Bold" stays "Sans" and differs by its
    // flag.
    YString family = YString::CopyText(face->family_name);
    const YString style = YString::CopyTextOrEmpty(face->style_name);
    if (!style.IsEmpty() && !IsPlainStyleName(style))
    {
        family.AppendChar(u' ');
        family.Append(style);
    }
    family_ = family;
    styleFlags_ = uint8_t(((face->style_flags & FT_STYLE_FLAG_ITALIC) ? kItalic : 0) |
                          ((face->style_flags & FT_STYLE_FLAG_BOLD) ? kBold : 0));
}

int64_t YFontDescriptor::Compare(const YFontDescriptor& a, const YFontDescriptor& b) noexcept
{
    const int64_t byFamily = YString::Compare(a.family_, b.family_);
    if (byFamily != 0)
        return byFamily;
    // Widened before subtracting, so the difference keeps its sign: italic (1) against bold (2)
    // gives -1.
    return int64_t(a.styleFlags_) - int64_t(b.styleFlags_);
}
