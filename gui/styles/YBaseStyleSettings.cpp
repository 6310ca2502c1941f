// The style settings element: copied into the description by LoadSettings,
// written from the current tables by SaveSettings.
#include "framework/core/YException.h"
#include "framework/module/YResourcePackage.h"
#include "framework/platform/YXMLItem.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStyleAttributes.h"

using namespace YStyleAttributes;

// The scale is copied on either path. After that a nonzero "SetDefaultColors" decides: either a
// preset is laid over the description and the other settings are ignored, or those settings are
// copied one by one.
void YBaseStyle::LoadSettings(YXMLItem& settings)
{
    YXMLItem& description = GetResources();
    SetAttributeDouble(description, "ResizeX", ReadNumber(settings, "ResizeX", 1.0));
    SetAttributeDouble(description, "ResizeY", ReadNumber(settings, "ResizeY", 1.0));
    colorScheme_ = TextToInteger(settings.GetAttributeWithDefault("ColorScheme", ""));
    if (ReadInteger(settings, "SetDefaultColors", 0) != 0)
    {
        // Without a "ColorScheme" no preset is applied and the description keeps its colours.
        if (settings.HasAttribute("ColorScheme"))
        {
            const YString style = settings.GetAttributeWithDefault("Style", "");
            try
            {
                ApplyColorSchemePreset(description, style, colorScheme_);
            }
            catch (const YOutOfMemory&)
            {
                throw;
            }
            catch (const YException&)
            {
                // A scheme beyond the presets leaves the description's colours.
            }
        }
        return;
    }
    SetAttributeInteger(description, "InvertColors", ReadInteger(settings, "InvertColors", 0));
    SetAttributeInteger(description, "EnableUpperCase", ReadInteger(settings, "EnableUpperCase", 1));
    // A missing main colour leaves the description's own in place, whereas the two attributes
    // above are overwritten with 0 and 1 when absent.
    for (int i = 0; i < 4; ++i)
    {
        const YString name = NumberedName("MainColor", i);
        if (settings.HasAttribute(name))
            description.SetAttribute(name, settings.GetAttribute());
    }
}

// Writes the members now in use, not the description's text, under names LoadSettings reads.
void YBaseStyle::SaveSettings(YXMLItem& settings)
{
    GetResources();
    for (int i = 0; i < 4; ++i)
        settings.SetAttribute(NumberedName("MainColor", i), ColorToHexText(mainColors_[size_t(i)]));
    SetAttributeInteger(settings, "InvertColors", invertColors_ ? 1 : 0);
    SetAttributeInteger(settings, "EnableUpperCase", enableUpperCase_ ? 1 : 0);
    SetAttributeDouble(settings, "ResizeX", resizeX_);
    SetAttributeDouble(settings, "ResizeY", resizeY_);
    // A scheme of 0 is not written, so a settings element without the attribute stays without it
    // and LoadSettings applies no preset from it.
    if (colorScheme_ != 0)
        SetAttributeInteger(settings, "ColorScheme", colorScheme_);
}
