#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/dsp/YEnvelope.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"

// A loaded envelope lies inside its ranges with X never decreasing.
inline void CheckEnvelope(const YEnvelope& envelope)
{
    for (int32_t i = 0; i < envelope.points.Count(); ++i)
    {
        const YEnvelopePoint& point = envelope.points[i];
        FuzzCheck(point.x >= envelope.MinX && point.x <= envelope.MaxX, "point outside the X range");
        FuzzCheck(point.y >= envelope.MinY && point.y <= envelope.MaxY, "point outside the Y range");
        FuzzCheck(i == 0 || point.x >= envelope.points[i - 1].x, "points out of order");
    }
}

// Loads arbitrary XML as signal-generator settings (presets, host state,
// clipboard): loading never fails, the table stays finite, and what is
// written reads back to the same settings.
inline void FuzzSignalGeneratorSettings(const uint8_t* data, size_t size)
{
    // Envelopes keep their points in order with an exchange sort, which a
    // file of many reversed fixed points makes slow: stay within sizes a
    // preset has.
    if (size > (size_t(1) << 16))
        return;
    YXMLItem root;
    if (!LoadFuzzedXML(data, size, root))
        return;

    YEnvelope envelope;
    envelope.StoreRanges = true;
    envelope.Store(YStoreContext{false, &root});
    if (envelope.MinX <= envelope.MaxX && envelope.MinY <= envelope.MaxY)
        CheckEnvelope(envelope);

    auto generator = std::make_unique<YSignalGenerator>();
    generator->PrepareBuffers(); // so that the loaded settings render
    generator->LoadSettings(root);
    const float* table = generator->GetTable();
    for (int32_t k = 0; k < YSignalGenerator::kTableSize + 2; ++k)
        FuzzCheck(std::isfinite(table[k]), "table value not finite");
    CheckEnvelope(generator->CustomEnvelope);

    YXMLItem first("Generator");
    generator->SaveSettings(first);
    auto reloaded = std::make_unique<YSignalGenerator>();
    reloaded->LoadSettings(first);
    YXMLItem second("Generator");
    reloaded->SaveSettings(second);
    FuzzCheck(SameTrees(first, second), "written settings read back differently");
}
