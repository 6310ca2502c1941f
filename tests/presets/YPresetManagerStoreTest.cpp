// The store file: its name and root, compression on load written back once,
// the length-and-time stamp, damaged files, failed writes and names that
// would leave the data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "tests/presets/PresetTestSupport.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
class PresetStoreFile : public PresetFolderTest
{
};

TEST_F(PresetStoreFile, AStoreIsMadeByTheFirstSaveUnderTheManagersName)
{
    manager_.LoadPresetStore();
    EXPECT_FALSE(Present(kStoreFile));
    owner_.value = 5;
    manager_.CreatePresetWithName("First");
    const std::string saved = Store();
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << saved;
    EXPECT_NE(saved.find("\n<Widenerpresets>\n\t<preset "), std::string::npos) << saved;
    EXPECT_NE(saved.find("name=\"First\""), std::string::npos) << saved;
    EXPECT_TRUE(manager_.GetCurrentPresetKey().IsEmpty());
}

TEST_F(PresetStoreFile, PlainPresetsAreCompressedOnLoadAndTheFileRewrittenOnce)
{
    WriteThreePresets();
    manager_.LoadPresetStore();
    const std::string first = Store();
    EXPECT_NE(first.find("compressed=\"1\""), std::string::npos);
    EXPECT_EQ(first.find("value="), std::string::npos);

    NumberPresetManager second;
    NumberOwner other;
    second.SetOwner(&other, "WIDENER", nullptr);
    struct stat before;
    ASSERT_EQ(stat(Path(kStoreFile).c_str(), &before), 0);
    second.LoadPresetStore();
    struct stat after;
    ASSERT_EQ(stat(Path(kStoreFile).c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "nothing left to convert: not rewritten";
    EXPECT_EQ(Store(), first);
}

TEST_F(PresetStoreFile, AChangedFileIsReadAgainAndAnUnchangedStampIsNot)
{
    WriteThreePresets();
    manager_.LoadPresetStore();
    YPresetElementList list;
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "A,B,C");

    // Same file, length and time to the nanosecond: the store in memory stays.
    std::string same = Store();
    struct stat info;
    ASSERT_EQ(stat(Path(kStoreFile).c_str(), &info), 0);
    const size_t at = same.find("name=\"A\"");
    same[at + 6] = 'Z';
    WriteFile(kStoreFile, same);
    const timespec exact[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, Path(kStoreFile).c_str(), exact, 0), 0);
    manager_.LoadPresetStore();
    list.Clear();
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "A,B,C");

    // The same second is not the same time: another save within it is seen.
    const timespec sameSecond[2] = {{info.st_atim.tv_sec, 0}, {info.st_mtim.tv_sec, info.st_mtim.tv_nsec ^ 1}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path(kStoreFile).c_str(), sameSecond, 0), 0);
    manager_.LoadPresetStore();
    list.Clear();
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "Z,B,C");

    WriteStore("<x><preset name=\"Only\" value=\"1\"/></x>");
    manager_.LoadPresetStore();
    list.Clear();
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "Only");
    EXPECT_EQ(manager_.GetStoreRoot().GetName().ToStdString(), "x") << "a loaded store keeps its root name";
}

TEST_F(PresetStoreFile, ADamagedFileLeavesTheStoreInMemoryAndIsKeptAsideBeforeASave)
{
    WriteThreePresets();
    manager_.LoadPresetStore();
    const std::string damaged = "<Widenerpresets><preset name=\"New\" value=\"1\"></Widenerpre";
    WriteStore(damaged);
    manager_.LoadPresetStore();
    YPresetElementList list;
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "A,B,C");
    EXPECT_EQ(Store(), damaged) << "the load writes nothing back";
    EXPECT_EQ(ReadFile(kBadStoreFile), damaged);

    manager_.CreatePresetWithName("D");
    EXPECT_NE(Store().find("name=\"D\""), std::string::npos);
    EXPECT_EQ(ReadFile(kBadStoreFile), damaged);

    // Another damaged store is kept beside the first copy, not over it.
    const std::string otherDamaged = "<Widenerpresets><preset name=\"Other\"";
    WriteStore(otherDamaged);
    manager_.LoadPresetStore();
    manager_.CreatePresetWithName("E");
    EXPECT_EQ(ReadFile(kBadStoreFile), damaged);
    EXPECT_EQ(ReadFile(std::string(kBadStoreFile) + "2"), otherDamaged);
    // The same damaged bytes again make no third copy.
    WriteStore(otherDamaged);
    manager_.LoadPresetStore();
    manager_.CreatePresetWithName("F");
    EXPECT_FALSE(Present(std::string(kBadStoreFile) + "3"));

    // A damaged first store leaves an empty one.
    NumberPresetManager fresh;
    NumberOwner other;
    WriteStore(damaged);
    fresh.SetOwner(&other, "Widener", nullptr);
    fresh.LoadPresetStore();
    EXPECT_TRUE(fresh.GetStoreRoot().SubItems().IsEmpty());
}

