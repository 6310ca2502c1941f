// Several writers on one store file: saves in turn and at once in two
// processes keep each other's presets, and what a killed save left behind
// goes at the next start.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "framework/platform/YFileReplacement.h"
#include "framework/platform/YFileStream.h"
#include "presets/YPresetNameSet.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
class PresetStoreWriters : public PresetFolderTest
{
protected:
    static constexpr const char* kDataFolder = "home/.local/share/TarovineStudios";

    // The names of the presets in the store file, as a fresh instance reads it.
    std::multiset<std::string> StoredNames()
    {
        NumberPresetManager reader;
        NumberOwner owner;
        reader.SetOwner(&owner, "Widener", nullptr);
        reader.LoadPresetStore();
        YPresetElementList list;
        reader.CollectPresets(list, false);
        std::multiset<std::string> names;
        for (YXMLItem* preset : list)
            names.insert(preset->GetAttributeWithDefault("name", "").ToStdString());
        return names;
    }

    int32_t StoredValue(const std::string& name)
    {
        NumberPresetManager reader;
        NumberOwner owner;
        reader.SetOwner(&owner, "Widener", nullptr);
        reader.LoadPresetStore();
        reader.SetCurrentPreset(YString::FromUTF8Text(name.c_str()), YString());
        YXMLItem* preset = reader.FindCurrentPreset();
        return preset && reader.ApplyPreset(*preset, nullptr) ? owner.value : -1;
    }

    // The hidden temporaries in the data folder.
    int CountTemporaries() const
    {
        DIR* folder = opendir(Path(kDataFolder).c_str());
        if (!folder)
            return 0;
        int count = 0;
        while (const dirent* entry = readdir(folder))
            count += std::string(entry->d_name).rfind(".ytmp-", 0) == 0;
        closedir(folder);
        return count;
    }
};

// B holds the store in memory (as an open preset window does) while A
// saves, among others within the same second and at the same length; B's
// save then merges A's changes instead of writing back its older copy.
TEST_F(PresetStoreWriters, AnInstanceSavingAnOlderCopyKeepsTheOthersChanges)
{
    WriteStore("<Widenerpresets><preset name=\"Shared\" value=\"1\"/><preset name=\"Old\" value=\"3\"/>"
               "</Widenerpresets>");
    NumberOwner ownerB;
    NumberPresetManager b;
    b.SetOwner(&ownerB, "Widener", nullptr);
    b.LoadPresetStore();
    ASSERT_TRUE(manager_.ApplyStepPreset(nullptr, 0));

    owner_.value = 2; // same length as before
    ASSERT_TRUE(manager_.ReplaceCurrentPreset(nullptr, false));
    manager_.CreatePresetWithName("From A");
    manager_.CreatePresetWithName("Same");

    YXMLItem& old = *b.GetStoreRoot().SubItems()[1];
    old.Clear();
    old.SetAttribute("name", "Old");
    old.SetAttribute("value", "4");
    YXMLItem& same = *b.GetStoreRoot().AddSubItem("preset");
    same.SetAttribute("name", "Same");
    same.SetAttribute("value", "5");
    b.SavePresetStore();

    EXPECT_EQ(StoredNames(), (std::multiset<std::string>{"Shared", "Old", "From A", "Same", "Same A"}))
        << "B's newcomer gives way to A's";
    EXPECT_EQ(StoredValue("Shared"), 2);
    EXPECT_EQ(StoredValue("Old"), 4);
    EXPECT_EQ(b.GetStoreRoot().SubItems()[1], &old) << "elements held in B stay valid";
}

// Two processes each create 200 presets at once: all 400 are kept.
TEST_F(PresetStoreWriters, TwoProcessesCreatingPresetsAtOnceKeepEveryOne)
{
    constexpr int kPresetsEach = 200;
    pid_t children[2];
    for (int child = 0; child < 2; ++child)
    {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0)
        {
            int status = 0;
            try
            {
                NumberPresetManager writer;
                NumberOwner owner;
                writer.SetOwner(&owner, "Widener", nullptr);
                for (int i = 0; i < kPresetsEach; ++i)
                    writer.CreatePresetWithName(
                        YString::FromUTF8Text(("P" + std::to_string(child) + "-" + std::to_string(i)).c_str()));
            }
            catch (...)
            {
                status = 1;
            }
            _exit(status);
        }
    }
    for (pid_t child : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::multiset<std::string> names = StoredNames();
    EXPECT_EQ(names.size(), size_t(2 * kPresetsEach));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// Two processes add a preset of one name at once, each holding the store
// read before either saved: the one that saves second renames its own, as an
// import or Add does, and its key follows, so that each one's next Save
// writes into its own preset.
TEST_F(PresetStoreWriters, TwoProcessesAddingOneNameAtOnceEndWithTwoNamesAndTheirOwnKeys)
{
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int child = 0; child < 2; ++child)
    {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0)
        {
            int status = 1;
            try
            {
                NumberPresetManager writer;
                NumberOwner owner;
                writer.SetOwner(&owner, "Widener", nullptr);
                writer.LoadPresetStore();
                char byte = 0;
                if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1)
                    _exit(2);
                // As the preset window adds one.
                owner.value = 10 + child;
                YXMLItem& preset = *writer.GetStoreRoot().AddSubItem("preset");
                preset.SetAttribute("name", "keep me");
                SetAttributeInteger(preset, "value", owner.value);
                YPresetNameSet::GiveUniqueName(preset);
                writer.MakeCurrent(preset);
                writer.SavePresetStore();
                owner.value += 100;
                if (writer.ReplaceCurrentPreset(nullptr, false))
                    status = 0;
            }
            catch (...)
            {
            }
            _exit(status);
        }
    }
    char bytes[2];
    ASSERT_EQ(read(ready[0], bytes, 1), 1);
    ASSERT_EQ(read(ready[0], bytes, 1), 1);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    for (pid_t child : children)
    {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int end : {ready[0], ready[1], go[0], go[1]})
        close(end);
    EXPECT_EQ(StoredNames(), (std::multiset<std::string>{"keep me", "keep me A"}));
    EXPECT_EQ((std::set<int32_t>{StoredValue("keep me"), StoredValue("keep me A")}), (std::set<int32_t>{110, 111}))
        << "each Save wrote into its own preset";
}

// A process killed while it wrote the store leaves its temporary; the next
// start removes it, but not one that a live writer holds, nor other files.
TEST_F(PresetStoreWriters, AKilledSavesTemporaryIsRemovedAtTheNextStart)
{
    WriteThreePresets();
    StoredNames(); // compressed and written once, so that the load below writes nothing
    const std::string store = Store();
    WriteFile(std::string(kDataFolder) + "/.ytmp-notours.txt", "someone else's");
    YFileReplacement live;
    ASSERT_GE(live.Create(Path(kStoreFile) + ".other", O_WRONLY), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        YFileStream file(YPath(kStoreFile), YFileStream::kWrite | YFileStream::kCreate);
        file.Write("<Widenerpresets><preset", 23);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(CountTemporaries(), 3);

    manager_.LoadPresetStore();
    EXPECT_EQ(CountTemporaries(), 2) << "the live temporary and a file of another pattern stay";
    EXPECT_EQ(Store(), store);
    YPresetElementList list;
    manager_.CollectPresets(list, false);
    EXPECT_EQ(Names(list), "A,B,C");
    live.Discard();
    EXPECT_EQ(CountTemporaries(), 1);
}
} // namespace
