// Applying presets: previous, next and random presets, failed loads, the
// current preset, replacing it, shared attributes, clipboard copy and paste.
#include <gtest/gtest.h>

#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YMemoryStream.h"
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
// Runs a preset manager against store files written into the test's data folder and checks which
// preset becomes current, what the owner receives and what reaches the file. A test usually writes
// a store, steps to a preset or sets a key, changes the owner's number and then replaces, creates
// or pastes. The results are read back through the owner's value, the current key and name, or a
// second manager that loads the same file. The fixture is itself an event target, so its two
// counters show whether a load was announced. Key and value matter together: the key says which
// preset is current, the value which data was really loaded.
class PresetApplication : public PresetFolderTest, public YEventTarget
{
protected:
    // Loads step by step and gives the names that became current.
    std::string Steps(const std::vector<int32_t>& steps)
    {
        // The names are joined without a separator, so "CABAC" stands for five loads. A step that
        // fails is reported but does not end the loop, and the name that was current before is
        // then added again.
        std::string names;
        for (int32_t step : steps)
        {
            EXPECT_TRUE(manager_.LoadAdjacentPreset(nullptr, step));
            names += manager_.GetCurrentPresetName().ToStdString();
        }
        return names;
    }

public:
    void OnRandomLoaded(const YOnItemParams<YPresetManagerBase*>&) { ++randomLoaded_; }
    // Adds 1 only when the event carries this fixture's owner, so an expected count also proves
    // that the right owner was passed along.
    void OnSettingsLoaded(const YOnItemParams<NumberOwner*>& params) { settingsLoaded_ += params.item == &owner_; }

protected:
    int randomLoaded_ = 0;
    int settingsLoaded_ = 0;
};

TEST_F(PresetApplication, NextAndPreviousWrapAroundTheCollectedPresets)
{
    WriteThreePresets();
    // With no current preset the results fit a start index of -1 over three presets: -1 + 1 gives
    // 0, which is A, and -1 - 1 gives -2, which wraps to 1, which is B.
    EXPECT_EQ(Steps({+1}), "A");
    manager_.ClearCurrentPreset();
    EXPECT_EQ(Steps({-1}), "B") << "no current preset: the last but one";
    // Traced from B: three steps forward give C, A by wrapping, and B, then two steps back give A
    // and C by wrapping the other way. The value 3 and the key "C" below belong to that last step.
    EXPECT_EQ(Steps({+1, +1, +1, -1, -1}), "CABAC");
    EXPECT_EQ(owner_.value, 3);
    EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "C");

    // A key that names nothing any more counts as no current preset.
    manager_.SetCurrentPreset("Gone", "Gone");
    EXPECT_EQ(Steps({+1}), "A");
}

TEST_F(PresetApplication, PresetsSharingANameAreSteppedThroughAndReplacedOneByOne)
{
    // The two middle presets have names that differ only in case. Their values tell them apart,
    // which is why the steps below are followed by value and not by name.
    WriteStore("<Widenerpresets><preset name=\"A\" value=\"1\"/><preset name=\"Twin\" value=\"2\"/>"
               "<preset name=\"twin\" value=\"3\"/><preset name=\"B\" value=\"4\"/></Widenerpresets>");
    const auto values = [this](const std::vector<int32_t>& steps)
    {
        std::string seen;
        for (int32_t step : steps)
        {
            EXPECT_TRUE(manager_.LoadAdjacentPreset(nullptr, step));
            seen += (seen.empty() ? "" : " ") + std::to_string(owner_.value);
        }
        return seen;
    };
    // Stepping must remember the element it loaded. If each step looked the current preset up
    // again by a name compared without case, the second twin could lead back to the first and the
    // walk would never reach 4.
    EXPECT_EQ(values({+1, +1, +1, +1, +1}), "1 2 3 4 1");
    EXPECT_EQ(values({-1, -1, -1, -1}), "4 3 2 1");

    // Save rewrites the twin that is current, not the first of the name.
    EXPECT_EQ(values({+1, +1}), "2 3");
    owner_.value = 42;
    EXPECT_TRUE(manager_.ReplaceCurrentPreset(nullptr, false));
    // The second twin, third in the list, was current when 42 was saved. One step back still shows
    // 2 in the first twin, the next shows 42 and the last shows 4 in B.
    EXPECT_EQ(values({-1, +1, +1}), "2 42 4");

    // A key set from outside names the first preset of its name.
    manager_.SetCurrentPreset("Twin", "Twin");
    // The key matches the first twin exactly, so one step forward lands on the second twin, which
    // holds 42 since the save above.
    EXPECT_EQ(values({+1}), "42");
}

