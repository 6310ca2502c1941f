/*
 * Builds wrapping text by clearing bit 16 from the caller's flags before the content is made, so
 * 24 arrives as 8.
 */
#include "gui/widgets/YStaticMultiLine.h"

namespace
{
constexpr uint8_t kSingleLineBit = 16;
} // namespace

YStaticMultiLine::YStaticMultiLine(YControl* parent, const YString& identifier, const YString& text, uint8_t textFlags)
    : YStatic(parent, identifier, YContent::FromText(text, uint8_t(textFlags & ~kSingleLineBit)), true)
{
    SetLayoutRatio(YPoint{100, 100});
    EditFlags().upperCase = false;
}
