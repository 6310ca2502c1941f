// The style presets: storing and loading a style's colour settings, the
// stores per style, finding a scheme by number, the schemes' swatches and
// the style loader's colour schemes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "presets/instances/YBaseStylePresetManager.h"
#include "presets/instances/YStyleColorSchemes.h"
#include "tests/gui/styles/StyleTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// Relative to the test's own folder: Path() resolves it for the shell command, while WriteStore
// passes it to WriteFile as it stands.
constexpr const char* kStoreFolder = "home/.local/share/TarovineStudios";

class StylePresets : public StyleTest
{
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        style_ = MinimalStyle();
        presets_.SetStyle(style_.get());
        // WriteStore needs the folder to exist; with -p an existing one is no error.
        ASSERT_EQ(system(("mkdir -p " + Path(kStoreFolder)).c_str()), 0);
    }
    void TearDown() override
    {
        // Takes out the colour scheme hook, so that one installed by a test doesn't act in the
        // next.
        GetStyleExtensions().applyColorScheme = nullptr;
        StyleTest::TearDown();
    }
    // The store of a style, with the presets' XML.
    void WriteStore(const std::string& style, const std::string& presets)
    {
        // The file and its root element share one name: style "Three" gives
        // StyleSettings_Threepresets.xml with the root StyleSettings_Threepresets. The presets go
        // in unescaped, so callers pass well-formed XML.
        const std::string name = "StyleSettings_" + style + "presets";
        WriteFile(std::string(kStoreFolder) + "/" + name + ".xml", "<" + name + ">" + presets + "</" + name + ">");
    }
    static std::string Text(YXMLItem& item, const char* name)
    {
        // A missing attribute reads as "-", which keeps it apart from an empty one.
        return item.GetAttributeWithDefault(name, "-").ToStdString();
    }
    static std::string Hex(YColor color) { return ColorToHexText(color).ToStdString(); }

    // Declared before presets_, so the manager is destroyed first and the style it was given by
    // address outlives it.
    std::unique_ptr<YTexturedStyle> style_;
    YBaseStylePresetManager presets_;
};

TEST_F(StylePresets, APresetCarriesTheColourSettingsAndBothSwitches)
{
    // Colours are stored as RRGGBBAA: 255, 128, 0, 255 becomes FF8000FF, and an alpha of 0x80 ends
    // 01020380.
    style_->SetMainColor(0, YColor(255, 128, 0, 255));
    style_->SetMainColor(3, YColor(1, 2, 3, 0x80));
    // The two switches get opposite values, so mixing them up would show.
    style_->InvertColorsSetting() = 1;
    style_->EnableUpperCaseSetting() = 0;
    YXMLItem preset("preset");
    preset.SetAttribute("name", "Kept");
    ASSERT_TRUE(presets_.SavePreset(preset, 0, nullptr, false));
    EXPECT_EQ(Text(preset, "MainColor0"), "FF8000FF");
    EXPECT_EQ(Text(preset, "MainColor3"), "01020380");
    EXPECT_EQ(Text(preset, "InvertColors"), "1");
    EXPECT_EQ(Text(preset, "EnableUpperCase"), "0");
    // Saving adds to the item and leaves the name it already had.
    EXPECT_EQ(Text(preset, "name"), "Kept");

    // Loaded into a style with other settings, the same values come back,
    // as settings and in effect.
    style_->SetMainColor(0, YColor(0, 0, 0, 0));
    style_->SetMainColor(3, YColor(0, 0, 0, 0));
    style_->InvertColorsSetting() = 0;
    style_->EnableUpperCaseSetting() = 1;
    ASSERT_TRUE(presets_.LoadPreset(preset, nullptr));
    EXPECT_EQ(Hex(style_->GetMainColor(0)), "FF8000FF");
    // The effective colour is checked as well as the setting, since a load must reach what the
    // style draws with.
    EXPECT_EQ(Hex(style_->GetEffectiveMainColor(3)), "01020380");
    EXPECT_TRUE(style_->IsInvertColors());
    EXPECT_FALSE(style_->IsEnableUpperCase());
}