// The store file's presets, each as its element's compact text.
std::vector<std::string> StoredPresets(const std::string& path)
{
    // Reads the file into a tree of its own, so the result shows what was saved and not what a
    // manager holds in memory. The list has pointers into this tree, so the texts are made before
    // it goes out of scope.
    YXMLItem root;
    EXPECT_TRUE(root.LoadFromFile(YString::FromUTF8Text(path.c_str())));
    YPresetElementList list;
    // The last argument false keeps presets in randomizer folders in the list too.
    YPresetStore::CollectPresetElements(root, list, false);
    std::vector<std::string> texts;
    for (YXMLItem* preset : list)
    {
        YMemoryStream stream;
        preset->Save(stream, true, "utf-8");
        std::string text(size_t(stream.GetSize()), '\0');
        // Saving leaves the stream at its end, so it has to go back to the start before the text
        // can be read.
        stream.Seek(0, YStream::kSeekFromStart);
        stream.Read(text.data(), int32_t(text.size()));
        texts.push_back(text);
    }
    return texts;
}

// A host restores the current preset's key and name into a new instance,
// whose Save then overwrites the preset the key named and nothing else;
// a key that names none any more (an index key after the store changed, or
// a twin's name) overwrites none and saves a new preset.
TEST_F(PresetApplication, SaveAfterAReloadOverwritesOnlyThePresetItsKeyNamed)
{
    struct Case
    {
        std::vector<std::string> names;
        int32_t current;     // made current before the reload, or -1 for the key "~0"
        int32_t overwritten; // -1: a new preset of that name instead
        const char* addedName;
    };
    // The first four rows have names that are equal when case or accents are ignored, and the
    // exact match must win. In the fifth both names are identical, so the key names neither and
    // the save adds "Keep me A". In the last "~0" is an index key, but the preset at 0 has a name,
    // so a new preset is added under the default name "Prompted".
    const Case cases[] = {
        {{"Keep me", "keep me"}, 1, 1, ""},           {{"Keep me", "keep me"}, 0, 0, ""},
        {{"Caf\xC3\xA9", "Cafe"}, 1, 1, ""},          {{"Cafe", "Caf\xC3\xA9"}, 1, 1, ""},
        {{"Keep me", "Keep me"}, 1, -1, "Keep me A"}, {{"First", "Second"}, -1, -1, "Prompted"},
    };
    for (const Case& c : cases)
    {
        std::string store = "<Widenerpresets>";
        // The presets get the values 1 and 2, so the 42 saved later cannot be mistaken for old
        // data.
        for (size_t i = 0; i < c.names.size(); ++i)
            store += "<preset name=\"" + c.names[i] + "\" value=\"" + std::to_string(i + 1) + "\"/>";
        WriteStore(store + "</Widenerpresets>");
        YString key = "~0", name;
        {
            // The first manager lives in its own block, so nothing but the key and the name passes
            // on to the second one, as when a host restores a saved state.
            NumberPresetManager session;
            NumberOwner owner;
            session.SetOwner(&owner, "Widener", nullptr);
            session.LoadPresetStore(); // compresses the presets and writes them once
            if (c.current >= 0)
            {
                ASSERT_TRUE(session.ApplyStepPreset(nullptr, c.current));
                key = session.GetCurrentPresetKey();
                name = session.GetCurrentPresetName();
            }
        }
        // Taken after the first manager's load, because that load rewrites the presets in
        // compressed form. Taken earlier, the untouched presets would differ from the later
        // snapshot as well.
        const std::vector<std::string> before = StoredPresets(Path(kStoreFile));

        NumberPresetManager reloaded;
        NumberOwner owner;
        owner.value = 42;
        reloaded.SetOwner(&owner, "Widener", nullptr);
        reloaded.SetCurrentPreset(key, name);
        // No load is requested first, so the save itself has to work from the presets in the file
        // when it looks for the restored key.
        EXPECT_TRUE(reloaded.ReplaceCurrentPreset(nullptr, false));

        const std::vector<std::string> after = StoredPresets(Path(kStoreFile));
        const std::string label = c.names[0] + "/" + c.names[1] + " " + std::to_string(c.current);
        // Stops the test on a wrong count, since the lines below index into the second snapshot by
        // the expected size.
        ASSERT_EQ(after.size(), before.size() + (c.overwritten < 0 ? 1 : 0)) << label;
        for (size_t i = 0; i < before.size(); ++i)
        {
            if (int32_t(i) == c.overwritten)
                continue;
            EXPECT_EQ(after[i], before[i]) << label << " preset " << i;
        }
        // An added preset is expected behind the existing ones: with two presets before, it is
        // read at index 2.
        const int32_t saved = c.overwritten >= 0 ? c.overwritten : int32_t(before.size());
        YXMLItem root;
        ParseInto(root, after[size_t(saved)]);
        YXMLItem settings;
        // The saved element carries its settings as packed text, so the value has to be unpacked
        // before it can be compared.
        YPresetStore::ReadPresetData(root, settings);
        EXPECT_EQ(settings.GetAttributeWithDefault("value", "").ToStdString(), "42") << label;
        if (c.overwritten < 0)
        {
            EXPECT_EQ(root.GetAttributeWithDefault("name", "").ToStdString(), c.addedName) << label;
            EXPECT_EQ(reloaded.GetCurrentPresetName().ToStdString(), c.addedName) << "the new preset is current";
        }
    }
}

