#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/xml/YPresetName.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetTree.h"
#include "tests/framework/platform/FileTestSupport.h"

// An owner whose settings are one number, "value"; it can refuse to save or
// to load, or throw while loading, and records the shared attributes it got.
struct NumberOwner
{
    int32_t value = 0;
    bool refuseSave = false;
    bool refuseLoad = false;
    bool throwOnLoad = false;
    int32_t loads = 0;
    int32_t lastCount = -1;
    std::string shared;

    bool GetPresetName(YXMLItem& preset, YContent& caption, YControl*) { return ReadPresetName(preset, caption); }
    bool SavePreset(YXMLItem& preset, int32_t presetCount, YControl*, bool noPrompt)
    {
        lastCount = presetCount;
        if (refuseSave)
            return false;
        if (!noPrompt)
            preset.SetAttribute("name", "Prompted");
        SetAttributeInteger(preset, "value", value);
        return true;
    }
    bool LoadPreset(YXMLItem& settings, YControl*)
    {
        if (throwOnLoad)
            YThrowUntranslated("Broken settings.");
        if (refuseLoad || !settings.HasAttribute("value"))
            return false;
        value = int32_t(YString::ToInteger(settings.GetAttribute()));
        shared.clear();
        for (const YAttribute* attribute : settings.Attributes())
            if (attribute->name.ToStdString().rfind("SharedAttribute", 0) == 0)
                shared += attribute->name.ToStdString() + "=" + attribute->value.ToStdString() + ";";
        ++loads;
        return true;
    }
};

using NumberPresetManager = YPresetManagerT<NumberOwner>;

// Parses a document into the item.
inline void ParseInto(YXMLItem& item, const std::string& text)
{
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::kSeekFromStart);
    ASSERT_TRUE(item.Load(stream));
}

// The folder node of that name at or below the node, or null.
inline YPresetTree* FindFolderByName(YPresetTree* node, const std::string& name)
{
    std::vector<YPresetTree*> pending{node};
    while (!pending.empty())
    {
        YPresetTree* folder = pending.back();
        pending.pop_back();
        if (folder && folder->name.ToStdString() == name)
            return folder;
        if (folder)
            for (YPresetTree* child : folder->children)
                pending.push_back(child);
    }
    return nullptr;
}

// The names ("name" or "Name") of the listed elements, joined by commas.
inline std::string Names(const YPresetElementList& list)
{
    std::string names;
    for (YXMLItem* item : list)
    {
        if (!names.empty())
            names += ",";
        names += item->GetAttributeWithDefault("name", "").ToStdString();
    }
    return names;
}

// A temporary home and data folders with a manager of presets of a
// NumberOwner; the store file lies directly in the user data folder.
class PresetFolderTest : public TempFolderTest
{
protected:
    static constexpr const char* kStoreFile = "home/.local/share/TarovineStudios/Widenerpresets.xml";
    static constexpr const char* kBadStoreFile = "home/.local/share/TarovineStudios/Widenerpresets.xml.bad";

    void SetUp() override
    {
        TempFolderTest::SetUp();
        manager_.SetOwner(&owner_, "Widener", nullptr);
    }
    void WriteStore(const std::string& content)
    {
        ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
        WriteFile(kStoreFile, content);
    }
    std::string Store() const { return ReadFile(kStoreFile); }
    // Three plain presets A (1), B (2) and C (3) in the root.
    void WriteThreePresets()
    {
        WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"B\" value=\"2\"/>"
                   "<preset name=\"C\" value=\"3\"/></Widenerpresets>");
    }

    NumberOwner owner_;
    NumberPresetManager manager_;
};

// The temporary folders of a test that is not itself a folder test.
class PresetFolders final : public PresetFolderTest
{
public:
    using PresetFolderTest::MakeFolder;
    using PresetFolderTest::manager_;
    using PresetFolderTest::owner_;
    using PresetFolderTest::Path;
    using PresetFolderTest::SetUp;
    using PresetFolderTest::Store;
    using PresetFolderTest::TearDown;
    using PresetFolderTest::WriteFile;
    using PresetFolderTest::WriteStore;
    using PresetFolderTest::WriteThreePresets;
    void TestBody() override {}
};
