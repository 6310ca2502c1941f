// A store of N compressed presets in folders. The manager loads it, lists
// its presets and names them by path key; the preset window's part loads
// it, builds the folder tree with its counts, fills the preset list (every
// preset below the root, with or without a filter) and paints the window;
// pugixml parses the same file beside them. The time per preset should stay
// flat as N grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "bench/gui/lists/ListBenchStyle.h"
#include "bench/gui/window/HeadlessBenchWindow.h"
#include "gui/control/xml/YPresetName.h"
#include "presets/YPresetListBox.h"
#include "presets/YPresetListFill.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetTreeControl.h"

namespace
{
struct BenchOwner
{
    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl*) { return ReadPresetName(preset, caption); }
    bool SavePreset(YXMLItem&, int32_t, YControl*, bool) { return true; }
    bool LoadPreset(YXMLItem&, YControl*) { return true; }
};
using BenchManager = YPresetManagerT<BenchOwner>;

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
        BenchManager first;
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
        BenchManager manager;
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

// The preset window's folder tree (150 pixels) and preset list side by side
// in a 600 x 400 headless window.
struct PresetWindowPart
{
    ListBenchStyle::BenchStyle style;
    HeadlessBenchWindow window{style, YSize{600, 400}};
    YPresetTreeControl& tree = Place(window.root->Make<YPresetTreeControl>("tree"), YPoint{0, 0}, 150);
    YPresetListBox& list = Place(window.root->Make<YPresetListBox>("listbox"), YPoint{150, 0}, 450);

    template <class Control>
    static Control& Place(Control& control, YPoint position, int32_t width)
    {
        control.EditFlags().automaticSize = false;
        control.EditFlags().autoDetectMinimalSize = false;
        control.SetPosition(position);
        control.SetSizeValue(YSize{width, 400});
        return control;
    }
};

void BM_LoadFilterAndShowList(benchmark::State& state)
{
    StoreFolder folder(state.range(0));
    PresetWindowPart part;
    part.window.Show();
    BenchOwner owner;
    YPresetListChoice choice;
    choice.deep = true;
    choice.filter = state.range(1) ? "Preset 1" : "";
    std::unique_ptr<BenchManager> shown;
    int64_t rows = 0;
    for (auto _ : state)
    {
        auto manager = std::make_unique<BenchManager>();
        manager->SetOwner(&owner, "Bench", nullptr);
        manager->LoadPresetStore();
        auto root = std::make_unique<YPresetTree>();
        ReadPresetDirectory(*root, manager->GetStoreRoot());
        UpdateFolderCaptions(*root, choice.filter);
        part.tree.SetRoot(std::move(root));
        FillPresetList(*manager, part.list, manager->GetStoreRoot(), choice, part.window.root.get());
        part.window.Paint();
        shown = std::move(manager); // the rows now point into the new store
        rows = part.list.GetCount();
    }
    state.counters["rows"] = double(rows);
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

// The peer of the preset window: pugixml parses the store and the preset
// names are listed sorted.
void BM_PugixmlParsesAndSortsNames(benchmark::State& state)
{
    StoreFolder folder(state.range(0));
    for (auto _ : state)
    {
        pugi::xml_document document;
        document.load_file(folder.Path().c_str());
        std::vector<std::string> names;
        for (const pugi::xml_node folder : document.document_element().children("Directory"))
            for (const pugi::xml_node preset : folder.children("preset"))
                names.emplace_back(preset.attribute("name").value());
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_LoadAndListStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadFilterAndShowList)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParsesStore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PugixmlParsesAndSortsNames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchmarkRatioReporter reporter(
        {{"preset window, 1,000 presets", "BM_LoadFilterAndShowList/1000/0", "BM_PugixmlParsesAndSortsNames/1000"},
         {"preset window, 10,000 presets", "BM_LoadFilterAndShowList/10000/0", "BM_PugixmlParsesAndSortsNames/10000"},
         {"preset window filtered, 1,000 presets", "BM_LoadFilterAndShowList/1000/1",
          "BM_PugixmlParsesAndSortsNames/1000"}},
        BenchmarkRatioReporter::Repetitions::Fastest, "window / pugixml and sort");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