// The second unnamed creation finds "Prompted" taken and becomes "Prompted A". The typed
// "prompted" collides without regard to case, finds the A taken as well and becomes "prompted B",
// keeping its own spelling. "Other" is free and stays as it is.
TEST_F(PresetApplication, NewPresetsNeverTakeANameTheirFolderHas)
{
    manager_.AddPresetFromCurrentSettings();
    manager_.AddPresetFromCurrentSettings();
    manager_.CreatePresetWithName("prompted");
    manager_.CreatePresetWithName("Other");
    YPresetElementList list;
    manager_.CollectPresets(list, false);
    EXPECT_EQ(Names(list), "Prompted,Prompted A,prompted B,Other");
}

TEST_F(PresetApplication, AFailedLoadLeavesTheCurrentPresetAndFiresNothing)
{
    WriteThreePresets();
    EXPECT_EQ(Steps({+1}), "A");
    manager_.GetRandomPresetLoadedEvent().AddHandler(this, &PresetApplication::OnRandomLoaded);
    for (bool throwing : {false, true})
    {
        // One flag is set and the other cleared in each round, so a refusal and an exception are
        // tested separately. Both must come back as false from the two load calls, with no
        // exception reaching the caller.
        owner_.refuseLoad = !throwing;
        owner_.throwOnLoad = throwing;
        EXPECT_FALSE(manager_.LoadAdjacentPreset(nullptr, +1));
        EXPECT_FALSE(manager_.LoadRandomPreset(nullptr));
        EXPECT_EQ(manager_.GetCurrentPresetName().ToStdString(), "A");
    }
    EXPECT_EQ(randomLoaded_, 0);
}

