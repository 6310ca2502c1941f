// The description loader: every table of the base style from the
// description root, in one pass. An exception stops it where it is raised;
// the tables filled before keep their new values.
#include <algorithm>

#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContrastColors.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using namespace YStyleAttributes;

namespace
{
// The metrics in design pixels that follow the horizontal and the vertical
// scale; the others keep the values read.
constexpr YStdSize kScaledX[] = {YStdSize::XSpaceInYContent,  YStdSize::XBorderInYContent, YStdSize::MaxStdIconSizeX,
                                 YStdSize::MaxStdBitmapSizeX, YStdSize::VSplitterSize,     YStdSize::WindowBorderSizeX};
// ReadMetrics scales once per entry, so a metric listed twice would be scaled twice.
constexpr YStdSize kScaledY[] = {YStdSize::HSplitterSize, YStdSize::MaxStdIconSizeY, YStdSize::MaxStdBitmapSizeY};
} // namespace

void YBaseStyle::LoadStyleDescription(YWindowsCore& windowManager)
{
    // Has to come first: LoadBuiltInResources finds the module through the owner.
    SetOwner(&windowManager);
    // A package that was loaded or set earlier is kept; the built-in one only fills the gap.
    if (!resources_)
    {
        try
        {
            LoadBuiltInResources();
        }
        catch (const YOutOfMemory&)
        {
            // Handlers are tried in order, so this one must stand before the general one for
            // running out of memory to reach the caller.
            throw;
        }
        catch (const YException&)
        {
            // Any other failure to load the built-in package is not passed on from here; the
            // settings are loaded from an empty item instead.
            YXMLItem empty;
            LoadSettings(empty);
        }
    }
    // Throws when there is still no package, before any table has been touched.
    YXMLItem& description = GetResources();
    // The budget counts the pixels of one reading, so it starts afresh before the icons and
    // bitmaps are loaded.
    pixelBudget_.Reset();
    // Must be read before ReadMainColors, which uses it to derive the effective colours.
    invertColors_ = ReadFlag(description, "InvertColors", false);
    enableUpperCase_ = ReadFlag(description, "EnableUpperCase", true);
    // Also reads the two scales, so it has to run before the sizes and metrics, which go through
    // ScaleX and ScaleY. ReadColors in turn needs the effective main colours from here.
    ReadMainColors(description);
    ReadControlSizes(description);
    ReadMetrics(description);
    ReadIcons(description);
    ReadStdBitmaps(description);
    ReadFonts(description);
    ReadCursors(description);
    ReadColors(description);
    ReadTextShadowAlphas(description);
}

void YBaseStyle::ReadMainColors(YXMLItem& description)
{
    for (int i = 0; i < 4; ++i)
    {
        const YColor color = ReadColor(description, NumberedName("MainColor", i), "FFFFFFFF");
        // The colour as read stays in mainColors_ for editing and saving, and only the effective
        // copy is inverted, so loading again does not invert it twice.
        mainColors_[size_t(i)] = color;
        effectiveMainColors_[size_t(i)] = color;
        if (invertColors_)
            InvertColorBrightness(effectiveMainColors_[size_t(i)]);
    }
    // Limited before use, so every size scaled later in this pass stays within the permitted range
    // of scales.
    resizeX_ = ClampScale(ReadNumber(description, "ResizeX", 1.0));
    resizeY_ = ClampScale(ReadNumber(description, "ResizeY", 1.0));
}

