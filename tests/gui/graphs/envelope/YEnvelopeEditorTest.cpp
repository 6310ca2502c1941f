/*
 * Tests how envelopes travel as presets: stored and loaded by the graph, drawn as a picture,
 * shared between editors and copied through the clipboard. It also covers the control and the
 * window around the graph. Loading writes into the envelope given to the graph or the editor, so
 * the tests keep that envelope and inspect its points afterwards. Targets mostly start as a ramp
 * of two points, which makes the three points of a loaded preset easy to recognise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/module/YPresetStore.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/graphs/envelope/YEnvelopeEditor.h"
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"
#include "gui/widgets/YButton.h"
#include "tests/gui/graphs/envelope/EnvelopeGraphTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
// Looks only at the buttons in the control's caption and compares whole identifiers. The tests use
// it to tell the embedded control's caption from the window's.
bool HasCaptionButton(const YControl& control, const char* identifier)
{
    for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
        if (control.GetCaptionButton(i)->GetIdentifier() == YString(identifier))
            return true;
    return false;
}

using EnvelopePresets = EnvelopeGraphTest;

TEST_F(EnvelopePresets, StoringAlwaysWritesTheRangesThenTheEnvelope)
{
    YXMLItem preset("preset");
    ASSERT_TRUE(graph_.StorePreset(preset));
    for (const char* name : {"minx", "maxx", "miny", "maxy"})
        EXPECT_TRUE(preset.HasAttribute(name)) << name;
    // The ranges are attributes of the item itself; the three sub-items are the envelope's points.
    EXPECT_EQ(preset.SubItems().Count(), 3);

    YEnvelope other = RampEnvelope(0.0, 1.0);
    YEnvelopeGraph target;
    target.SetData(other);
    EditorChangeCounter changes;
    target.GetNotifyEvent().AddHandler(&changes, &EditorChangeCounter::OnChange);
    ASSERT_TRUE(target.LoadPreset(preset));
    ASSERT_EQ(other.points.Count(), 3);
    EXPECT_DOUBLE_EQ(other.points[1].x, 0.5);
    // A load replaces all the points but must report a single change, not one for each point.
    EXPECT_EQ(changes.count, 1);
}

TEST_F(EnvelopePresets, APasteFromOtherRangesKeepsItsShape)
{
    // Copied from an envelope over X 0..2 and Y −1..1.
    YEnvelope wide;
    wide.MinX = 0.0;
    wide.MaxX = 2.0;
    wide.MinY = -1.0;
    wide.MaxY = 1.0;
    wide.AddPoint(0.0, -1.0, YEnvelopePointFlags::EndPoint);
    // In a target with ranges 0..1 this point becomes x = 1 / 2 = 0.5 and y = (0.5 + 1) / 2 =
    // 0.75. A target that stores its ranges keeps it at (1, 0.5).
    wide.AddPoint(1.0, 0.5, 0);
    wide.AddPoint(2.0, 1.0, YEnvelopePointFlags::EndPoint);
    YEnvelopeGraph source;
    source.SetData(wide);
    YXMLItem preset("preset");
    ASSERT_TRUE(source.StorePreset(preset));

    struct Case
    {
        bool storesRanges;
        double minX, maxX, minY, maxY;
        double x[3], y[3];
    };
    // An envelope with fixed ranges maps the points into them; one that
    // stores its ranges takes the pasted ones.
    for (const Case& c : {Case{false, 0.0, 1.0, 0.0, 1.0, {0.0, 0.5, 1.0}, {0.0, 0.75, 1.0}},
                          Case{true, 0.0, 2.0, -1.0, 1.0, {0.0, 1.0, 2.0}, {-1.0, 0.5, 1.0}}})
    {
        YEnvelope pasted = RampEnvelope(0.0, 1.0);
        // Set before the load, which decides by this flag whether to map the points or take over
        // the ranges.
        pasted.StoreRanges = c.storesRanges;
        YEnvelopeGraph target;
        target.SetData(pasted);
        ASSERT_TRUE(target.LoadPreset(preset));
        EXPECT_EQ(pasted.MinX, c.minX);
        EXPECT_EQ(pasted.MaxX, c.maxX);
        EXPECT_EQ(pasted.MinY, c.minY);
        EXPECT_EQ(pasted.MaxY, c.maxY);
        ASSERT_EQ(pasted.points.Count(), 3) << c.storesRanges;
        for (int32_t i = 0; i < 3; ++i)
        {
            EXPECT_DOUBLE_EQ(pasted.points[i].x, c.x[i]) << c.storesRanges << " point " << i;
            EXPECT_DOUBLE_EQ(pasted.points[i].y, c.y[i]) << c.storesRanges << " point " << i;
        }
    }
}

TEST_F(EnvelopePresets, APresetPictureIsAFramedTransparentSquareWithTheCurve)
{
    YXMLItem preset("preset");
    graph_.StorePreset(preset);
    YContent caption;
    ASSERT_TRUE(graph_.CreatePresetImage(preset, caption, *editor_));
    const YBitmap* picture = YContentData::Of(caption).GetOwnedBitmap().get();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetWidth(), 48);
    ASSERT_EQ(picture->GetHeight(), 48);
    const YColor blue = editor_->GetStyleColor(YStdColor::Blue);
    // The frame takes 32/256 of the style colour's opacity: an alpha of 255 gives (8160 + 32) >> 8
    // = 32. The second probe lies on the right edge.
    EXPECT_EQ(picture->GetPixel(0, 0).a, uint8_t((blue.a * 32 + 32) >> 8));
    EXPECT_EQ(picture->GetPixel(47, 20).a, uint8_t((blue.a * 32 + 32) >> 8));
    EXPECT_EQ(picture->GetPixel(3, 3).a, 0); // the rising curve starts at the bottom
    // The ramp passes through the middle of the square, so this pixel must be covered.
    EXPECT_NE(picture->GetPixel(24, 23).a, 0);
}

// The picture's pixels as one text, to compare pictures.
std::string EnvelopePicturePixels(YContent& row)
{
    // A row without a picture gives an empty text. Otherwise the pixels follow row by row, eight
    // characters each, so equal texts mean equal pictures of the same size.
    const YBitmap* picture = YContentData::Of(row).GetOwnedBitmap().get();
    std::string pixels;
    if (!picture)
        return pixels;
    for (int32_t y = 0; y < picture->GetHeight(); ++y)
        for (int32_t x = 0; x < picture->GetWidth(); ++x)
            pixels += ColorToHexText(picture->GetPixel(x, y)).ToStdString();
    return pixels;
}

TEST_F(EnvelopePresets, ARowIsThePictureAloneWhateverTheNameOrForm)
{
    YXMLItem nameless("preset");
    // Storing never asks for a name, prompt or not.
    ASSERT_TRUE(graph_.SavePreset(nameless, 0, editor_, false));
    EXPECT_FALSE(nameless.HasAttribute("name"));
    YXMLItem named("preset");
    named.Assign(nameless);
    named.SetAttribute("name", "Ramp");
    YXMLItem compressed("preset");
    compressed.Assign(named);
    // Compression leaves no sub-items, so the points can no longer be read directly. The picture
    // made from this form must still match the others.
    YPresetStore::CompressPreset(compressed);
    ASSERT_EQ(compressed.SubItems().Count(), 0);

    YContent reference;
    ASSERT_TRUE(graph_.GetPresetName(nameless, reference, editor_));
    const std::string pixels = EnvelopePicturePixels(reference);
    // Rules out an empty reference, which would make the comparisons below pass without any
    // picture.
    ASSERT_EQ(pixels.size(), size_t(48 * 48 * 8));
    // An opaque style colour gives the frame opacity 32.
    EXPECT_EQ(YContentData::Of(reference).GetOwnedBitmap()->GetPixel(0, 0).a, 32);
    for (YXMLItem* preset : {&nameless, &named, &compressed})
    {
        // Starting with a text shows that the row's old content is replaced and not added to.
        YContent row(YContent::FromText("old"));
        ASSERT_TRUE(graph_.GetPresetName(*preset, row, editor_));
        EXPECT_TRUE(row.GetText().IsEmpty());
        EXPECT_EQ(EnvelopePicturePixels(row), pixels);
    }
}

TEST_F(EnvelopePresets, APresetAddedInOneEditorIsOfferedByTheOthers)
{
    // The folders are set up before any editor exists, and the inner block ends the editors before
    // the folders are taken down.
    PresetFolders folders;
    folders.SetUp();
    {
        YEnvelopeEditorControl source(root_.get(), "Source", &envelope_, 0);
        YEnvelope other = RampEnvelope(0.0, 1.0);
        YEnvelopeEditorControl target(root_.get(), "Target", &other, 0);
        source.GetPresetManager().AddPresetFromCurrentSettings();
        EXPECT_TRUE(source.GetPresetManager().GetPresetsXmlUserPath().ToStdString().ends_with("/yenvelopepresets.xml"));
        // The target never saw the source. A third point with its y at 0.5 can only have come
        // through the shared presets, as its own envelope is a straight ramp of two points.
        ASSERT_TRUE(target.GetPresetManager().LoadRandomPreset(&target));
        ASSERT_EQ(other.points.Count(), 3);
        EXPECT_DOUBLE_EQ(other.points[1].y, 0.5);
    }
    folders.TearDown();
}

TEST_F(EnvelopePresets, CopyAndPasteGoThroughTheClipboardUnderThePresetManagersKind)
{
    // An in-process clipboard stands in for the system's, so the test neither reads nor changes
    // what the user has copied. It is taken out again at the end.
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    YEnvelopeEditorControl source(root_.get(), "Source", &envelope_, 0);
    YEnvelope other = RampEnvelope(0.0, 1.0);
    YEnvelopeEditorControl target(root_.get(), "Target", &other, 0);
    // Two different names are at work: the manager's own name and the kind under which the
    // clipboard holds the data.
    EXPECT_EQ(source.GetPresetManager().GetName(), YString("yenvelope"));
    EXPECT_EQ(YString(YEnvelopeGraphPresetManager::kClipboardKind), YString("YPresetManager"));
    EXPECT_TRUE(source.GetPresetManager().ClipboardCopy());
    EXPECT_TRUE(target.GetPresetManager().ClipboardPaste());
    ASSERT_EQ(other.points.Count(), 3);
    EXPECT_DOUBLE_EQ(other.points[1].y, 0.5);
    SetClipboardBackend(nullptr);
}

TEST_F(EnvelopePresets, TheControlShowsPercentAxesAndForwardsChanges)
{
    YEnvelope quarter = RampEnvelope(0.25, 1.0);
    auto& control = root_->Make<YEnvelopeEditorControl>("Envelope", &quarter, 120);
    const YAxisRendererPercents& axis = control.GetAxisX();
    ASSERT_GE(axis.GetLabelCount(), 2);
    EXPECT_EQ(axis.GetLabelText(0), YString("25%"));
    EXPECT_EQ(axis.GetLabelText(1), YString("45%"));
    // The axis covers 25% to 100%, a span of 75. The label 45% lies 20 above the start, so its
    // position is 20/75, about 0.267.
    EXPECT_DOUBLE_EQ(axis.GetLabelPosition(1), 20.0 / 75.0);
    EXPECT_TRUE(control.Flags().enabled);
    EXPECT_TRUE(HasCaptionButton(control, "PresetsButton"));
    EXPECT_FALSE(HasCaptionButton(control, "Copy"));
    EditorChangeCounter changes;
    control.GetChangeEvent().AddHandler(&changes, &EditorChangeCounter::OnChange);
    // The change is raised on the graph and counted on the control, so the control has to pass it
    // on.
    control.GetGraph().NotifyChanged();
    Deliver();
    EXPECT_EQ(changes.count, 1);

    // Without an envelope the control is disabled, but its graph still has one with default
    // ranges, so code that reads it meets no null.
    auto& empty = root_->Make<YEnvelopeEditorControl>("Empty", nullptr, 0);
    EXPECT_FALSE(empty.Flags().enabled);
    ASSERT_NE(empty.GetGraph().GetEnvelope(), nullptr);
    EXPECT_EQ(empty.GetGraph().GetEnvelope()->MaxX, 1.0);
}

TEST_F(EnvelopePresets, CancelRestoresPointsRangesAndDrawingModeAndNotifiesOnce)
{
    // The window is built on the untouched ramp, and that is the state cancel must return to. The
    // edits have to come after its construction.
    YEnvelope edited = RampEnvelope(0.0, 1.0);
    auto window = std::make_unique<YEnvelopeEditor>("EnvelopeEditor", "Envelope", edited);
    window->SetStyle(&style_);
    for (const char* button : {"PresetsButton", "PresetRandom", "Copy", "Paste"})
        EXPECT_TRUE(HasCaptionButton(*window, button)) << button;
    EditorChangeCounter changes;
    window->GetChangeEvent().AddHandler(&changes, &EditorChangeCounter::OnChange);
    // The envelope is edited directly and not through the graph, so none of these writes sends a
    // notification. The one counted below comes from cancel.
    edited.AddPoint(0.5, 0.25).y = 0.75;
    edited.points[1].y = 0.5;
    edited.MaxY = 2.0;
    edited.DrawingMode = true;
    window->GetButtonBar().cancel->GetPressEvent().CallHandlers(YOnClickParams{});
    Deliver();
    ASSERT_EQ(edited.points.Count(), 2);
    EXPECT_EQ(edited.points[1].y, 1.0);
    EXPECT_EQ(edited.MaxY, 1.0);
    EXPECT_FALSE(edited.DrawingMode);
    EXPECT_EQ(changes.count, 1);
    // The counter is declared after the window and would be destroyed before it. Ending the window
    // here keeps the handler's target alive for as long as the window exists.
    window.reset();
}
} // namespace
