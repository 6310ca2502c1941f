/*
 * Turns the elements of a style description into look records by passing copies down the levels:
 * the look's element fills one set of values, each state starts from a copy of it, and each image
 * starts from its state's fill values. The readers take the field's current value as the default,
 * so an absent attribute keeps what the level above gave. A loaded bitmap is altered in a fixed
 * order: inversion, contrast and brightness, saturation, then the main colours. A state's vector
 * colours are recoloured only after its attributes are read, because the state may override the
 * amounts.
 */
#include "gui/styles/YTexturedLookReader.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YStyleAttributes.h"
#include "gui/styles/YTexturedStyle.h"

using namespace YStyleAttributes;

namespace
{
// The order is that of the State enum: ReadLookSet uses one index for the child's name, the state
// record and the alpha's name.
constexpr const char* kStateNames[YTexturedStyleTypes::kStateCount] = {"normal",  "focused",   "hl",      "focusedhl",
                                                                       "clicked", "clickedhl", "disabled"};
constexpr const char* kStateAlphaNames[YTexturedStyleTypes::kStateCount] = {
    "normalalpha", "Focusedalpha", "HLalpha", "FocusedHLalpha", "Clickedalpha", "ClickedHLalpha", "Disabledalpha"};

// A fill or operation name; an empty or absent text keeps the value.
void ReadFill(YXMLItem& element, const char* name, YBitmapFill& fill)
{
    // HasAttribute also selects the attribute that GetAttribute then returns, so nothing may query
    // the element between the two calls.
    if (element.HasAttribute(name) && !element.GetAttribute().IsEmpty())
        fill = ParseBitmapFillName(element.GetAttribute());
}

void ReadMainAmounts(YXMLItem& element, const char* prefix, std::array<uint8_t, 4>& amounts)
{
    for (int i = 0; i < 4; ++i)
        amounts[size_t(i)] = ReadByte(element, NumberedName(prefix, i), amounts[size_t(i)]);
}

bool IsNeutral(double value, double neutral) noexcept
{
    // The tolerance is far below the spacing of doubles near 1, so next to 1.0 only exactly 1.0 is
    // neutral. A NaN fails the comparison and counts as not neutral.
    return std::fabs(value - neutral) <= 1e-20;
}

uint8_t ClampByte(int64_t value) noexcept
{
    // The limit has to come before the narrowing: 300 becomes 255 here, while a plain cast would
    // wrap it to 44.
    return uint8_t(std::clamp<int64_t>(value, 0, 255));
}
} // namespace

// Runs at three levels on copies of one record. With hcorner 4 on the look's element and 6 on one
// state, that state's images start from 6 and the other states' images from 4.
void YTexturedLookReader::ReadFillParams(YXMLItem& element, FillParams& params) const
{
    params.minw = ReadInteger(element, "minw", params.minw);
    params.minh = ReadInteger(element, "minh", params.minh);
    params.hcorner = ReadInteger(element, "hcorner", params.hcorner);
    params.vcorner = ReadInteger(element, "vcorner", params.vcorner);
    ReadFill(element, "hfill", params.hfill);
    ReadFill(element, "vfill", params.vfill);
    ReadFill(element, "fill", params.fill);
    ReadMainAmounts(element, "changecolortomain", params.changeColorToMain);
    ReadMainAmounts(element, "changerectcolortomain", params.changeRectColorToMain);
    params.colorizeWithSaturation = ReadFlag(element, "colorizewithsaturation", params.colorizeWithSaturation);
    params.colorizeWithBrightness = ReadFlag(element, "colorizewithbrightness", params.colorizeWithBrightness);
}

