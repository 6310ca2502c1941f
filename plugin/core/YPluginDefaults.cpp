/*
 * Moves a plug-in's default settings and editor size between memory and the global configuration
 * file. Settings travel through the caller's store function, which fills or reads a temporary
 * element, and that element is packed into one sub-item. Sizes are plain attributes under a key
 * fixed at construction. The two settings methods turn a failure into false, while the size
 * methods let exceptions through.
 */
#include "plugin/core/YPluginDefaults.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/core/YBinaryElement.h"
#include "plugin/core/YPluginConfiguration.h"

namespace
{
constexpr const char* kDefaultSettings = "DefaultSettings";
constexpr const char* kSettings = "Settings";
// Keeps a default-size editor clear of the screen's edges.
constexpr int32_t kScreenMargin = 32;
} // namespace

// "My Synth" gives the key "DefaultSizeMySynth"; names that differ only in blanks therefore share
// one stored size.
YPluginDefaults::YPluginDefaults(const YString& pluginName) : sizeKey_("DefaultSize")
{
    YString name = pluginName;
    name.RemoveSpaces(); // every character up to 32: blanks and controls
    sizeKey_.Append(name);
}

bool YPluginDefaults::LoadDefaultSettings(const StoreFunction& store) const noexcept
{
    return YGuarded("YAudioPlugin::LoadDefaultSettings", false,
                    [&]
                    {
                        YXMLItem configuration;
                        LoadGlobalConfiguration(configuration);
                        const YXMLItem* stored = configuration.FindSubItem(kDefaultSettings);
                        if (!stored)
                            return false;
                        YXMLItem settings(kSettings);
                        // The last argument must match the one given to SetBinaryElement when the
                        // defaults are saved, or the stored text is read in another form.
                        if (!GetBinaryElement(*stored, settings, true))
                            return false;
                        YStoreContext context;
                        context.store = false;
                        // The element is local to this call, so store must not keep the pointer.
                        context.item = &settings;
                        store(context);
                        return true;
                    });
}

bool YPluginDefaults::SetDefaultSettingsToCurrent(const StoreFunction& store) const noexcept
{
    return YGuarded("YAudioPlugin::SetDefaultSettingsToCurrent", false,
                    [&]
                    {
                        // The settings are taken before the file is touched, so a
                        // failing store leaves it as it was.
                        YXMLItem settings(kSettings);
                        YStoreContext context;
                        context.store = true;
                        context.item = &settings;
                        store(context);
                        // Only this sub-item is replaced; the editor sizes in the same file are
                        // read and written back with it.
                        ModifyGlobalConfiguration(
                            [&](YXMLItem& configuration)
                            { SetBinaryElement(*configuration.GetOrCreateSubItem(kDefaultSettings), settings, true); });
                        return true;
                    });
}

YPluginEditorSize YPluginDefaults::GetDefaultEditorSize(std::optional<int32_t> screenWidth) const
{
    YXMLItem configuration;
    LoadGlobalConfiguration(configuration);
    // Selects the attribute that GetAttribute() reads next.
    if (!configuration.HasAttribute(sizeKey_))
        return YPluginEditorSize();
    YPluginEditorSize size = ParseEditorSize(configuration.GetAttribute());
    // On a screen 1920 wide, a stored "2000,900" gives 1888 by 900; the height is not limited.
    if (screenWidth)
        size.width = std::min(size.width, *screenWidth - kScreenMargin);
    return size;
}

void YPluginDefaults::SetDefaultEditorSize(const YPluginEditorSize& size) const
{
    // Storing the size already in the file leaves the file untouched, since
    // ModifyGlobalConfiguration compares the texts.
    ModifyGlobalConfiguration([&](YXMLItem& configuration)
                              { configuration.SetAttribute(sizeKey_, FormatEditorSize(size)); });
}

void YPluginDefaults::ClearDefaultEditorSize() const
{
    ModifyGlobalConfiguration([&](YXMLItem& configuration) { configuration.RemoveAttribute(sizeKey_); });
}
