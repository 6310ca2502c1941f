#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/core/YString.h"
#include "plugin/core/YPluginEditorSize.h"

struct YStoreContext;

// A product's defaults in "GlobalConfiguration.xml": the settings a new
// instance starts with ("DefaultSettings", the zlib-compressed XML of a
// "Settings" element, as hexadecimal text) and the default editor size
// ("DefaultSize" + the plug-in name without blanks and control characters,
// "width,height"). Nothing is cached: every call reads the file, and a
// change writes it back whole. Main thread.
class YPluginDefaults
{
public:
    // The plug-in's settings routine: moves every setting into (store) or out
    // of (load) the context's element.
    using StoreFunction = std::function<void(const YStoreContext&)>;

    explicit YPluginDefaults(const YString& pluginName);

    const YString& GetSizeKey() const noexcept { return sizeKey_; }

    // Loads the stored default settings through store; false when there are
    // none or they cannot be read (a foreign exception is reported).
    bool LoadDefaultSettings(const StoreFunction& store) const noexcept;
    // Makes the current settings (written by store) the defaults; false when
    // they could not be saved (a foreign exception is reported).
    bool SetDefaultSettingsToCurrent(const StoreFunction& store) const noexcept;

    // The stored size, (0, 0) when none; with a screen width, the width is
    // limited to it less 32.
    YPluginEditorSize GetDefaultEditorSize(std::optional<int32_t> screenWidth = std::nullopt) const;
    void SetDefaultEditorSize(const YPluginEditorSize& size) const;
    void ClearDefaultEditorSize() const;

private:
    YString sizeKey_;
};
