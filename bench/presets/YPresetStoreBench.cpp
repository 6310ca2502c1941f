// A store of N compressed presets in folders: the manager loads it, lists its
// presets and names them by path key; pugixml parses the same file beside it.
// The time per preset should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "framework/platform/YSystemFolders.h"
#include "presets/YPresetManagerT.h"

namespace
{
struct BenchOwner
{
    bool GetPresetName(YXMLItem& preset, YContent&, YControl*) { return preset.HasAttribute("name"); }
    bool SavePreset(YXMLItem&, int32_t, YControl*, bool) { return true; }
    bool LoadPreset(YXMLItem&, YControl*) { return true; }
};

// A temporary data folder holding "Benchpresets.xml" with N presets in ten
// folders; the store is compressed once by a first load.
class StoreFolder
{
public:
    explicit StoreFolder(int64_t presets)
    {
        root_ = std::filesystem::temp_directory_path() / ("ypresetbench-" + std::to_string(presets));
        std::filesystem::create_directories(root_);
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        const std::filesystem::path folder = root_ / "TarovineStudios";
        std::filesystem::create_directories(folder);
        path_ = (folder / "Benchpresets.xml").string();
        std::ofstream file(path_);
        file << "<Benchpresets>";
        for (int64_t f = 0; f < 10; ++f)
        {
            file << "<Directory Name=\"Folder " << f << "\">";
            for (int64_t i = f; i < presets; i += 10)
                file << "<preset name=\"Preset " << i << "\" info=\"pad " << i << "\" value=\"" << i
                     << "\"><Sub a=\"1\" b=\"2\"/></preset>";
            file << "</Directory>";
        }
        file << "</Benchpresets>";
        file.close();
        YPresetManagerT<BenchOwner> first;
        BenchOwner owner;
        first.SetOwner(&owner, "Bench", nullptr);
        first.LoadPresetStore();
    }
    ~StoreFolder() { std::filesystem::remove_all(root_); }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path root_;
    std::string path_;
};

void BM_LoadAndListStore(benchmark::State& state)
{
    StoreFolder folder(state.range(0));
    BenchOwner owner;
    for (auto _ : state)
    {
        YPresetManagerT<BenchOwner> manager;
        manager.SetOwner(&owner, "Bench", nullptr);
        manager.LoadPresetStore();
        YPresetElementList list;
        manager.CollectPresets(list, true);
        int32_t matches = 0;
        for (YXMLItem* preset : list)
        {
            YContent caption;
            owner.GetPresetName(*preset, caption, nullptr);
            matches += YPresetStore::GetPresetPathKey(*preset, list).Find("Preset 1") >= 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetComplexityN(state.range(0));
}

void BM_PugixmlParsesStore(benchmark::State& state)
{
    StoreFolder folder(state.range(0));
    for (auto _ : state)
    {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(folder.Path().c_str()));
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_LoadAndListStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PugixmlParsesStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
