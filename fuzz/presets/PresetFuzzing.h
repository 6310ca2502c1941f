#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "fuzz/FuzzExpectations.h"
#include "fuzz/FuzzXML.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetWordList.h"

inline constexpr size_t kPresetFuzzMaxBytes = size_t(1) << 20;

// A store file: whatever parses is compressed, collected both ways, named by
// path keys that find their presets again, and every preset's data decoded
// (damaged data may only fail with an exception).
inline void FuzzPresetStore(const uint8_t* data, size_t size)
{
    YXMLItem root;
    if (!LoadFuzzXML(data, size, kPresetFuzzMaxBytes, root))
        return;
    try
    {
        YPresetStore::CompressPresets(root);
    }
    catch (const YException&)
    {
        return; // a document that does not write is refused whole
    }
    for (bool skip : {false, true})
    {
        YPresetElementList list;
        YPresetStore::CollectPresetElements(root, list, skip);
        for (int32_t i = 0; i < list.Count(); ++i)
        {
            const YString key = YPresetStore::GetPresetPathKey(*list[i], list);
            const int32_t found = YPresetStore::FindPresetByPathKey(root, list, key);
            FuzzCheck(found >= -1 && found < list.Count(), "a key found an index outside the list");
            if (!list[i]->HasAttribute(YPresetStore::kPresetName))
                FuzzCheck(found == i, "an unnamed preset's key did not find it");
            YXMLItem settings;
            try
            {
                YPresetStore::ReadPresetData(*list[i], settings);
                YPresetStore::CopySharedAttributes(*list[i], settings);
            }
            catch (const YException&)
            {
                // damaged preset data fails its load only
            }
        }
    }
}

// An owner that takes any settings item it is given.
struct FuzzPresetOwner
{
    int32_t loads = 0;
    bool GetPresetName(YXMLItem& preset, YContent&, YControl*) { return preset.HasAttribute("name"); }
    bool SavePreset(YXMLItem&, int32_t, YControl*, bool) { return true; }
    bool LoadPreset(YXMLItem& settings, YControl*)
    {
        ++loads;
        return settings.HasAttribute("value");
    }
};

// Clipboard preset data: a paste never throws, and reports true only when
// the owner took the settings.
inline void FuzzPresetClipboard(const uint8_t* data, size_t size)
{
    if (size > kPresetFuzzMaxBytes)
        return;
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    CopyToClipboard(ClipboardFormatName("YPresetManager"), YBuffer::Borrowing(data, int32_t(size)));
    FuzzPresetOwner owner;
    YPresetManagerT<FuzzPresetOwner> manager;
    manager.SetOwner(&owner, "Fuzz", nullptr);
    const bool pasted = manager.ClipboardPaste();
    FuzzCheck(!pasted || owner.loads == 1, "a paste reported settings the owner did not take");
    SetClipboardBackend(nullptr);
}

// A word list: any non-empty one gives words without "/" or line ends, the
// first bytes choosing the random state.
inline void FuzzPresetWordList(const uint8_t* data, size_t size)
{
    if (size < 8 || size > kPresetFuzzMaxBytes)
        return;
    uint64_t seed;
    std::memcpy(&seed, data, sizeof(seed));
    YMemoryStream stream;
    stream.SetData(const_cast<uint8_t*>(data + 8), int32_t(size - 8)); // only read
    YRandomState64 state(seed);
    try
    {
        for (int i = 0; i < 4; ++i)
        {
            const YString word = YPresetWordList::PickRandomWord(stream, state);
            FuzzCheck(word.FindChar(u'/') < 0 && word.FindChar(u'\n') < 0, "a word kept a suffix or a line end");
        }
    }
    catch (const YException& e)
    {
        // An empty list, or one of nothing but ignored bytes.
        RethrowUnlessExpected(e, {"Could not load a line from stream."});
    }
}
