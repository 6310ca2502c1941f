#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"
#include "fuzz/FuzzExpectations.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"

// One product plug-in for every input, made on first use (the caller has
// pointed the home and data folders somewhere private).
inline YTarovineStudiosAudioEffectPlugin& StateChunkFuzzPlugin()
{
    static std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin = []
    {
        if (!YAdapterInstances::Add())
            std::abort();
        return CreatePluginInstance();
    }();
    return *plugin;
}

// A host's state chunk: the first byte chooses whether the rest is given as
// it is or deflated first (so the XML behind the zlib stream is reached).
// What the reader promises: a refused chunk leaves the plug-in's settings as
// they were; an accepted one is loaded, and the plug-in then writes a chunk
// that loads back to the same state (writing it again gives the same bytes).
inline void FuzzStateChunk(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (size_t(1) << 20))
        return;
    std::vector<uint8_t> chunk;
    if (data[0] & 1)
    {
        YMemoryStream compressed;
        YZLibStream deflater;
        deflater.Open(&compressed, true, 100);
        deflater.Write(data + 1, int32_t(size - 1));
        deflater.Finish();
        deflater.Close();
        compressed.Seek(0, YStream::kSeekFromStart);
        chunk.assign(compressed.GetCurrentData(), compressed.GetCurrentData() + compressed.GetSize());
    }
    else
        chunk.assign(data + 1, data + size);

    YTarovineStudiosAudioEffectPlugin& plugin = StateChunkFuzzPlugin();
    YXMLItem parsed;
    const bool accepted = YHostStateChunk::Parse(chunk.data(), chunk.size(), parsed);
    FuzzCheck(!accepted || !parsed.GetName().IsEmpty(), "an accepted chunk has a root element");
    if (!accepted)
    {
        const std::vector<uint8_t> before = YHostStateChunk::Produce(plugin);
        FuzzCheck(!YHostStateChunk::Load(plugin, chunk.data(), chunk.size()), "a refused chunk is not loaded");
        FuzzCheck(YHostStateChunk::Produce(plugin) == before, "a refused chunk changes nothing");
        return;
    }
    FuzzCheck(YHostStateChunk::Load(plugin, chunk.data(), chunk.size()), "an accepted chunk loads");
    const std::vector<uint8_t> written = YHostStateChunk::Produce(plugin);
    FuzzCheck(YHostStateChunk::Load(plugin, written.data(), written.size()), "the written chunk loads");
    FuzzCheck(YHostStateChunk::Produce(plugin) == written, "the written chunk loads to another state");
}