TEST_F(StylePresets, MissingAttributesLoadTheirDefaults)
{
    // A missing colour keeps the one the style has, here 11223344, while missing switches become 0
    // for inverting and 1 for upper case. Six digits get alpha FF. Switch numbers come out as
    // their low byte: 257 gives 1 and 256 gives 0.
    const struct
    {
        const char* attributes;
        const char* color2;
        int invert;
        int upperCase;
    } cases[] = {
        {"", "11223344", 0, 1},
        {"MainColor2=\"FF0000\" InvertColors=\"257\" EnableUpperCase=\"0\"", "FF0000FF", 1, 0},
        {"MainColor2=\"00FF0080\" InvertColors=\"0\" EnableUpperCase=\"256\"", "00FF0080", 0, 0},
    };
    for (const auto& c : cases)
    {
        style_->SetMainColor(2, YColor(0x11, 0x22, 0x33, 0x44));
        // Both switches start opposite to their defaults, so a load that skipped a missing
        // attribute would fail the first case.
        style_->InvertColorsSetting() = 1;
        style_->EnableUpperCaseSetting() = 0;
        YXMLItem preset;
        ParseInto(preset, std::string("<preset ") + c.attributes + "/>");
        ASSERT_TRUE(presets_.LoadPreset(preset, nullptr));
        EXPECT_EQ(Hex(style_->GetMainColor(2)), c.color2) << c.attributes;
        EXPECT_EQ(Hex(style_->GetEffectiveMainColor(2)), c.color2) << c.attributes;
        EXPECT_EQ(style_->InvertColorsSetting(), c.invert) << c.attributes;
        EXPECT_EQ(style_->EnableUpperCaseSetting(), c.upperCase) << c.attributes;
    }
}

TEST_F(StylePresets, EachStyleHasItsOwnStoreAndANameNeverLeavesTheFolder)
{
    EXPECT_EQ(presets_.GetName().ToStdString(), "StyleSettings");
    presets_.SelectStyle("Graphite");
    EXPECT_EQ(presets_.GetName().ToStdString(), "StyleSettings_Graphite");
    // Marks the Graphite store with a current preset; finding it again under GRAPHITE shows that
    // case doesn't separate stores.
    presets_.SetCurrentPreset("~0", "First");
    presets_.SelectStyle("GRAPHITE");
    EXPECT_EQ(presets_.GetCurrentPresetName().ToStdString(), "First") << "the same store";
    presets_.SelectStyle("Minimalistic");
    EXPECT_TRUE(presets_.GetCurrentPresetName().IsEmpty());
    presets_.SelectStyle("");
    EXPECT_EQ(presets_.GetName().ToStdString(), "StyleSettings_");
    // Names with a separator, and the names "." and "..", are refused because the style name
    // becomes part of a file name. The refusal comes before any change, so the store selected last
    // stays selected.
    for (const char* name : {"..", "../Graphite", "a/b", "a\\b", "."})
        EXPECT_THROW(presets_.SelectStyle(name), YException) << name;
    EXPECT_EQ(presets_.GetName().ToStdString(), "StyleSettings_");
}

TEST_F(StylePresets, SchemesAreCountedAmongTheRootsOwnPresets)
{
    // The only preset sits inside a folder, so the root has no scheme at all and even number 0
    // isn't found.
    WriteStore("Folders", "<Directory Name=\"F\"><preset name=\"Inner\" MainColor0=\"FF0000FF\"/></Directory>");
    // The folder takes no number: A is 0, B is 1 and C is 2, although Inner stands between A and
    // B.
    WriteStore("Three", "<preset name=\"A\"/><Directory Name=\"F\"><preset name=\"Inner\"/></Directory>"
                        "<preset name=\"B\"/><preset name=\"C\"/>");
    presets_.SelectStyle("Folders");
    presets_.LoadPresetStore();
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try
    {
        presets_.GetPreset(0);
        ADD_FAILURE() << "a preset in a folder is no scheme";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToStdString(), "Preset hasn't been found.");
    }
    std::vector<YContent> swatches;
    presets_.CollectPresetSwatches(swatches, 8);
    EXPECT_TRUE(swatches.empty());

    presets_.SelectStyle("Three");
    presets_.LoadPresetStore();
    EXPECT_EQ(Text(presets_.GetPreset(2), "name"), "C");
    // Three schemes make 2 the last valid number; 3 is just past the end and -1 just before the
    // start.
    EXPECT_THROW(presets_.GetPreset(3), YException);
    EXPECT_THROW(presets_.GetPreset(-1), YException);
}

