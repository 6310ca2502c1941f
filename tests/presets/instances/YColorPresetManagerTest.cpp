// The colour presets: the colour a preset holds, the swatch of its row, the
// colour editor's caption buttons and the loads it passes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YColorEditor.h"
#include "presets/YPresetManagerCaptionButton.h"
#include "presets/instances/YColorPresetManager.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// Taken relative to the folder that folders_ sets up for the test.
constexpr const char* kColorStoreFolder = "home/.local/share/TarovineStudios";

// The widget style, drawn at one and a half times its size.
class ColorPresetScaledStyle final : public WidgetTestStyle
{
public:
    // Integer arithmetic, multiplied before dividing: a width of 48 becomes 72 and a height of 24
    // becomes 36.
    int32_t ScaleX(int32_t size) override { return size * 3 / 2; }
    int32_t ScaleY(int32_t size) override { return size * 3 / 2; }
};

// Counts the change events it receives, so a test can tell how many loads were reported.
class ColorPresetChanges : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

class ColorPresets : public WidgetWindowTest
{
protected:
    ColorPresets()
    {
        folders_.SetUp();
        // Has to come before an editor is made, since this factory supplies the preset manager
        // that Presets() expects.
        manager_.SetPresetServices(YPresetServices{.colorPresets = &MakeColorPresets});
    }
    ~ColorPresets() override
    {
        // The window tree goes first, so the editors and their preset managers are gone before
        // their folder is removed.
        root_.reset();
        folders_.TearDown();
    }

    YColorEditor& MakeEditor(const char* name)
    {
        return root_->Make<YColorEditor>(name, YColorLink::Value(YColor(1, 2, 3, 4)));
    }
    static YColorPresetManager& Presets(YColorEditor& editor)
    {
        // The cast is unchecked; it holds because the constructor registered MakeColorPresets as
        // the source of colour managers.
        return *static_cast<YColorPresetManager*>(editor.GetPresetManager());
    }
    void WriteColorStore(const std::string& presets)
    {
        ASSERT_EQ(system(("mkdir -p " + folders_.Path(kColorStoreFolder)).c_str()), 0);
        // The root element must match the file name, which is the manager's name "ycolor" followed
        // by "presets".
        folders_.WriteFile(std::string(kColorStoreFolder) + "/ycolorpresets.xml",
                           "<ycolorpresets>" + presets + "</ycolorpresets>");
    }
    static std::string Hex(YColor color) { return ColorToHexText(color).ToStdString(); }
    // The swatch the manager gives the preset's row.
    static const YBitmap* Swatch(YColorEditor& editor, YXMLItem& preset, YContent& row)
    {
        // The bitmap belongs to the row's content, so the returned pointer is good only while the
        // caller keeps row. The text must be empty because the swatch stands in for a name.
        EXPECT_TRUE(Presets(editor).NamePreset(preset, row, &editor));
        EXPECT_TRUE(row.GetText().IsEmpty());
        return YContentData::Of(row).GetOwnedBitmap().get();
    }

    PresetFolders folders_;
};

TEST_F(ColorPresets, APresetHoldsTheColourAsEightHexDigits)
{
    YColorEditor& editor = MakeEditor("Color");
    for (const YColor color : {YColor(255, 128, 0, 255), YColor(0, 0, 0, 0)})
    {
        editor.SetColor(YColorLink::Value(color), true);
        YXMLItem preset("preset");
        ASSERT_TRUE(Presets(editor).StorePreset(preset, 0, nullptr, false));
        // The colour is the whole preset: one attribute, and no name unless the store adds it.
        EXPECT_EQ(preset.Attributes().Count(), 1);
        EXPECT_EQ(preset.GetAttributeWithDefault("value", "").ToStdString(), Hex(color));
    }
    // Digits may be in either case, and six digits mean an opaque colour. A value with "#" isn't
    // read as a colour; like an absent one, it gives opaque black.
    const struct
    {
        const char* value; // null: absent
        YColor color;
    } cases[] = {
        {"FF8000FF", YColor(255, 128, 0, 255)}, {"ff8000ff", YColor(255, 128, 0, 255)},
        {"FF000080", YColor(255, 0, 0, 128)},   {"00FF00", YColor(0, 255, 0, 255)},
        {"#00FF00", YColor(0, 0, 0, 255)},      {nullptr, YColor(0, 0, 0, 255)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "absent");
        YXMLItem preset("preset");
        // Null leaves the attribute out altogether, which is a different case from an empty value.
        if (c.value)
            preset.SetAttribute("value", c.value);
        ASSERT_TRUE(Presets(editor).ApplyPreset(preset, nullptr));
        EXPECT_EQ(Hex(editor.GetColor()), Hex(c.color));
        // The hex field has to follow the load, as the user reads the colour there.
        EXPECT_EQ(editor.GetHexEdit().GetText().ToStdString(), Hex(c.color));
        // The swatch shows what applying gives, alpha included.
        YContent row;
        const YBitmap* swatch = Swatch(editor, preset, row);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(Hex(swatch->GetPixel(0, 0)), Hex(c.color));
        // The last pixel of a 48 by 24 swatch; with the one at 0, 0 it shows that the colour fills
        // the bitmap from corner to corner.
        EXPECT_EQ(Hex(swatch->GetPixel(47, 23)), Hex(c.color));
    }
}

