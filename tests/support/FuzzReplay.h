#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestData.h"

// Replays the inputs kept for a fuzz target: every file in
// $YTEST_DATA_DIR/fuzz/<target>/ goes through the target's body, which must
// neither crash nor throw. Returns the number of inputs replayed.
using FuzzBody = void (*)(const uint8_t* data, size_t size);

inline std::vector<std::filesystem::path> FuzzInputsOf(const std::string& target)
{
    std::vector<std::filesystem::path> inputs;
    const std::filesystem::path folder = std::filesystem::path(TestDataFolder()) / "fuzz" / target;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

inline size_t ReplayFuzzInputs(const std::string& target, FuzzBody body)
{
    const std::vector<std::filesystem::path> inputs = FuzzInputsOf(target);
    for (const std::filesystem::path& path : inputs)
    {
        SCOPED_TRACE(path.string());
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NO_THROW(body(bytes.data(), bytes.size()));
    }
    return inputs.size();
}