TEST_F(PresetApplication, RandomPresetsComeFromOrdinaryFoldersOnly)
{
    manager_.GetRandomPresetLoadedEvent().AddHandler(this, &PresetApplication::OnRandomLoaded);
    EXPECT_FALSE(manager_.LoadRandomPreset(nullptr)) << "empty store";
    EXPECT_EQ(randomLoaded_, 0);
    // With the randomizer folder left out a single preset remains, so a random pick has a known
    // result: value 4 and the key "Pads~Only". Picking "R" instead would show as 9.
    WriteStore("<Widenerpresets><Directory Name=\"Randomizer\"><preset name=\"R\" value=\"9\"/></Directory>"
               "<Directory Name=\"Pads\"><preset name=\"Only\" value=\"4\"/></Directory></Widenerpresets>");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(manager_.LoadRandomPreset(nullptr));
    EXPECT_EQ(randomLoaded_, 5);
    EXPECT_EQ(owner_.value, 4);
    EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "Pads~Only");
}

TEST_F(PresetApplication, LoadsNotifyTheOwnerAndSharedAttributesReachOnlyCompressedPresets)
{
    manager_.GetSettingsLoadedEvent().AddHandler(this, &PresetApplication::OnSettingsLoaded);
    WriteStore("<Widenerpresets><Directory Name=\"F\" SharedAttribute0=\"f0\"><preset name=\"A\" value=\"1\"/>"
               "</Directory></Widenerpresets>");
    // The store is loaded from the file here, which compresses preset A, so the folder's shared
    // attribute is passed to the owner.
    EXPECT_TRUE(manager_.LoadAdjacentPreset(nullptr, +1));
    EXPECT_EQ(owner_.shared, "SharedAttribute0=f0;");
    EXPECT_EQ(settingsLoaded_, 1);

    YXMLItem plain;
    ParseInto(plain, "<preset name=\"P\" value=\"6\"/>");
    // This folder and its preset are added to the tree in memory and do not go through a load, so
    // the preset stays uncompressed. That is the difference under test: the folder has a shared
    // attribute, yet the owner must get none.
    manager_.GetStoreRoot().AddSubItem("Directory")->SetAttribute("SharedAttribute0", "x");
    YXMLItem& folder = *manager_.GetStoreRoot().SubItems()[1];
    folder.AddSubItem("preset")->Assign(plain);
    EXPECT_TRUE(manager_.ApplyPreset(*folder.SubItems()[0], nullptr));
    // An empty text also shows that "f0" from the load before does not linger.
    EXPECT_EQ(owner_.shared, "");
    EXPECT_EQ(settingsLoaded_, 2);
}

TEST_F(PresetApplication, ReplaceOverwritesTheCurrentPresetKeepingItsNameAndInfo)
{
    EXPECT_FALSE(manager_.ReplaceCurrentPreset(nullptr, false)) << "an empty store";
    WriteStore("<Widenerpresets><preset name=\"a\" value=\"1\"/><Directory Name=\"Randomizer\">"
               "<preset name=\"lead tone\" info=\"i\" value=\"2\"/></Directory></Widenerpresets>");
    // A store without presets gives false, while a store with presets but no current one throws.
    // The call has also read the file by then, which the access to the tree below relies on.
    ExpectYException([&] { manager_.ReplaceCurrentPreset(nullptr, false); }, "No preset is selected.", 0);
    // A mark set after compression sits on the element.
    manager_.GetStoreRoot().SubItems()[1]->SubItems()[0]->SetAttribute("Favourite", "1");
    manager_.SetCurrentPreset("Randomizer~lead tone", "lead tone");
    owner_.value = 42;
    EXPECT_TRUE(manager_.ReplaceCurrentPreset(nullptr, true));
    EXPECT_EQ(owner_.lastCount, 2);

    // A second manager reads the file again, so the checks cover what was written and not the tree
    // that was just edited.
    NumberPresetManager reader;
    NumberOwner other;
    reader.SetOwner(&other, "Widener", nullptr);
    reader.LoadPresetStore();
    YXMLItem& preset = *reader.GetStoreRoot().SubItems()[1]->SubItems()[0];
    // The saved name begins with a capital: "lead tone" has become "Lead tone", while the info
    // text is unchanged.
    EXPECT_EQ(preset.GetAttributeWithDefault("name", "").ToStdString(), "Lead tone");
    EXPECT_EQ(preset.GetAttributeWithDefault("info", "").ToStdString(), "i");
    EXPECT_FALSE(preset.HasAttribute("Favourite")) << "the mark went into the data";
    YXMLItem settings;
    YPresetStore::ReadPresetData(preset, settings);
    EXPECT_EQ(settings.GetAttributeWithDefault("value", "").ToStdString(), "42");
    EXPECT_EQ(settings.GetAttributeWithDefault("Favourite", "").ToStdString(), "1");
}

