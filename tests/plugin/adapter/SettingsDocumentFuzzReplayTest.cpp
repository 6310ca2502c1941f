// Settings documents that once broke loading, replayed through the fuzz body
// into plug-ins of the test's own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "fuzz/plugin/adapter/SettingsDocumentFuzzing.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/support/FuzzReplay.h"

namespace
{
using SettingsDocumentFuzzReplay = AdapterTest;

// Feeds each stored settings document to the fuzz body and expects no exception. Both plug-ins are
// made once and shared by all documents, so each document meets the state its predecessors left.
TEST_F(SettingsDocumentFuzzReplay, Documents)
{
    auto first = MakePlugin(SolvimbraAudioEffectPluginInterface);
    auto second = MakePlugin(SolvimbraAudioEffectPluginInterface);
    const auto inputs = FuzzInputsOf("settings_document_fuzzer");
    // Without this check an empty list would pass with nothing replayed.
    EXPECT_GT(inputs.size(), 0u);
    for (const auto& path : inputs)
    {
        SCOPED_TRACE(path.string());
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(FuzzSettingsDocumentInto(*first, *second, data.data(), data.size()));
    }
}
} // namespace
