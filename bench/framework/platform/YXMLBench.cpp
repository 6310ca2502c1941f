// The XML parser and writer beside pugixml doing the same work: a settings
// document of about 1 MiB parsed from memory and written back indented with
// tabs into memory. After the run, the ratio of each pair (our time /
// pugixml's time) is printed.
#include <benchmark/benchmark.h>

#include <string>

#include <pugixml.hpp>

#include "bench/framework/platform/BenchmarkRatioReporter.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"

namespace
{
// Only the writers' output buffers use this, each reserving twice as much (2,097,152 bytes). The
// document's real size follows from the preset count in BuildSettings, so changing this constant
// does not resize it.
constexpr int32_t kTargetSize = 1 << 20;

// Presets with parameter attributes, bands and a note each, like a preset bank.
void BuildSettings(YXMLItem& root)
{
    root.SetName("settings");
    root.SetAttribute("version", "8.10");
    uint32_t state = 12345;
    // A linear congruential generator with a fixed seed, so each run builds the same document. The
    // unsigned multiplication wraps by definition, and bits 16 to 30 give values from 0 to 32767.
    // Each call advances the state, so adding, removing or reordering calls changes all later
    // values.
    const auto next = [&state]
    {
        state = state * 214013 + 2531011;
        return int64_t((state >> 16) & 0x7FFF);
    };
    for (int preset = 0; preset < 2450; ++preset)
    {
        YXMLItem* item = root.AddSubItem("preset");
        // The ampersand here, like the angle brackets in the note below, has to be escaped on
        // writing and decoded on parsing, so both paths are part of the measured work.
        item->SetAttribute("name", YString::Printf("Preset %d & variation", preset));
        SetAttributeInteger(*item, "id", preset);
        SetAttributeDouble(*item, "width", double(next()) / 32767.0);
        // Ranges from -16.0 to 16.767, so negative and fractional numbers both occur; a draw of
        // 20000 gives 4.0.
        SetAttributeDouble(*item, "gain", double(next()) / 1000.0 - 16.0);
        item->SetAttribute("mode", next() % 2 ? "spectral" : "comb");
        for (int band = 0; band < 4; ++band)
        {
            YXMLItem* bandItem = item->AddSubItem("band");
            SetAttributeInteger(*bandItem, "frequency", 20 + next() % 20000);
            SetAttributeDouble(*bandItem, "q", double(next()) / 4096.0);
        }
        item->AddSubItem("note")->SetText("A wide setting for stereo pads <soft> with a gentle low end and "
                                          "airy top that keeps mono compatibility");
    }
}

const std::string& SettingsText()
{
    // Built on the first call and then shared, so both parsers and both writers start from the
    // same bytes.
    static const std::string text = []
    {
        YXMLItem root;
        BuildSettings(root);
        YMemoryStream stream;
        root.Save(stream, false, "utf-8");
        std::string bytes(size_t(stream.GetSize()), '\0');
        // Saving leaves the position after the written text, so the stream has to go back to its
        // start before the bytes are read out.
        stream.Seek(0, YStream::kSeekFromStart);
        stream.Read(bytes.data(), int32_t(bytes.size()));
        return bytes;
    }();
    return text;
}

void BM_YXMLParse(benchmark::State& state)
{
    const std::string& text = SettingsText();
    for (auto _ : state)
    {
        YMemoryStream stream;
        stream.SetData(const_cast<char*>(text.data()), int32_t(text.size())); // only read
        // A new tree for each iteration keeps presets from piling up across loads. Its destruction
        // falls inside the timed loop, as does that of pugixml's document below.
        YXMLItem root;
        root.Load(stream);
        benchmark::DoNotOptimize(root.SubItems().Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_YXMLParse)->Unit(benchmark::kMillisecond);

void BM_PugiXMLParse(benchmark::State& state)
{
    const std::string& text = SettingsText();
    for (auto _ : state)
    {
        pugi::xml_document document;
        // load_buffer parses a private copy, so the shared text stays intact for the next
        // iteration; the cost of that copy is part of the measured time.
        document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PugiXMLParse)->Unit(benchmark::kMillisecond);

void BM_YXMLWrite(benchmark::State& state)
{
    YXMLItem root;
    YMemoryStream source;
    source.SetData(const_cast<char*>(SettingsText().data()), int32_t(SettingsText().size()));
    // Loaded once, before the loop, so only the writing is timed.
    root.Load(source);
    YMemoryStream sink;
    sink.Reserve(2 * kTargetSize);
    for (auto _ : state)
    {
        sink.Seek(0, YStream::kSeekFromStart);
        // Dropping the previous output makes each iteration write one document from offset 0, into
        // the room reserved above.
        sink.SetSize(0);
        root.Save(sink, false, "utf-8");
        benchmark::DoNotOptimize(sink.GetSize());
    }
    // Counts the source text's bytes, not those written, so both writers' throughput has the same
    // base.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SettingsText().size()));
}
BENCHMARK(BM_YXMLWrite)->Unit(benchmark::kMillisecond);

// Collects pugixml's output in a string sized once.
class StringWriter : public pugi::xml_writer
{
public:
    std::string text;
    // pugixml hands over its output in several chunks, so each must be appended; assigning would
    // keep just the last.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_PugiXMLWrite(benchmark::State& state)
{
    pugi::xml_document document;
    // Default parsing drops the XML declaration; the extra flag keeps it as a node, so that saving
    // writes it back from the tree.
    document.load_buffer(SettingsText().data(), SettingsText().size(), pugi::parse_default | pugi::parse_declaration);
    StringWriter writer;
    writer.text.reserve(2 * kTargetSize);
    for (auto _ : state)
    {
        writer.text.clear();
        document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.text.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SettingsText().size()));
}
BENCHMARK(BM_PugiXMLWrite)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // This call also builds the document before any benchmark runs, which keeps its generation out
    // of the timings.
    std::printf("settings document: %zu bytes\n", SettingsText().size());
    // Each entry holds a label, our benchmark and the reference. The names are plain strings, so
    // renaming a benchmark function means changing them here too.
    BenchmarkRatioReporter reporter(
        {{"parse", "BM_YXMLParse", "BM_PugiXMLParse"}, {"write", "BM_YXMLWrite", "BM_PugiXMLWrite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