TEST_F(PresetApplication, ACreationTheOwnerRefusesLeavesNoElementAndSavesNothing)
{
    // Both ways of creating a preset pass through the owner's refusal here. Neither may leave a
    // half-made element in the tree or create the store file.
    owner_.refuseSave = true;
    manager_.CreatePresetWithName("X");
    manager_.AddPresetFromCurrentSettings();
    EXPECT_FALSE(Present(kStoreFile));
    EXPECT_TRUE(manager_.GetStoreRoot().SubItems().IsEmpty());
}

TEST_F(PresetApplication, ReplaceOverwritesThePresetAnUnnamedKeyWasMadeFor)
{
    // "~0" counts among the presets outside the randomizer folders; among
    // all presets index 0 is the randomizer's "R".
    WriteStore("<Widenerpresets><Directory Name=\"Randomizer\"><preset name=\"R\" value=\"9\"/></Directory>"
               "<Directory Name=\"Z\"><preset value=\"5\"/></Directory></Widenerpresets>");
    // The step skips the randomizer folder, so the unnamed preset in "Z" is at index 0 of the list
    // and its key is "~0".
    EXPECT_TRUE(manager_.LoadAdjacentPreset(nullptr, +1));
    EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "~0");
    owner_.value = 42;
    EXPECT_TRUE(manager_.ReplaceCurrentPreset(nullptr, false));
    struct Case
    {
        int32_t folder;
        const char* value;
    };
    // The first folder must still hold 9, and the second must hold the 42 just saved.
    for (const Case& c : {Case{0, "9"}, Case{1, "42"}})
    {
        YXMLItem settings;
        YPresetStore::ReadPresetData(*manager_.GetStoreRoot().SubItems()[c.folder]->SubItems()[0], settings);
        EXPECT_EQ(settings.GetAttributeWithDefault("value", "").ToStdString(), c.value) << c.folder;
    }
    EXPECT_EQ(manager_.GetPresetWindowIdentifier().ToStdString(), "Presets_Widener");
}