// Runs twice for a state: on the look's element, then on the state's own element over a copy of
// the first result.
void YTexturedLookReader::ReadLookParams(YXMLItem& element, LookParams& params) const
{
    params.width = ReadInteger(element, "width", params.width);
    params.height = ReadInteger(element, "height", params.height);
    params.minimalSizeByCorners = ReadFlag(element, "minimalsizebycorners", params.minimalSizeByCorners);
    params.cornerSize = ReadInteger(element, "cornersize", params.cornerSize);
    params.lineWidth = ReadInteger(element, "linewidth", params.lineWidth);
    if (element.HasAttribute("op") && !element.GetAttribute().IsEmpty())
        params.op = ParseColorOpName(element.GetAttribute());
    params.alpha = ReadByte(element, "alpha", params.alpha);
    if (element.HasAttribute("color"))
        params.color = ColorFromHexText(element.GetAttribute());
    if (element.HasAttribute("rectanglecolor"))
        params.rectangleColor = ColorFromHexText(element.GetAttribute());
    params.rectangleBorderX = ReadInteger(element, "rectangleborderx", params.rectangleBorderX);
    params.rectangleBorderY = ReadInteger(element, "rectanglebordery", params.rectangleBorderY);
    params.rectangleOfsX = ReadInteger(element, "rectangleofsx", params.rectangleOfsX);
    params.rectangleOfsY = ReadInteger(element, "rectangleofsy", params.rectangleOfsY);
    params.gradient = ReadInteger(element, "gradient", params.gradient);
    if (element.HasAttribute("gradienttype"))
        params.gradientType = ParseGradientTypeName(element.GetAttribute());
    if (element.HasAttribute("cornertype"))
        params.cornerType = ParseCornerTypeName(element.GetAttribute());
    if (element.HasAttribute("inversion"))
        params.inversion = ParseInversionName(element.GetAttribute());
    // Every reading inverts, the element level too: a colour a state takes
    // from its element is inverted twice.
    if (style_.IsInvertColors())
    {
        InvertColorBrightness(params.color);
        InvertColorBrightness(params.rectangleColor);
    }
}

void YTexturedLookReader::ReadLookSet(YXMLItem& element, LookSet& look)
{
    // Both records start from their built-in defaults and not from what the look held before, so
    // reading a look again leaves no old values behind.
    FillParams fill;
    ReadFillParams(element, fill);
    LookParams params;
    ReadLookParams(element, params);
    for (int s = 0; s < YTexturedStyleTypes::kStateCount; ++s)
    {
        StateLook& state = look.states[size_t(s)];
        // The normal state is read even from an empty element, because SelectState falls back to
        // it without testing its loaded flag.
        YXMLItem* child = s == YTexturedStyleTypes::Normal ? element.GetOrCreateSubItem(kStateNames[s])
                                                           : element.FindSubItem(kStateNames[s]);
        if (child)
            ReadState(*child, fill, params, state);
        else
        {
            // A state without an element is emptied, and the cleared flag makes SelectState pass
            // over it.
            state.images.clear();
            state.params = LookParams();
            state.loaded = false;
        }
        // Each read drops the frame pointer, so a multi-image look needs it set again afterwards.
        state.position = nullptr;
        // The alphas are attributes of the look's element, not of the state's, and are read for
        // absent states too: a look without a "disabled" child can still be painted fainter when
        // disabled.
        look.alphas[size_t(s)] = ReadByte(element, kStateAlphaNames[s], 255);
    }
    look.borderX = ReadInteger(element, "borderx", 0);
    look.borderY = ReadInteger(element, "bordery", 0);
    look.contentOffsetX = ReadInteger(element, "contentoffsetx", 0);
    look.contentOffsetY = ReadInteger(element, "contentoffsety", 0);
    look.defLayoutBorderX = ReadInteger(element, "deflayoutborderx", 0);
    look.defLayoutBorderY = ReadInteger(element, "deflayoutbordery", 0);
    look.invertClicked = ReadFlag(element, "invertclicked", false);
}