void YBaseStyle::ReadControlSizes(YXMLItem& description)
{
    YXMLItem& defaults = *description.GetRequiredSubItem("defaultcontrolsizes");
    YXMLItem& minimals = *description.GetRequiredSubItem("minimalcontrolsizes");
    // These types get no sizes from the description and are reset to zero. For all others the
    // layout border is left alone here.
    for (YControlType type : {YControlType::Empty, YControlType::NoBackground, YControlType::Window})
    {
        MinimalSizeEntry(type) = YSize{};
        DefaultSizeEntry(type) = YSize{};
        LayoutBorderEntry(type) = YSize{};
    }
    const int32_t gx = ReadInteger(defaults, "x", 12);
    const int32_t gy = ReadInteger(defaults, "y", 12);
    const int32_t nx = ReadInteger(minimals, "x", 12);
    const int32_t ny = ReadInteger(minimals, "y", 12);
    for (int32_t t = int32_t(YControlType::Panel); t < kControlTypes; ++t)
    {
        const YString name = kControlTypeNames[t];
        // The minimum is stored as read, without the scale.
        YSize& minimal = MinimalSizeEntry(YControlType(t));
        minimal.width = ReadInteger(minimals, Suffixed(name, "x"), gx);
        minimal.height = ReadInteger(minimals, Suffixed(name, "y"), gy);
        YSize& preferred = DefaultSizeEntry(YControlType(t));
        // Without an entry of its own a type prefers at least its minimum, and the scale is
        // applied afterwards: a minimum of 20 with a general value of 12 gives 20, at a scale of
        // 1.5 then 30, while the stored minimum stays 20.
        preferred.width = ScaleX(ReadInteger(defaults, Suffixed(name, "x"), std::max(minimal.width, nx)));
        preferred.height = ScaleY(ReadInteger(defaults, Suffixed(name, "y"), std::max(minimal.height, ny)));
    }
}

void YBaseStyle::ReadMetrics(YXMLItem& description)
{
    // Every metric is read afresh before the scaling below, so loading the description repeatedly
    // does not compound the scale. A missing metric is 0.
    for (int i = 0; i < kMetrics; ++i)
        metrics_[size_t(i)] = ReadInteger(description, kStdSizeNames[i], 0);
    for (YStdSize metric : kScaledX)
        metrics_[size_t(metric)] = ScaleX(metrics_[size_t(metric)]);
    for (YStdSize metric : kScaledY)
        metrics_[size_t(metric)] = ScaleY(metrics_[size_t(metric)]);
}

void YBaseStyle::ReadColors(YXMLItem& description)
{
    const YColor main = effectiveMainColors_[2];
    const YColor contrast = NormalizeColorBrightness(main);
    // Decides which of the two colours is the normal one: from a brightness of 128 on, the main
    // colour is used for text and shapes and its contrast for the pressed look; at 127 the roles
    // are swapped.
    const bool bright = main.Brightness() >= 128;
    const YColor text = bright ? main : contrast;
    const YColor pressed = bright ? contrast : main;
    colors_[size_t(YStdColor::Text)] = colors_[size_t(YStdColor::Shape)] = text;
    colors_[size_t(YStdColor::Text) + kColors] = colors_[size_t(YStdColor::Shape) + kColors] = pressed;

    // Red, green and blue take over this brightness, so that they appear as strong as the text
    // beside them.
    const uint8_t value = text.Brightness();
    YXMLItem& colors = *description.GetOrCreateSubItem("colors");
    for (YStdColor index : {YStdColor::Red, YStdColor::Green, YStdColor::Blue})
    {
        const YColor read = ReadColor(colors, kStdColorNames[int32_t(index)], "");
        // Only hue and saturation of the colour read are used; its own brightness is replaced, by
        // the text's for the normal look and by 128 for the pressed one.
        const YColorHSV hsv = ColorToHSV(read);
        YColor color = read;
        ColorFromHSV(color, hsv.h, hsv.s, value);
        YColor pressedColor = read;
        ColorFromHSV(pressedColor, hsv.h, hsv.s, 128);
        colors_[size_t(index)] = color;
        colors_[size_t(index) + kColors] = pressedColor;
    }
    // The factors are not limited here; GetStdColor limits the resulting alpha. A missing one is 1
    // and leaves the colour unchanged.
    stateAlphas_[DisabledAlpha] = float(ReadNumber(colors, "disabledalpha", 1.0));
    stateAlphas_[FocusedAlpha] = float(ReadNumber(colors, "focusedalpha", 1.0));
    stateAlphas_[HighlightedAlpha] = float(ReadNumber(colors, "highlightedalpha", 1.0));
    stateAlphas_[ClickedAlpha] = float(ReadNumber(colors, "clickedalpha", 1.0));
}

void YBaseStyle::ReadTextShadowAlphas(YXMLItem& description)
{
    YXMLItem& rendering = *description.GetOrCreateSubItem("contentrendering");
    // Covers the whole table from type 0, including the types ReadControlSizes sets to zero. A
    // type without an entry gets 100.
    for (int t = 0; t < kControlTypes; ++t)
        textShadowAlphas_[size_t(t)] =
            ReadByte(*rendering.GetOrCreateSubItem(kControlTypeNames[t]), "textshadowalpha", 100);
}