TEST_F(PresetApplication, KeysThatBeginWithTheSeparatorSaveAndStepFromThePresetTheyName)
{
    const auto value = [](YXMLItem& preset)
    {
        YXMLItem settings;
        YPresetStore::ReadPresetData(preset, settings);
        return settings.GetAttributeWithDefault("value", "").ToStdString();
    };
    // A top-level folder without a name: keys restored from a saved state
    // as earlier versions wrote them.
    WriteStore("<Widenerpresets><preset name=\"First\" value=\"1\"/><preset name=\"Second\" value=\"2\"/>"
               "<Directory Name=\"\"><preset name=\"Lead\" value=\"3\"/><preset name=\"After\" value=\"4\"/>"
               "</Directory></Widenerpresets>");
    // An empty folder name, the separator and "Lead" make up this key. It must not be taken for an
    // index, which could end at the first preset, so "First" is checked as well.
    manager_.SetCurrentPreset("~Lead", "Lead");
    owner_.value = 42;
    EXPECT_TRUE(manager_.ReplaceCurrentPreset(nullptr, false));
    YXMLItem& root = manager_.GetStoreRoot();
    EXPECT_EQ(value(*root.SubItems()[0]), "1") << "First is left alone";
    EXPECT_EQ(value(*root.SubItems()[2]->SubItems()[0]), "42") << "Lead is saved";
    manager_.SetCurrentPreset("~Lead", "Lead");
    EXPECT_EQ(Steps({+1}), "After");

    // A name that begins with the separator, made current here and restored.
    WriteStore("<Widenerpresets><preset name=\"~1\" value=\"1\"/><preset name=\"Second\" value=\"2\"/>"
               "<preset name=\"Third\" value=\"3\"/></Widenerpresets>");
    // The preset made current above is not in this new store and counts as none, so the first step
    // lands on "~1". The third reaches "Third" and the one after wraps back to "~1", which leaves
    // its key to be read below.
    EXPECT_EQ(Steps({+1, +1, +1}), "~1SecondThird");
    EXPECT_EQ(Steps({+1}), "~1");
    // The key written now and the one earlier versions wrote, each restored
    // into a manager that has not stepped through the store.
    const YString keys[] = {manager_.GetCurrentPresetKey(), YString("~1")};
    for (int32_t i = 0; i < 2; ++i)
    {
        NumberPresetManager restored;
        restored.SetOwner(&owner_, "Widener", nullptr);
        restored.SetCurrentPreset(keys[i], "~1");
        // The two rounds save 70 and 71, so the second cannot pass on what the first one left in
        // the file.
        owner_.value = 70 + i;
        EXPECT_TRUE(restored.ReplaceCurrentPreset(nullptr, false)) << i;
        YXMLItem& presets = restored.GetStoreRoot();
        EXPECT_EQ(value(*presets.SubItems()[0]), std::to_string(70 + i)) << i;
        // Read as an index, "~1" would point at "Second", so its value has to stay 2.
        EXPECT_EQ(value(*presets.SubItems()[1]), "2") << i;
    }
}

// Naming the same owner in other letters keeps the current key. A different name means another
// store, so both the key and the name are cleared.
TEST_F(PresetApplication, SetOwnerKeepsTheCurrentPresetForTheSameNameInAnyCase)
{
    manager_.SetCurrentPreset("A", "A");
    manager_.SetOwner(&owner_, "WIDENER", nullptr);
    EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "A");
    manager_.SetOwner(&owner_, "Other", nullptr);
    EXPECT_TRUE(manager_.GetCurrentPresetKey().IsEmpty());
    EXPECT_TRUE(manager_.GetCurrentPresetName().IsEmpty());
}

TEST_F(PresetApplication, CopyThenPasteRestoresTheSettingsAndKeepsTheCurrentPreset)
{
    // The in-process clipboard keeps the test off the system's own one. It is installed before the
    // copy and taken out at the end, so later tests do not share it.
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    manager_.GetSettingsLoadedEvent().AddHandler(this, &PresetApplication::OnSettingsLoaded);
    manager_.SetCurrentPreset("A", "A");
    owner_.value = 17;
    EXPECT_TRUE(manager_.ClipboardCopy());
    // Clearing the number after the copy means that 17 can come back only through the paste.
    owner_.value = 0;
    EXPECT_TRUE(manager_.ClipboardPaste());
    EXPECT_EQ(owner_.value, 17);
    EXPECT_EQ(settingsLoaded_, 1);
    EXPECT_EQ(manager_.GetCurrentPresetKey().ToStdString(), "A");

    CopyTextToClipboard("just text");
    EXPECT_FALSE(manager_.ClipboardPaste());
    // The buffer borrows the seven bytes of the literal without owning them. They are stored under
    // the manager's own format name, so the paste finds its format and fails on the content,
    // whereas the plain text before lacked the format.
    YBuffer bytes = YBuffer::Borrowing("not xml", 7);
    CopyToClipboard(ClipboardFormatName("YPresetManager"), bytes);
    EXPECT_FALSE(manager_.ClipboardPaste());
    EXPECT_EQ(owner_.value, 17);
    SetClipboardBackend(nullptr);
}
} // namespace
