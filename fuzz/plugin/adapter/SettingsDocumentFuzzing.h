#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "framework/module/YModule.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"
#include "fuzz/FuzzExpectations.h"
#include "plugin/adapter/YSettingsDocument.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/modulation/YModulationFactory.h"

// The widener as the product's plug-in, with its real modulators and
// multiparameters, made once per process (a host loads many states into one
// instance).
inline YTarovineStudiosAudioEffectPlugin& FuzzedPlugIn(int which)
{
    static const bool ready = []
    {
        YModule::EnsureInstance();
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        return true;
    }();
    (void)ready;
    static YModulationFactory factory;
    static std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugins[2];
    auto& plugin = plugins[which & 1];
    if (!plugin)
    {
        plugin = std::make_unique<YTarovineStudiosAudioEffectPlugin>(factory);
        plugin->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("Tarovine")},
                           SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    }
    return *plugin;
}

inline std::string SettingsText(YTarovineStudiosAudioEffectPlugin& plugin)
{
    YXMLItem root("settings");
    plugin.Store(YStoreContext{true, &root});
    YMemoryStream stream;
    root.Save(stream, true, YString("utf-8"));
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// A host state, a preset or a paste: the bytes as they come (first byte
// even) or the rest deflated first (odd), so that mutations of the XML reach
// the compressed path too. Loading never fails loudly, and what the plug-in
// then saves loads into a second plug-in and saves again to the same text.
inline void FuzzSettingsDocumentInto(YTarovineStudiosAudioEffectPlugin& plugin,
                                     YTarovineStudiosAudioEffectPlugin& second, const uint8_t* data, size_t size)
{
    if (size == 0 || size > (size_t(1) << 16))
        return;
    YMemoryStream bytes;
    if (data[0] & 1)
    {
        YZLibStream deflater;
        deflater.Open(&bytes, true, 100);
        deflater.Write(data + 1, int32_t(size - 1));
        deflater.Finish();
        deflater.Close();
    }
    else
        bytes.Write(data + 1, int32_t(size - 1));
    bytes.Seek(0, YStream::kSeekFromStart);
    YXMLItem root;
    if (!ReadSettingsDocument(bytes.GetCurrentData(), size_t(bytes.GetSize()), root))
        return;
    plugin.Store(YStoreContext{false, &root});
    const std::string saved = SettingsText(plugin);

    YXMLItem again;
    FuzzCheck(ReadSettingsDocument(saved.data(), saved.size(), again), "a saved document does not read");
    second.Store(YStoreContext{false, &again});
    FuzzCheck(SettingsText(second) == saved, "a saved document reloads differently");
}

inline void FuzzSettingsDocument(const uint8_t* data, size_t size)
{
    FuzzSettingsDocumentInto(FuzzedPlugIn(0), FuzzedPlugIn(1), data, size);
}