void YTexturedLookReader::ReadState(YXMLItem& element, const FillParams& fill, const LookParams& look, StateLook& state)
{
    state.params = look;
    ReadLookParams(element, state.params);
    // The state works on its own copy, so its overrides do not reach the states read after it.
    FillParams stateFill = fill;
    ReadFillParams(element, stateFill);
    state.images.clear();
    // Document order matters: PaintLook takes the first image that fits, so images with larger
    // minimal sizes have to stand before those with smaller ones.
    for (YXMLItem* child : element.SubItems())
        if (child->GetName().Equals("image"))
            state.images.push_back(ReadImage(*child, stateFill));
    LookParams& params = state.params;
    if (!state.images.empty())
    {
        // Only the last image counts here, and it can only enlarge the size: a width of 10 with a
        // 24 wide bitmap gives 24, while a width of 40 stays.
        const YBitmap& last = state.images.back()->bitmap;
        params.width = std::max(params.width, last.GetWidth());
        params.height = std::max(params.height, last.GetHeight());
    }
    state.loaded = true;
    // The main colours are applied one after the other, each to the result of the one before, so
    // their order affects the colour.
    for (int i = 0; i < 4; ++i)
    {
        const YColor main = style_.GetEffectiveMainColor(i);
        // Zero must skip the call. The blend's weights add up to 255 but are divided by 256, so
        // even an amount of 0 would turn a channel of 200 into 199.
        if (const uint8_t amount = stateFill.changeColorToMain[size_t(i)])
            params.color = RecolorTowardMain(params.color, main, amount, stateFill.colorizeWithSaturation,
                                             stateFill.colorizeWithBrightness);
        if (const uint8_t amount = stateFill.changeRectColorToMain[size_t(i)])
            params.rectangleColor =
                RecolorTowardMain(params.rectangleColor, main, amount, stateFill.colorizeWithSaturation,
                                  stateFill.colorizeWithBrightness);
    }
    // Replaces the size found so far, the width and height attributes included, by the largest
    // minimal size among the images. An image with hcorner 5 has a minw of at least 11, so the
    // width is then 11 or more.
    if (params.minimalSizeByCorners && !state.images.empty())
    {
        params.width = 0;
        params.height = 0;
        for (const auto& image : state.images)
        {
            params.width = std::max(params.width, image->params.minw);
            params.height = std::max(params.height, image->params.minh);
        }
    }
}

std::unique_ptr<YTexturedLookReader::Image> YTexturedLookReader::ReadImage(YXMLItem& element,
                                                                           const FillParams& defaults)
{
    auto image = std::make_unique<Image>();
    FillParams& params = image->params;
    params = defaults;
    ReadFillParams(element, params);
    // An image is used only where its corners fit.
    auto cornerFloor = [](int32_t corner, int32_t& minimal)
    {
        // Two corners and at least one centre column or row: a corner of 5 needs 11. The sum is
        // done in 64 bits so that a huge corner cannot overflow, and a larger minimum from the
        // description is kept.
        const int64_t floor = 2 * int64_t(corner) + 1;
        if (floor > minimal)
            minimal = int32_t(std::min<int64_t>(floor, INT32_MAX));
    };
    cornerFloor(params.hcorner, params.minw);
    cornerFloor(params.vcorner, params.minh);

    const YString id = element.GetRequiredAttribute("id");
    YBitmap& bitmap = image->bitmap;
    style_.LoadPackageBitmap(id, bitmap);
    if (style_.IsInvertColors())
        bitmap.InvertBrightness();

    ChangeContrastAndBrightness(bitmap, ReadNumber(element, "changecontrast", 1.0),
                                ReadNumber(element, "changebrightness", 0.0));
    const double addSaturation = ReadNumber(element, "changesaturation", 0.0);
    const double multiplySaturation = ReadNumber(element, "multiplysaturation", 1.0);
    // The added amount is cut to a whole number, so 0.9 adds nothing.
    if (!(IsNeutral(addSaturation, 0.0) && IsNeutral(multiplySaturation, 1.0)))
        bitmap.AdjustSaturation(TruncateToInt32(addSaturation), float(multiplySaturation));
    for (int i = 0; i < 4; ++i)
    {
        if (const uint32_t amount = params.changeColorToMain[size_t(i)])
        {
            YColor main = style_.GetEffectiveMainColor(i);
            // The amount reaches Colorize through the main colour's alpha: 128 with an opaque main
            // colour gives 128 * 256 / 256 = 128, and with a main alpha of 127 it gives 64.
            main.a = uint8_t(amount * (uint32_t(main.a) + 1) / 256);
            bitmap.Colorize(main, params.colorizeWithSaturation, params.colorizeWithBrightness);
        }
    }
    return image;
}