TEST_F(StylePresets, ASwatchShowsTheFourColoursAsTheyAre)
{
    std::string presets;
    // This preset has no name, so the store keeps it in plain form. It covers a full colour, a six
    // digit one, a half transparent one and, with MainColor3 left out, a missing one.
    presets += "<preset MainColor0=\"000000FF\" MainColor1=\"FF0000\" MainColor2=\"FF000080\"/>";
    // Eleven more presets make twelve, so the limit of 8 passed below really cuts the list.
    for (int i = 0; i < 11; ++i)
        presets += "<preset name=\"P" + std::to_string(i) + "\" MainColor1=\"00FF00FF\"/>";
    WriteStore("Many", presets);
    presets_.SelectStyle("Many");
    presets_.LoadPresetStore();
    std::vector<YContent> swatches;
    presets_.CollectPresetSwatches(swatches, 8);
    ASSERT_EQ(swatches.size(), 8u);

    // The swatch is four cells side by side, each w wide after scaling: colour 0 begins at x = 0,
    // colour 1 at w, colour 2 at 2 * w, and colour 3 ends at 4 * w - 1.
    const int32_t w = style_->ScaleX(YBaseStylePresetManagerBase::kCellSize);
    const YBitmap* first = YContentData::Of(swatches[0]).GetOwnedBitmap().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 4 * w);
    EXPECT_EQ(first->GetHeight(), style_->ScaleY(YBaseStylePresetManagerBase::kCellSize));
    EXPECT_EQ(Hex(first->GetPixel(0, 0)), "000000FF");
    EXPECT_EQ(Hex(first->GetPixel(w, 0)), "FF0000FF") << "six digits are opaque";
    EXPECT_EQ(Hex(first->GetPixel(2 * w + 1, 3)), "FF000080") << "not blended";
    EXPECT_EQ(Hex(first->GetPixel(4 * w - 1, 0)), "000000FF") << "missing: opaque black";

    // The later presets are named, so the store keeps them compressed; they
    // show what their plain form shows.
    const YBitmap* compressed = YContentData::Of(swatches[1]).GetOwnedBitmap().get();
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(Hex(compressed->GetPixel(w, 0)), "00FF00FF");
}

TEST_F(StylePresets, TheStyleLoaderTakesAColourSchemeByNumber)
{
    // Connects the style loader to the preset stores; the scheme numbers below depend on it.
    YStyleColorSchemes::Install();
    WriteStore("Scheme", "<preset name=\"Dark\" MainColor0=\"101010FF\" InvertColors=\"1\"/>"
                         "<preset name=\"Light\" MainColor0=\"F0F0F0FF\" InvertColors=\"0\"/>");
    // Loads a style description that names the Scheme store and asks for default colours, then
    // initializes the style. The colours are checked only after both steps.
    auto loadScheme = [&](const char* scheme)
    {
        YXMLItem settings;
        settings.SetAttribute("Style", "Scheme");
        settings.SetAttribute("SetDefaultColors", "1");
        settings.SetAttribute("ColorScheme", scheme);
        settings.SetAttribute("MainColor0", "123456FF"); // ignored with the default colours
        // The qualified call runs the base class's loading, whatever the textured style may
        // override.
        style_->YBaseStyle::LoadSettings(settings);
        style_->Initialize(manager_);
    };
    loadScheme("1");
    // Schemes count from zero, so 1 is Light, the second preset in the store.
    EXPECT_EQ(Hex(style_->GetMainColor(0)), "F0F0F0FF");
    EXPECT_FALSE(style_->IsInvertColors());
    EXPECT_EQ(style_->GetColorScheme(), 1);
    loadScheme("0");
    EXPECT_EQ(Hex(style_->GetMainColor(0)), "101010FF");
    EXPECT_TRUE(style_->IsInvertColors());

    // A scheme beyond the store leaves the colours the description has.
    loadScheme("7");
    // 101010FF is left from scheme 0 loaded just before; neither another scheme nor the 123456FF
    // in the settings replaces it.
    EXPECT_EQ(Hex(style_->GetMainColor(0)), "101010FF");
}
} // namespace