// Another program wrote a name cut off inside a UTF-8 sequence: the broken
// sequence reads as U+FFFD and the rest of the store as written.
TEST_F(PresetStoreFile, ANameEndingInABrokenSequenceReadsWithAReplacementCharacter)
{
    WriteStore("<Widenerpresets><preset name=\"ab\xE2\x82\" value=\"1\"/><preset name=\"B\xC3\" value=\"2\"/>"
               "<preset name=\"C\" value=\"3\"/></Widenerpresets>");
    manager_.LoadPresetStore();
    YPresetElementList list;
    manager_.CollectPresets(list, true);
    EXPECT_EQ(Names(list), "ab\xEF\xBF\xBD,B\xEF\xBF\xBD,C");
    EXPECT_FALSE(Present(kBadStoreFile));
}

// A store file that would block or never end is refused at once: the store
// in memory stays and the next save writes a readable store; an over-large
// file is kept aside first, as a damaged one is.
TEST_F(PresetStoreFile, AStoreThatWouldHangTheHostIsRefusedAndTheStoreInMemoryStays)
{
    for (const HostileFile kind : kHostileFiles)
    {
        SCOPED_TRACE(HostileFileName(kind));
        WriteThreePresets();
        manager_.LoadPresetStore();
        ASSERT_TRUE(MakeHostileFile(Path(kStoreFile), kind, "<Widenerpresets>"));
        manager_.LoadPresetStore();
        YPresetElementList list;
        manager_.CollectPresets(list, true);
        EXPECT_EQ(Names(list), "A,B,C");
        manager_.CreatePresetWithName("D");
        const std::string saved = Store();
        EXPECT_NE(saved.find("name=\"A\""), std::string::npos);
        EXPECT_NE(saved.find("name=\"D\""), std::string::npos);
        EXPECT_EQ(Present(kBadStoreFile), kind == HostileFile::Sparse4GiB);
        unlink(Path(kBadStoreFile).c_str());
    }
}

TEST_F(PresetStoreFile, AWriteThatFailsHalfwayLeavesTheOldStoreIntact)
{
    WriteThreePresets();
    manager_.LoadPresetStore();
    const std::string old = Store();
    // An element without a name fails the writer after the elements before it.
    manager_.GetStoreRoot().AddSubItem("Directory")->AddSubItem("");
    EXPECT_THROW(manager_.SavePresetStore(), YException);
    EXPECT_EQ(Store(), old);
    std::string leftovers;
    for (const char* name : {".Widenerpresets.xml", "Widenerpresets.xml.tmp"})
        if (Present(std::string("home/.local/share/TarovineStudios/") + name))
            leftovers += name;
    EXPECT_EQ(leftovers, "");
}

// A store one node short of what the loader reads: a new preset would make
// it unreadable, so its save is refused, the file stays, and the store loads
// again next time.
TEST_F(PresetStoreFile, ASaveTheLoaderWouldRefuseIsRefusedAndChangesNothing)
{
    // The declaration and its two attributes, the root, the preset and its
    // two attributes: with these the empty elements fill the bound.
    constexpr int32_t kOtherNodes = 7;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Widenerpresets>";
    text.reserve(size_t(kMaxXMLNodes) * 4 + 128);
    for (int32_t i = 0; i < kMaxXMLNodes - kOtherNodes; ++i)
        text += "<x/>";
    text += "<preset name=\"A\" compressed=\"1\">x</preset></Widenerpresets>\n";
    WriteStore(text);
    manager_.LoadPresetStore();
    const int32_t count = kMaxXMLNodes - kOtherNodes + 1;
    ASSERT_EQ(manager_.GetStoreRoot().SubItems().Count(), count) << "the store at the bound loads";

    owner_.value = 7;
    const Thrown thrown = ThrownBy([&] { manager_.CreatePresetWithName("B"); });
    EXPECT_NE(thrown.message.find(kXMLNodesError), std::string::npos) << thrown.message;
    EXPECT_EQ(manager_.GetStoreRoot().SubItems().Count(), count) << "the refused preset does not stay";
    EXPECT_TRUE(Store() == text) << "the file is unchanged";

    NumberPresetManager next;
    NumberOwner other;
    next.SetOwner(&other, "Widener", nullptr);
    next.LoadPresetStore();
    EXPECT_EQ(next.GetStoreRoot().SubItems().Count(), count);
    EXPECT_FALSE(Present(kBadStoreFile));
}

TEST_F(PresetStoreFile, ANameThatIsNotOneFileNameComponentKeepsNoStore)
{
    for (const char* name : {"../Escape", "a/b", "a\\b"})
    {
        NumberPresetManager manager;
        NumberOwner owner;
        manager.SetOwner(&owner, name, nullptr);
        manager.LoadPresetStore();
        EXPECT_THROW(manager.CreatePresetWithName("X"), YException) << name;
    }
    EXPECT_FALSE(Present("home/.local/share/Escapepresets.xml"));
    EXPECT_FALSE(Present("home/.local/share/TarovineStudios/a"));
}
} // namespace
