// The description loader's images: the standard icons of one size, the
// standard bitmaps and the cursors, read from the package's named blocks.
#include <algorithm>

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using namespace YStyleAttributes;

namespace
{
constexpr int32_t kSmallestIconSize = 2;
const YString kIconSizePrefix = "IconSize";

// The n of an attribute named "IconSize" followed by the decimal digits of
// n (no sign, no leading zero), or 0 for any other name.
int64_t IconSizeOfAttribute(const YString& name)
{
    const int prefix = kIconSizePrefix.Length();
    if (name.Length() <= prefix || name.Length() > prefix + 10 ||
        YString::Compare(name, 0, kIconSizePrefix, 0, prefix) != 0 || name[prefix] == u'0')
        return 0;
    int64_t size = 0;
    for (int i = prefix; i < name.Length(); ++i)
    {
        const YChar c = name[i];
        if (c < u'0' || c > u'9')
            return 0;
        size = size * 10 + (c - u'0');
    }
    return size;
}
} // namespace

// The largest n from the larger of the base size and its scaled value down
// to 2 for which the description marks icons of size n; 0 when none.
int32_t YBaseStyle::FindIconSize(YXMLItem& description)
{
    const int32_t base = ReadInteger(description, "IconSizeBase", 10);
    const int64_t largest = std::max(base, ScaleY(base));
    int64_t found = 0;
    for (const YAttribute* attribute : description.Attributes())
    {
        const int64_t size = IconSizeOfAttribute(attribute->name);
        if (size >= kSmallestIconSize && size <= largest)
            found = std::max(found, size);
    }
    return int32_t(found);
}

void YBaseStyle::ReadIcons(YXMLItem& description)
{
    const int32_t size = FindIconSize(description);
    if (size > 0)
    {
        const YString prefix = NumberedName("icon", size);
        for (int i = 0; i < kIcons; ++i)
            LoadStdIcon(icons_[size_t(i)], Suffixed(Suffixed(prefix, "_"), kStdIconNames[i]));
    }
    const auto collapse = size_t(ParseStdIconName("collapse"));
    YAlphaMask& collapseH = icons_[size_t(ParseStdIconName("collapseh"))];
    if (collapseH.IsEmpty())
        icons_[collapse].RotateClockwise(collapseH);
}

void YBaseStyle::LoadStdIcon(YAlphaMask& mask, const YString& blockName)
{
    LoadPackageMask(blockName, mask);
}

void YBaseStyle::LoadPackageBitmap(const YString& id, YBitmap& bitmap)
{
    YStyleBlocks::LoadBitmap(GetResources(), id, bitmap, pixelBudget_);
}

void YBaseStyle::LoadPackageMask(const YString& id, YAlphaMask& mask)
{
    YStyleBlocks::LoadMask(GetResources(), id, mask, pixelBudget_);
}

void YBaseStyle::ReadStdBitmaps(YXMLItem& description)
{
    const bool invert = ReadFlag(description, "invertbitmaps", false);
    for (int b = 0; b < kBitmaps; ++b)
    {
        YBitmap& bitmap = bitmaps_[size_t(b)];
        LoadStdBitmap(bitmap, Suffixed("bitmap", kStdBitmapNames[b]), true);
        if (invert)
            bitmap.InvertColors();
    }
}

void YBaseStyle::LoadStdBitmap(YBitmap& bitmap, const YString& blockName, bool scale)
{
    LoadPackageBitmap(blockName, bitmap);
    if (!scale)
        return;
    const double smaller = std::min(resizeX_, resizeY_);
    const double larger = std::max(resizeX_, resizeY_);
    if (smaller < 1.0 || larger + 1e-20 >= 1.5)
    {
        const int32_t width = ScaleX(bitmap.GetWidth());
        const int32_t height = ScaleY(bitmap.GetHeight());
        // A scale from the settings never sizes an image beyond what a file may hold.
        if (YBitmap::IsAcceptableImageSize(width, height))
        {
            pixelBudget_.Charge(int64_t(width) * height);
            bitmap.Resize(width, height);
        }
    }
}

void YBaseStyle::ReadCursors(YXMLItem&)
{
    for (int c = 0; c < kCursors; ++c)
        LoadCursor(cursors_[size_t(c)], YStdCursor(c));
}

void YBaseStyle::LoadCursor(YCursor& cursor, YStdCursor index)
{
    YResourceEntry& entry = GetPackagedResource(GetResources(), Suffixed("cursor", kStdCursorNames[int32_t(index)]));
    YXMLItem& element = *entry.GetElement();
    const auto hotX = int16_t(ReadInteger(element, "hotx", 0));
    const auto hotY = int16_t(ReadInteger(element, "hoty", 0));
    const uint8_t minAlpha = ReadByte(element, "minalpha", 50);
    auto image = std::make_unique<YBitmap>();
    image->LoadTGA(YOpenedResource(entry).Stream());
    pixelBudget_.Charge(int64_t(image->GetWidth()) * image->GetHeight());
    cursor.Clear();
    cursor.SetImage(std::move(image));
    cursor.hotSpotX = hotX;
    cursor.hotSpotY = hotY;
    cursor.minAlpha = minAlpha;
    cursor.Tags().SetNumber(kCursorTag, int64_t(index));
}
