// The arpeggiator's presets: clipboard copy and paste, and the randomizer's
// fresh matrices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/modulation/YArp.h"
#include "plugin/presets/YArpPresetManager.h"
#include "tests/framework/platform/FileTestSupport.h"

namespace
{
// The arpeggiator's whole settings (with "Enabled") as text.
std::string ArpSettingsText(YArp& arp)
{
    YXMLItem settings("Arp");
    arp.StoreArpSettings(YStoreContext{true, &settings}, true);
    std::string text;
    for (const YAttribute* attribute : settings.Attributes())
        text += attribute->name.ToStdString() + "=" + attribute->value.ToStdString() + ";";
    // Children add only their name and text, one level deep, so two texts can be equal although
    // attributes of the children differ.
    for (const YXMLItem* child : settings.SubItems())
        text += child->GetName().ToStdString() + "=" + child->GetText().ToStdString() + ";";
    return text;
}

class ArpPresets : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The folder must exist before a test writes a preset file into it.
        ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
    }

    // Declared before presets_, which is built with a reference to it and must be destroyed first.
    YArp arp_;
    YArpPresetManager presets_{arp_, nullptr};
};

TEST_F(ArpPresets, CopyThenPasteGivesBackTheSameSettingsAndNeverTheSwitch)
{
    // The copy stays within the process, so the test neither needs nor changes the desktop's
    // clipboard. Passing null at the end takes this backend away again.
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    arp_.RandomizeArpPattern();
    arp_.steps.SetIntValue(12);
    arp_.shuffle.SetFloatValue(0.5);
    arp_.monophonic = true;
    arp_.enabled.SetBoolValue(1);
    presets_.GetPresets().SetCurrentPreset("Folder~Fast", "Fast");
    const std::string before = ArpSettingsText(arp_);
    ASSERT_TRUE(presets_.GetPresets().ClipboardCopy());
    YXMLItem copied;
    PasteXMLFromClipboard(ClipboardFormatName("YPresetManager"), copied);
    EXPECT_EQ(copied.GetName().ToStdString(), "YArpeggiator");
    // The copy leaves out the switch, so a paste has nothing to set it from and the arpeggiator
    // stays on as it was.
    EXPECT_FALSE(copied.HasAttribute("Enabled"));
    EXPECT_EQ(copied.GetAttributeWithDefault("CurrentPresetID", "-").ToStdString(), "Folder~Fast");

    // Pattern, step count and the monophonic flag are all changed after the copy, so the texts can
    // only match again if the paste brings them back.
    YArp other;
    other.RandomizeArpPattern();
    arp_.noteMatrix = other.noteMatrix;
    arp_.steps.SetIntValue(3);
    arp_.monophonic = false;
    ASSERT_TRUE(presets_.GetPresets().ClipboardPaste());
    EXPECT_EQ(ArpSettingsText(arp_), before);
    EXPECT_TRUE(arp_.IsOn());
    SetClipboardBackend(nullptr);
}

// With fewer than two presets nothing is mixed, yet the matrices are new;
// a randomizer folder that forbids post-processing keeps the mixed pattern.
TEST_F(ArpPresets, RandomDrawsNewMatricesUnlessTheFolderForbidsIt)
{
    // The preset is written out by hand as XML: the attributes go into the opening tag and the
    // children become elements with text. Storing with false leaves out "Enabled".
    YArp stored;
    stored.RandomizeArpPattern();
    YXMLItem preset("preset");
    stored.StoreArpSettings(YStoreContext{true, &preset}, false);
    preset.SetAttribute("name", "P");
    std::string one = "<preset";
    for (const YAttribute* attribute : preset.Attributes())
        one += " " + attribute->name.ToStdString() + "=\"" + attribute->value.ToStdString() + "\"";
    one += ">";
    for (const YXMLItem* child : preset.SubItems())
    {
        const std::string name = child->GetName().ToStdString();
        one += "<" + name + ">" + child->GetText().ToStdString() + "</" + name + ">";
    }
    one += "</preset>";
    // The first store is empty. The second holds the same preset twice in a folder that forbids
    // post-processing: two are enough to be mixed, and mixing equals gives the stored pattern
    // again, so the expected matrices are known exactly.
    for (const std::string& store :
         {std::string(), "<Directory Name=\"Randomizer\"><Directory Name=\"Sub\" AllowPostProcessing=\"0\">" + one +
                             one + "</Directory></Directory>"})
    {
        WriteFile("home/.local/share/TarovineStudios/YArpeggiatorpresets.xml",
                  "<YArpeggiatorpresets>" + store + "</YArpeggiatorpresets>");
        // Cleared matrices make a fresh pattern visible, and they keep the first round's result
        // from being taken for the second's.
        arp_.noteMatrix.fill(0);
        arp_.velocityMatrix.fill(0);
        presets_.GetPresets().SetCurrentPreset("P", "P");
        presets_.GetPresets().RandomizeFromPresetTree();
        // The result of randomising is no longer preset P, so the current preset set just above is
        // cleared with either store.
        EXPECT_TRUE(arp_.currentPresetID.IsEmpty());
        if (store.empty())
        {
            // The value-initialised array is all zeros, the same as the cleared matrix.
            EXPECT_NE(arp_.noteMatrix, decltype(arp_.noteMatrix){}) << "a fresh pattern";
            EXPECT_NE(arp_.velocityMatrix, decltype(arp_.velocityMatrix){});
        }
        else
        {
            EXPECT_EQ(arp_.noteMatrix, stored.noteMatrix) << "the mixed pattern stays";
            EXPECT_EQ(arp_.velocityMatrix, stored.velocityMatrix);
        }
    }
}
} // namespace
