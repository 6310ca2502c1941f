#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "fuzz/framework/platform/XMLParserFuzzing.h"
#include "presets/YCategorizer.h"
#include "presets/YPresetExchange.h"
#include "presets/YPresetFolderCommands.h"
#include "presets/YPresetImport.h"

inline constexpr size_t kPresetExchangeFuzzMaxBytes = size_t(1) << 20;

// A small store that imports and replies merge into.
inline void FuzzLoadSmallStore(YXMLItem& store)
{
    static const char kStore[] = "<s ExchangeIndex=\"2\"><preset name=\"A\" ExchangeIndex=\"1\"/><preset name=\"B\"/>"
                                 "<Directory Name=\"Drums\"><preset name=\"C\"/></Directory></s>";
    YMemoryStream stream;
    stream.Write(kStore, int32_t(sizeof(kStore) - 1));
    stream.Seek(0, YStream::kSeekFromStart);
    store.Load(stream);
}

// An exported preset file: whatever parses is merged with keywords in every
// mode, counted by the authors report and merged again with "Replace";
// only a missing name attribute may fail.
inline void FuzzPresetFile(const uint8_t* data, size_t size)
{
    YXMLItem document;
    if (!LoadFuzzXML(data, size, kPresetExchangeFuzzMaxBytes, document))
        return; // not XML: refused whole
    YPresetFolderCommands::MakeAuthorsReport(document);
    for (auto mode : {YPresetImport::MergeMode::Skip, YPresetImport::MergeMode::Replace, YPresetImport::MergeMode::Add})
    {
        YXMLItem store;
        FuzzLoadSmallStore(store);
        try
        {
            YPresetImport::ImportPresets(store, document, 3, mode, true);
        }
        catch (const YException& e)
        {
            RethrowUnlessExpected(
                e, {"Could not find required attribute (name).", "Could not find required attribute (Name)."});
        }
    }
    YXMLItem store, before;
    FuzzLoadSmallStore(store);
    FuzzLoadSmallStore(before);
    YPresetFolderCommands::PrependInformation(document, "Author: Fuzz\n");
    try
    {
        const int32_t count =
            YPresetFolderCommands::ImportDocument(store, document, YPresetFolderCommands::ImportChoice::Replace);
        FuzzCheck(count >= 0, "a replacement counted fewer than no presets");
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Could not find required attribute (Name)."});
        FuzzCheck(SameTrees(store, before), "a refused replacement changed the folder");
    }
}

// An exchange reply body: decoded, pruned and merged into a small store,
// which then yields an upload; a bad reply may only fail with an exception
// and leaves the store as it was.
inline void FuzzPresetExchangeReply(const uint8_t* data, size_t size)
{
    if (size > kPresetExchangeFuzzMaxBytes)
        return;
    const std::string text(reinterpret_cast<const char*>(data), size);
    YXMLItem reply;
    try
    {
        YPresetExchange::DecodeReply(YString::FromUTF8Text(text.c_str()), reply);
    }
    catch (const YException&)
    {
        return; // a reply that does not decode is an unreachable server
    }
    int32_t next = 0;
    try
    {
        next = YPresetExchange::PruneReply(reply, 2);
    }
    catch (const YException&)
    {
        return; // a damaged reply is refused before it is merged
    }
    FuzzCheck(next >= 1, "the next exchange index went below 1");
    YXMLItem store;
    FuzzLoadSmallStore(store);
    YPresetImport::ImportPresets(store, reply, next, YPresetImport::MergeMode::Skip, false);
    YXMLItem upload;
    FuzzCheck(YPresetExchange::BuildUpload(store, upload) >= 0, "a negative upload count");
}

// A categorized item file, read with and without a key.
inline void FuzzCategorizedItem(const uint8_t* data, size_t size)
{
    if (size > kPresetExchangeFuzzMaxBytes)
        return;
    for (const char* key : {"", "secret"})
    {
        YCategorizer categorizer;
        categorizer.key = key;
        YMemoryStream stream;
        stream.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
        YXMLItem settings;
        try
        {
            categorizer.ReadCategorizedItem(stream, settings);
        }
        catch (const YException&)
        {
            continue; // damaged files fail their load only
        }
        uint64_t masks[YCategoryState::kMaxCategories] = {};
        categorizer.LoadCategoryState(masks, settings);
        YCategoryItemInfo info;
        LoadCategoryItemInfo(info, settings);
    }
}