YColor YTexturedLookReader::RecolorTowardMain(YColor color, YColor main, uint8_t amount, bool withSaturation,
                                              bool withBrightness) noexcept
{
    const uint32_t a = uint32_t(amount) * (uint32_t(main.a) + 1) / 256;
    const YColorHSV own = ColorToHSV(color);
    const YColorHSV target = ColorToHSV(main);
    // The hue is taken from the main colour outright. Without the saturation flag the two
    // saturations are multiplied: 127 and 200 give 128 * 200 / 256 = 100.
    const uint32_t saturation = withSaturation ? target.s : (uint32_t(own.s) + 1) * target.s / 256;
    uint32_t value = own.v;
    // A dark main colour scales the value down and a bright one lifts it: an own value of 127
    // becomes 64 for a main value of 64, and 192 for 192. Both branches stay within 0 to 255, so
    // the later casts lose nothing.
    if (withBrightness)
        value = target.v < 128 ? (2 * uint32_t(target.v) + 1) * (uint32_t(own.v) + 1) / 256
                               : 255 - (511 - 2 * uint32_t(target.v)) * (256 - uint32_t(own.v)) / 256;
    YColor mixed = color;
    ColorFromHSV(mixed, target.h, uint8_t(saturation), uint8_t(value));
    return YColor(uint8_t((color.r * (255 - a) + mixed.r * a) / 256),
                  uint8_t((color.g * (255 - a) + mixed.g * a) / 256),
                  uint8_t((color.b * (255 - a) + mixed.b * a) / 256), color.a);
}

bool YTexturedLookReader::ChangeContrastAndBrightness(YBitmap& bitmap, double contrast, double brightness) noexcept
{
    if ((IsNeutral(contrast, 1.0) && IsNeutral(brightness, 0.0)) || bitmap.IsPaletteForm() || bitmap.IsEmpty())
        return false;
    // Contrast and brightness become whole numbers in 255ths. A contrast of 1.5 gives c = 382, so
    // with b = 0 a byte of 200 becomes 382 * 73 / 255 + 127 = 236, and 127 stays as it is.
    const int64_t c = TruncateToInt32(contrast * 255);
    const int64_t b = TruncateToInt32(brightness * 255);
    const YRect clip = bitmap.GetClipRect();
    // The clip edges are inclusive, and they are limited to the bitmap because the row is indexed
    // directly.
    for (int32_t y = std::max(0, clip.top); y <= std::min(clip.bottom, bitmap.GetHeight() - 1); ++y)
    {
        YColor* row = bitmap.GetRow(y);
        for (int32_t x = std::max(0, clip.left); x <= std::min(clip.right, bitmap.GetWidth() - 1); ++x)
        {
            YColor& p = row[x];
            p.r = ClampByte(c * (int64_t(p.r) - 127) / 255 + b + 127);
            p.g = ClampByte(c * (int64_t(p.g) - 127) / 255 + b + 127);
            p.b = ClampByte(c * (int64_t(p.b) - 127) / 255 + b + 127);
        }
    }
    // The pixels were written through row pointers, so the bitmap has to be told of the change.
    bitmap.SetModified();
    return true;
}
