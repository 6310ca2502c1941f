#pragma once

// What the hosts' program-change tests share: the plug-in's state text
// (a zlib stream) read and written with zlib itself, the state with program
// change switched on, and a main preset store whose "PROGRAMS" folder holds
// two such states.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace program_change_store
{
// The text of a zlib stream, read with zlib itself.
inline std::string Inflate(const std::vector<uint8_t>& bytes)
{
    std::string text(1 << 20, '\0');
    uLongf size = uLongf(text.size());
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, bytes.data(), uLong(bytes.size())) != Z_OK)
        return {};
    text.resize(size);
    return text;
}

// A zlib stream of the text, written with zlib itself.
inline std::vector<uint8_t> Deflate(const std::string& text)
{
    std::vector<uint8_t> bytes(compressBound(uLong(text.size())));
    uLongf size = uLongf(bytes.size());
    if (compress2(bytes.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 9) != Z_OK)
        return {};
    bytes.resize(size);
    return bytes;
}

// The host state's settings with program change on for the "PROGRAMS" preset
// folder; empty when the settings hold no program change element.
inline std::string WithProgramChange(std::string settings)
{
    const std::string off = "<ProgramChange/>";
    const size_t at = settings.find(off);
    if (at == std::string::npos)
        return {};
    return settings.replace(at, off.size(), "<ProgramChange Enabled=\"1\" Folder=\"PROGRAMS\"/>");
}

// The main preset store of the product in the home folder's data folder: a
// folder "PROGRAMS" whose presets "First" and "Second" hold the two settings
// documents.
inline std::string ProgramStore(const std::string& first, const std::string& second)
{
    std::string store = "<Solvimbrapresets><Directory Name=\"PROGRAMS\">";
    const std::pair<const char*, const std::string*> presets[] = {{"First", &first}, {"Second", &second}};
    for (const auto& [name, settings] : presets)
    {
        std::string preset = settings->substr(settings->find("<settings") + std::string("<settings").size());
        const size_t end = preset.rfind("</settings>");
        if (end != std::string::npos)
            preset.replace(end, std::string("</settings>").size(), "</preset>");
        store += std::string("<preset name=\"") + name + "\"" + preset;
    }
    return store + "</Directory></Solvimbrapresets>";
}
constexpr const char* kProgramStorePath = "home/.local/share/TarovineStudios/Solvimbrapresets.xml";
} // namespace program_change_store
