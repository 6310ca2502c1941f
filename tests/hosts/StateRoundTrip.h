#pragma once

// A host's state round trip over every parameter it sees, for either format:
// every value set at random, the state saved, every value set at random
// again, the state restored; each value must read back as the plug-in
// reported it before the save. And a saved state restored into a fresh
// instance is saved again as the same bytes. The format tests give the host
// side.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/hosts/ProgramChangeStore.h"

namespace state_round_trip
{
struct Parameter
{
    uint32_t id = 0;
    std::string title;
    bool discrete = false; // read back exactly, after the plug-in's own quantisation
};

// What a test host does with one instance; every call on the calling thread.
struct HostSide
{
    std::function<void(uint32_t, double)> set;
    std::function<double(uint32_t)> get;
    std::function<std::vector<uint8_t>()> save;
    std::function<bool(const std::vector<uint8_t>&)> restore;
    // The plug-in's text for a value of a parameter: two values of a
    // discrete parameter are the same setting when their texts agree. Unset:
    // the host reads discrete values as the plug-in quantised them.
    std::function<std::string(uint32_t, double)> text;
    // Lets the host's other activity run (an open editor's loop); unset:
    // nothing.
    std::function<void()> settle;
};

// The host's precision for a continuous value (VST 2 passes floats).
constexpr double kTolerance = 1e-6;

inline std::vector<double> RandomValues(size_t count, uint32_t seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    std::vector<double> values(count);
    for (double& value : values)
        value = draw(generator);
    return values;
}

// Every value set in a random order, so that no parameter that depends on
// another one is always set after it.
inline void SetAll(const HostSide& host, const std::vector<Parameter>& parameters, const std::vector<double>& values,
                   uint32_t seed)
{
    std::vector<size_t> order(parameters.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    for (size_t i : order)
        host.set(parameters[i].id, values[i]);
}

inline std::vector<double> ReadAll(const HostSide& host, const std::vector<Parameter>& parameters)
{
    std::vector<double> values;
    values.reserve(parameters.size());
    for (const Parameter& parameter : parameters)
        values.push_back(host.get(parameter.id));
    return values;
}

// A value as text whatever the process locale.
inline std::string Number(double value)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

inline bool SameValue(const HostSide& host, const Parameter& parameter, double expected, double got)
{
    if (!parameter.discrete)
        return std::fabs(expected - got) <= kTolerance;
    if (host.text)
        return host.text(parameter.id, expected) == host.text(parameter.id, got);
    return expected == got;
}

// The parameters whose value differs from the expected one, named, with both
// values; empty when all agree.
inline std::string Differences(const HostSide& host, const std::vector<Parameter>& parameters,
                               const std::vector<double>& expected, const std::vector<double>& got)
{
    std::string text;
    int32_t count = 0;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (SameValue(host, parameters[i], expected[i], got[i]))
            continue;
        if (++count <= 12)
            text += parameters[i].title + ": expected " + Number(expected[i]) + ", got " + Number(got[i]) + "\n";
    }
    if (count > 12)
        text += "... " + std::to_string(count - 12) + " more\n";
    if (count > 0)
        text = std::to_string(count) + " of " + std::to_string(parameters.size()) + " differ:\n" + text;
    return text;
}

// The round trip in one instance and into a fresh one (made by makeFresh);
// returns the saved state.
inline std::vector<uint8_t> RoundTrip(const HostSide& host, const std::vector<Parameter>& parameters, uint32_t seed,
                                      const std::function<HostSide()>& makeFresh = {})
{
    SetAll(host, parameters, RandomValues(parameters.size(), seed), seed);
    if (host.settle)
        host.settle();
    // What the plug-in reports for the values set: its quantisation, and the
    // values of parameters another one moved.
    const std::vector<double> expected = ReadAll(host, parameters);
    const std::vector<uint8_t> state = host.save();
    EXPECT_FALSE(state.empty());

    SetAll(host, parameters, RandomValues(parameters.size(), seed + 1000), seed + 1000);
    EXPECT_TRUE(host.restore(state));
    EXPECT_EQ(Differences(host, parameters, expected, ReadAll(host, parameters)), "") << "restored, seed " << seed;
    if (host.settle)
    {
        host.settle();
        EXPECT_EQ(Differences(host, parameters, expected, ReadAll(host, parameters)), "")
            << "restored and settled, seed " << seed;
    }

    if (makeFresh)
    {
        const HostSide fresh = makeFresh();
        EXPECT_TRUE(fresh.restore(state));
        EXPECT_EQ(Differences(fresh, parameters, expected, ReadAll(fresh, parameters)), "")
            << "fresh instance, seed " << seed;
    }
    return state;
}

// Where two state texts first differ, with some text around it in each;
// empty when they agree.
inline std::string FirstDifference(const std::string& a, const std::string& b)
{
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (at.first == a.end() && at.second == b.end())
        return {};
    const size_t offset = size_t(at.first - a.begin());
    const size_t from = offset > 160 ? offset - 160 : 0;
    return "at " + std::to_string(offset) + ":\n" + a.substr(from, 240) + "\nagainst\n" + b.substr(from, 240);
}

// Every stride-th parameter set at random, the state saved, restored into a
// fresh instance (made by makeFresh) and saved again: the values read back
// and the bytes are the same. settle, where set, runs after the values are
// set and after the restore.
inline void SavedAgainUnchanged(const HostSide& host, const std::vector<Parameter>& parameters, uint32_t seed,
                                size_t stride, const std::function<HostSide()>& makeFresh)
{
    const std::vector<double> values = RandomValues(parameters.size(), seed);
    for (size_t i = seed % stride; i < parameters.size(); i += stride)
        host.set(parameters[i].id, values[i]);
    if (host.settle)
        host.settle();
    const std::vector<double> expected = ReadAll(host, parameters);
    const std::vector<uint8_t> state = host.save();

    const HostSide fresh = makeFresh();
    ASSERT_TRUE(fresh.restore(state));
    if (fresh.settle)
        fresh.settle();
    EXPECT_EQ(Differences(fresh, parameters, expected, ReadAll(fresh, parameters)), "");
    const std::vector<uint8_t> again = fresh.save();
    EXPECT_EQ(FirstDifference(program_change_store::Inflate(state), program_change_store::Inflate(again)), "");
    EXPECT_TRUE(again == state) << "the bytes differ";
}

inline constexpr uint32_t kSeeds[] = {1, 3, 8, 15, 20};
// Every parameter, or every third as a session that changed some.
inline constexpr size_t kStrides[] = {1, 3};
} // namespace state_round_trip