TEST_F(ColorPresets, SwatchesAreScaledAndCompressedPresetsAreDecoded)
{
    YColorEditor& editor = MakeEditor("Color");
    YXMLItem plain("preset");
    plain.SetAttribute("name", "Orange");
    plain.SetAttribute("value", "FF8000FF");
    YXMLItem compressed("preset");
    // Compresses a copy, so the plain preset stays available for comparison and for the scaled
    // swatch below.
    compressed.Assign(plain);
    YPresetStore::CompressPreset(compressed);
    // With the plain attribute gone, a correct swatch can only come from decoding the compressed
    // form.
    ASSERT_FALSE(compressed.HasAttribute("value"));
    YXMLItem nameless("preset");
    nameless.SetAttribute("value", "FF8000FF");
    for (YXMLItem* preset : {&plain, &compressed, &nameless})
    {
        YContent row;
        const YBitmap* swatch = Swatch(editor, *preset, row);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->GetWidth(), 48);
        EXPECT_EQ(swatch->GetHeight(), 24);
        EXPECT_EQ(Hex(swatch->GetPixel(10, 10)), "FF8000FF");
    }
    ColorPresetScaledStyle scaled;
    root_->SetStyle(&scaled);
    YContent row;
    const YBitmap* swatch = Swatch(editor, plain, row);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetWidth(), 72);
    EXPECT_EQ(swatch->GetHeight(), 36);
    // Puts the fixture's style back before scaled goes out of scope, as the window tree was given
    // only its address.
    root_->SetStyle(&style_);
}

TEST_F(ColorPresets, TheEditorCarriesTheButtonsAndHearsOfEveryLoad)
{
    // One preset with a name and one without, to see what the button shows for each.
    WriteColorStore("<preset name=\"Red\" value=\"FF0000FF\"/><preset value=\"0000FF80\"/>");
    YColorEditor& editor = MakeEditor("Color");
    std::vector<std::string> buttons;
    for (int32_t i = 0; i < editor.GetCaptionButtonCount(); ++i)
        buttons.push_back(editor.GetCaptionButton(i)->GetIdentifier().ToStdString());
    // The whole list is compared, so the order counts too. Identifiers are case sensitive: "copy"
    // and "Copy" are two different buttons.
    const std::vector<std::string> expected{"copy",       "paste",        "Random", "PresetsButton", "PresetPrevious",
                                            "PresetNext", "PresetRandom", "Copy",   "Paste"};
    EXPECT_EQ(buttons, expected);
    YColorPresetManager& presets = Presets(editor);
    EXPECT_EQ(presets.GetName().ToStdString(), "ycolor");
    EXPECT_TRUE(presets.GetPresetsXmlUserPath().ToStdString().ends_with("/ycolorpresets.xml"));
    YPresetManagerCaptionButton& button = *presets.GetPresetsButton();
    EXPECT_EQ(button.GetContent().GetText().ToStdString(), "Presets");
    // Without automatic sizing the width is the fixed 160 and doesn't follow the preset name shown
    // in the caption.
    EXPECT_FALSE(button.flags & YCaptionButton::kAutomaticSize);
    EXPECT_EQ(button.size.width, 160);

    ColorPresetChanges changes;
    editor.GetChangeEvent().AddHandler(&changes, &ColorPresetChanges::OnChange);
    // No preset is current yet, so a step forward lands on the first one, Red.
    ASSERT_TRUE(presets.LoadAdjacentPreset(&editor, +1));
    EXPECT_EQ(Hex(editor.GetColor()), "FF0000FF");
    EXPECT_EQ(button.GetContent().GetText().ToStdString(), "Red");
    ASSERT_TRUE(presets.LoadAdjacentPreset(&editor, +1));
    EXPECT_EQ(Hex(editor.GetColor()), "0000FF80");
    // The second preset has no name, so the button returns to its general caption rather than
    // keeping "Red".
    EXPECT_EQ(button.GetContent().GetText().ToStdString(), "Presets");
    // Delivers the pending events before counting; the two loads must arrive as two changes, not
    // merged into one.
    Deliver();
    EXPECT_EQ(changes.count, 2);
}

TEST_F(ColorPresets, EveryEditorSharesTheStoreAndTheClipboard)
{
    // A clipboard inside the process keeps the test independent of the desktop's clipboard and its
    // contents.
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    YColorEditor& first = MakeEditor("First");
    YColorEditor& second = MakeEditor("Second");
    first.SetColor(YColorLink::Value(YColor(255, 128, 0, 255)), true);
    // This is the store's only preset, so the random load below can have just one result.
    Presets(first).AddPresetFromCurrentSettings();
    // A colour unlike the stored one, so that a load which did nothing would be noticed.
    second.SetColor(YColorLink::Value(YColor(9, 9, 9, 255)), true);
    ASSERT_TRUE(Presets(second).LoadRandomPreset(&second));
    EXPECT_EQ(Hex(second.GetColor()), "FF8000FF");

    first.SetColor(YColorLink::Value(YColor(1, 2, 3, 4)), true);
    ASSERT_TRUE(Presets(first).ClipboardCopy());
    YXMLItem copied;
    PasteXMLFromClipboard(ClipboardFormatName("YPresetManager"), copied);
    // The copied item is named after the manager, and its single attribute is the colour.
    EXPECT_EQ(copied.GetName().ToStdString(), "ycolor");
    EXPECT_EQ(copied.Attributes().Count(), 1);
    // Pasting through the second editor's manager sets that editor's colour at once, without
    // adding a preset first.
    ASSERT_TRUE(Presets(second).ClipboardPaste());
    EXPECT_EQ(Hex(second.GetColor()), "01020304");
}
} // namespace
