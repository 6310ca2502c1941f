#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YString.h"

struct FT_FaceRec_;

// Which font file serves which family in which style: one entry of the system
// font list, and the part of a YFont that names its face. GUI thread only.
class YFontDescriptor : public YObject
{
public:
    // Style flags.
    static constexpr uint8_t kItalic = 1;
    static constexpr uint8_t kBold = 2;

    YFontDescriptor() = default;
    YFontDescriptor(const YFontDescriptor&) = default;
    YFontDescriptor& operator=(const YFontDescriptor&) = default;

    // Family and style flags of an open face. A style name other than
    // "Regular", "Italic" and "Bold" joins the family ("Sans" + "Condensed
    // Bold" is the family "Sans Condensed Bold"). Throws "Invalid font family
    // name." for a face without a family name; the path stays.
    virtual void LoadDescriptor(FT_FaceRec_* face);

    // The system font list's order: families ignoring case and accents, then
    // the style flags (regular, italic, bold, bold italic).
    static int64_t Compare(const YFontDescriptor& a, const YFontDescriptor& b) noexcept;

    const YString& GetPath() const noexcept { return path_; }
    void SetPath(const YString& path) { path_ = path; }
    const YString& GetFamily() const noexcept { return family_; }
    void SetFamily(const YString& family) { family_ = family; }
    uint8_t GetStyleFlags() const noexcept { return styleFlags_; }
    void SetStyleFlags(uint8_t flags) noexcept { styleFlags_ = flags; }
    bool IsBold() const noexcept { return (styleFlags_ & kBold) != 0; }
    bool IsItalic() const noexcept { return (styleFlags_ & kItalic) != 0; }

private:
    YString path_;
    YString family_;
    uint8_t styleFlags_ = 0;
};
