#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "presets/instances/YStepSequencePreset.h"

inline constexpr size_t kStepSequenceFuzzMaxBytes = size_t(1) << 16;

// Every number of a read sequence lies in its range.
inline void CheckStepSequenceRanges(const YStepSequence& sequence)
{
    FuzzCheck(sequence.count >= YStepSequence::kMinSteps && sequence.count <= YStepSequence::kMaxSteps,
              "a step count out of range");
    FuzzCheck(sequence.quantization >= 1 && sequence.quantization <= YStepSequence::kMaxQuantization,
              "a quantisation out of range");
    for (float value : sequence.values)
        FuzzCheck(std::isfinite(value) && value >= -1.0f && value <= 1.0f, "a step value out of range");
    for (uint8_t shape : sequence.shapes)
        FuzzCheck(shape < YStepSequence::kShapeCount, "a step shape out of range");
}

inline bool SameStepSequences(const YStepSequence& a, const YStepSequence& b)
{
    return a.count == b.count && a.quantization == b.quantization && a.values == b.values && a.shapes == b.shapes;
}

// A step-sequence preset or clipboard text, read with and without shapes:
// a child without "value" is the one failure and changes nothing; what is
// read is in range, and what is written of it reads back the same.
inline void FuzzStepSequencePreset(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kStepSequenceFuzzMaxBytes, root))
        return;
    for (bool withShapes : {false, true})
    {
        YStepSequence sequence;
        try
        {
            YStepSequencePreset::Read(root, withShapes, sequence);
        }
        catch (const YException& e)
        {
            RethrowUnlessExpected(e, {"Could not find required attribute (value)."});
            FuzzCheck(SameStepSequences(sequence, YStepSequence()), "a failed read changed the sequence");
            continue;
        }
        CheckStepSequenceRanges(sequence);
        // Six decimals round the values once; after that a round trip is exact.
        YXMLItem first("YStepSequence");
        YStepSequencePreset::Write(sequence, withShapes, first);
        YStepSequence rounded;
        YStepSequencePreset::Read(first, withShapes, rounded);
        CheckStepSequenceRanges(rounded);
        YXMLItem second("YStepSequence");
        YStepSequencePreset::Write(rounded, withShapes, second);
        YStepSequence again;
        YStepSequencePreset::Read(second, withShapes, again);
        FuzzCheck(SameStepSequences(rounded, again), "a written sequence read back differently");
    }
}
