// The colour button, the colour editor with its field, sliders, hex entry,
// swatches, clipboard and presets' hooks, and the colour select button's
// dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YColorButton.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YColorEditorField.h"
#include "gui/widgets/YColorSelectButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YTracker.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Exercises a colour swatch button, a full colour editor and a button that opens that editor as a
// dialog. The fixture puts an editor either inside the root window or in a window of its own, and
// counts its change notifications. A colour set by code, hex entry, field drag, clipboard or
// preset goes into the editor, and the tests compare what its channels, field and hex text then
// show. Setting a colour from code notifies nobody, while input by the user does, and Deliver has
// to run before notifications are checked. Colours are mostly compared as eight hex digits, red,
// green, blue and alpha.
std::string Hex(YColor color)
{
    return ColorToHexText(color).ToStdString();
}

// Records the swatch's frame and fill.
struct SwatchDrawer : YDrawer
{
    // Each call overwrites the last one, so only the final frame of a paint is kept. The drawing
    // operation is ignored.
    void Rectangle(YRect rect, YColor color, YColorOp) override
    {
        frame = rect;
        frameColor = color;
    }
    void FillRectangle(YRect rect, YColor color, YColorOp) override
    {
        fill = rect;
        fillColor = color;
    }
    YRect frame;
    YColor frameColor;
    YRect fill;
    YColor fillColor;
};

class ColorTest : public WidgetWindowTest
{
protected:
    ColorTest() { root_->SetSizeValue(YSize{900, 700}); }

    // Gives a control a fixed place. Automatic sizing is switched off first so that the size set
    // here is the one that counts.
    template <class Control>
    Control& Place(Control* control, YRect rect)
    {
        control->EditFlags().automaticSize = false;
        control->EditFlags().autoDetectMinimalSize = false;
        control->SetPosition(YPoint{rect.left, rect.top});
        // The right and bottom edges belong to the rectangle, hence the + 1: {0, 0, 39, 19} gives
        // 40 x 20.
        control->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
        return *control;
    }
    // Paints the button through the style into a fresh recorder. The returned reference is valid
    // only until the next call, which replaces the recorder.
    const SwatchDrawer& PaintButton(YColorButton& button)
    {
        recorder_ = std::make_unique<SwatchDrawer>();
        YDrawerUsingStyle<YDrawer> styled(button, style_, recorder_.get());
        button.Paint(styled);
        return *recorder_;
    }
    // Makes the editor the client control of the root window and counts its changes in notes_. The
    // editor belongs to root_, and editor_ only points to it.
    YColorEditor& AddEditor()
    {
        editor_ = &root_->Make<YColorEditor>("Colors", YColorLink::Own());
        root_->SetClientControl(editor_);
        notes_.Watch(editor_->GetChangeEvent());
        return *editor_;
    }
    // Reads the sliders' channels and not the field, so a test can compare the two separately.
    YColorHSV SliderHSV() const
    {
        return YColorHSV{uint8_t(editor_->GetChannel(YColorEditor::Hue).GetValue()),
                         uint8_t(editor_->GetChannel(YColorEditor::Saturation).GetValue()),
                         uint8_t(editor_->GetChannel(YColorEditor::Value).GetValue())};
    }
    // An editor in a window of its own, laid out by its layouts.
    YColorEditor& OpenEditorWindow()
    {
        // No parent is given, so window_ owns this editor and resetting it destroys the window.
        window_ = std::make_unique<YColorEditor>(nullptr, "Colors", YColorLink::Own());
        editor_ = window_.get();
        notes_.Watch(editor_->GetChangeEvent());
        // The size of 1 x 1 is only a starting value: the layouts enlarge the window, which leaves
        // the field 312 x 256.
        editor_->CreateWindow(root_.get(), "Colors", 0, YPoint{0, 0}, YSize{1, 1}, false);
        editor_->RealizeWindow();
        editor_->ShowWindow();
        system_->ProcessEvents();
        return *editor_;
    }
    void FieldMouse(YMessageKind kind, YPoint point)
    {
        // The mouse is injected in window coordinates, so the field's origin is added to the
        // point. Events are processed at once, which keeps presses and moves in order.
        const YPoint origin = editor_->GetField().GetWindowOrigin();
        system_->InjectMouse(*editor_, kind, YPoint{origin.x + point.x, origin.y + point.y});
        system_->ProcessEvents();
    }
    // A left press and a move on the field, at points of its own.
    void DragField(YPoint from, YPoint to)
    {
        FieldMouse(YMessageKind::LeftDown, from);
        FieldMouse(YMessageKind::MouseMove, to);
        FieldMouse(YMessageKind::LeftUp, to);
        // Runs last so that notifications from the whole drag have arrived before the caller
        // checks anything.
        Deliver();
    }

    // Does not own the editor, which lives in root_ or window_. It has to be cleared or replaced
    // when that editor goes.
    YColorEditor* editor_ = nullptr;
    // Members of this class are destroyed before those of its base, so the window goes while root_
    // still exists.
    std::unique_ptr<YColorEditor> window_;
    NotifyCounter notes_;
    std::unique_ptr<SwatchDrawer> recorder_;
};

// ---- The colour button ------------------------------------------------------------

TEST_F(ColorTest, AButtonFramesItsColourAndShowsItOpaque)
{
    YColor outside(10, 20, 30, 0);
    auto& plain = Place(&root_->Make<YColorButton>("Plain", YColorLink::Own()), YRect{0, 0, 39, 19});
    auto& bound = Place(&root_->Make<YColorButton>("Bound", YColorLink::To(outside)), YRect{50, 0, 89, 19});
    Show();
    const SwatchDrawer& white = PaintButton(plain);
    // The button is 40 x 20 and the frame sits 4 pixels inside it: 39 - 4 = 35 and 19 - 4 = 15.
    // The fill starts one pixel further in.
    EXPECT_EQ(white.frame, (YRect{4, 4, 35, 15}));
    EXPECT_EQ(white.fill, (YRect{5, 5, 34, 14}));
    EXPECT_EQ(white.fillColor, YColor(255, 255, 255, 255));
    EXPECT_EQ(white.frameColor, YColor(0, 0, 0, 255));
    // Alpha 0 still shows opaque: the swatch takes the frame's alpha.
    EXPECT_EQ(PaintButton(bound).fillColor, YColor(10, 20, 30, 255));
    // The button is linked to this variable, so the next paint shows the new colour without a call
    // to SetColor.
    outside = YColor(1, 2, 3, 4);
    EXPECT_EQ(PaintButton(bound).fillColor, YColor(1, 2, 3, 255));

    int32_t width = 0;
    int32_t height = 0;
    plain.GetMinimalSize(width, height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
}

TEST_F(ColorTest, SettingTheSameColourAgainDoesNotRepaint)
{
    auto& button =
        Place(&root_->Make<YColorButton>("Button", YColorLink::Value(YColor(1, 2, 3, 4))), YRect{0, 0, 39, 19});
    Show();
    // Painting first clears the dirty flag, so what is checked below comes from SetColor alone.
    Repaint();
    button.SetColor(YColorLink::Value(YColor(1, 2, 3, 4)));
    EXPECT_FALSE(root_->Invalidation().windowDirty);
    // Only the alpha differs, 4 against 5, and that is enough to count as a new colour.
    button.SetColor(YColorLink::Value(YColor(1, 2, 3, 5)));
    EXPECT_TRUE(root_->Invalidation().windowDirty);
    EXPECT_EQ(button.GetColor(), YColor(1, 2, 3, 5));
}

TEST_F(ColorTest, ColourTextsFromDescriptionsAndStates)
{
    // Six digits get alpha 255, and with eight the last pair is the alpha. Shorter text is read as
    // a number: "abc" is 000ABC, so red 0, green 0A and blue BC. A leading # or an empty text
    // gives opaque black.
    struct Case
    {
        const char* text;
        YColor color;
    } cases[] = {
        {"00FF00", YColor(0, 255, 0, 255)},
        {"FF000080", YColor(255, 0, 0, 0x80)},
        {"12345678", YColor(0x12, 0x34, 0x56, 0x78)},
        {"abc", YColor(0, 0x0A, 0xBC, 255)},
        {"#FF0000", YColor(0, 0, 0, 255)},
        {"", YColor(0, 0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        YColorButton button(nullptr, "Button", YColorLink::Own());
        YXMLItem element("colorselectbutton");
        element.SetAttribute("color", c.text);
        button.LoadFromXML(element);
        EXPECT_EQ(button.GetColor(), c.color) << c.text;

        // Saving writes the full eight digits whatever the length of the description, so "abc" is
        // stored as 000ABCFF and loads back to the same colour.
        YXMLItem state("Button");
        EXPECT_TRUE(button.SaveState(state));
        EXPECT_EQ(state.GetAttributeWithDefault("color", "").ToStdString(), Hex(c.color));
        YColorButton restored(nullptr, "Restored", YColorLink::Own());
        restored.LoadState(state);
        EXPECT_EQ(restored.GetColor(), c.color) << c.text;
    }
}

// ---- The colour editor ------------------------------------------------------------------

TEST_F(ColorTest, TheEditorIsBuiltWithItsSwatchesSlidersAndCaptionButtons)
{
    YColorEditor& editor = AddEditor();
    // Construction sets the colour to white but does not pass it on: the hex entry stays empty and
    // the field stands at its own start of 0, 128, 128.
    EXPECT_EQ(editor.GetColor(), YColor(255, 255, 255, 255));
    EXPECT_TRUE(editor.GetHexEdit().GetText().IsEmpty());
    EXPECT_EQ(editor.GetField().GetMode(), YColorEditorField::ValueStrip);
    EXPECT_EQ(editor.GetField().GetHSV(), (YColorHSV{0, 128, 128}));
    ASSERT_EQ(editor.GetCaptionButtonCount(), 2);
    EXPECT_EQ(editor.GetCaptionButton(0)->GetIdentifier(), "copy");
    EXPECT_EQ(editor.GetCaptionButton(1)->GetIdentifier(), "paste");
    EXPECT_FALSE(editor.Flags().saveSubControlState);
    EXPECT_FALSE(editor.Flags().tabStop);
    EXPECT_EQ(editor.GetChannel(YColorEditor::Red).GetDefault(), 128);

    std::vector<std::string> swatches;
    // Swatches are collected in child order and other controls are skipped, so the indexes below
    // depend on the order in which the editor creates them.
    for (int32_t i = 0; i < editor.GetChildCount(); ++i)
        if (auto* swatch = dynamic_cast<YColorButton*>(editor.GetChild(i)))
            swatches.push_back(Hex(swatch->GetColor()));
    // Nine greys come first, then 80 colours. Grey 1 is 255 / 8 rounded down, 31, and grey 8 is
    // 255. Hue 0 opens the colours at index 9 and returns at index 19, one row of ten later.
    ASSERT_EQ(swatches.size(), 9u + 80u);
    EXPECT_EQ(swatches[1], "1F1F1FFF"); // 31
    EXPECT_EQ(swatches[8], "FFFFFFFF");
    EXPECT_EQ(swatches[9], "FF0000FF");  // hue 0, full saturation and value
    EXPECT_EQ(swatches[19], "FF8080FF"); // the half-saturated row after the spacer
    EXPECT_NE(dynamic_cast<YTracker*>(&editor.GetSlider(YColorEditor::Red)), nullptr);
    EXPECT_EQ(editor.GetSlider(YColorEditor::Saturation).GetIdentifier(), "Saturation");
}

TEST_F(ColorTest, UndefinedHueAndSaturationKeepTheirSlidersAndField)
{
    // The steps build on each other, so their order matters. Green has hue 120 of 360 degrees,
    // which is 85 of 255. Grey has no hue and keeps that 85, and the last black keeps the
    // saturation 0 left by the grey.
    struct Case
    {
        const char* color;
        YColorHSV sliders;
    } steps[] = {
        {"FF0000FF", {0, 255, 255}},  {"000000FF", {0, 255, 0}},  // black: only the value
        {"00FF00FF", {85, 255, 255}}, {"808080FF", {85, 0, 128}}, // grey: the hue stays
        {"000000FF", {85, 0, 0}},
    };
    YColorEditor& editor = AddEditor();
    for (const auto& step : steps)
    {
        editor.SetColor(YColorLink::Value(ColorFromHexText(step.color)), true);
        EXPECT_EQ(SliderHSV(), step.sliders) << step.color;
        EXPECT_EQ(editor.GetField().GetHSV(), step.sliders) << step.color;
        EXPECT_EQ(editor.GetHexEdit().GetText().ToStdString(), step.color);
        EXPECT_EQ(Hex(editor.GetColor()), step.color);
    }
    EXPECT_EQ(notes_.count, 0); // code notifies nobody
}

TEST_F(ColorTest, ReturnInTheHexEntrySetsTheColourAndNotifies)
{
    YColorEditor& editor = AddEditor();
    Show();
    // The key press goes to the focused control, so the entry takes the focus once the window is
    // shown.
    editor.GetHexEdit().SetFocus();
    struct Case
    {
        const char* typed;
        const char* color;
    } cases[] = {{"12345678", "12345678"}, {"abc", "000ABCFF"}, {"#FF0000", "000000FF"}, {"00ff00", "00FF00FF"}};
    int expected = 0;
    for (const Case& c : cases)
    {
        editor.GetHexEdit().SetText(c.typed);
        Press(YKeyCode::Return);
        Deliver();
        EXPECT_EQ(Hex(editor.GetColor()), c.color) << c.typed;
        EXPECT_EQ(editor.GetHexEdit().GetText().ToStdString(), c.color);
        // Each Return adds exactly one notification, even for text that is read as black.
        // Comparing inside the loop ties each one to its own entry.
        EXPECT_EQ(notes_.count, ++expected);
    }
}

TEST_F(ColorTest, DraggingOnTheFieldSetsItsChannelsAndKeepsTheAlpha)
{
    Show();
    YColorEditor& editor = OpenEditorWindow();
    // The points below are field pixels, so they hold only for this size: the square is 256 wide,
    // x = 260 falls in the gap and x = 270 in the strip.
    ASSERT_EQ(editor.GetField().GetSize(), (YSize{312, 256}));
    editor.SetColor(YColorLink::Value(YColor(255, 0, 0, 0x40)), true);
    // Each drag starts from the colour the one before it left. In the first, x = 20 is the hue and
    // 255 - 55 = 200 the saturation. The press decides which part is dragged, so the second stays
    // with the square when it leaves it, and the third ignores x.
    struct Case
    {
        YPoint from;
        YPoint to;
        YColorHSV hsv;
    } cases[] = {
        // Mode 2: x is the hue, y the saturation; the value stays.
        {{20, 55}, {20, 55}, {20, 200, 255}},
        // Dragged out above and right: 255 on both, the gap before the
        // strip counting as the square's edge.
        {{30, 30}, {260, -5}, {255, 255, 255}},
        // The strip: its channel only, 0 below the field.
        {{270, 100}, {270, 300}, {255, 255, 0}},
    };
    for (const Case& c : cases)
    {
        DragField(c.from, c.to);
        EXPECT_EQ(editor.GetField().GetHSV(), c.hsv);
        // The field knows no alpha slider, so its colour is taken and only the alpha is replaced.
        // After the last drag the value is 0 and the colour is black, yet the field still holds
        // hue and saturation 255.
        YColor expected = editor.GetField().GetColor();
        expected.a = 0x40; // the alpha slider's
        EXPECT_EQ(editor.GetColor(), expected);
        EXPECT_EQ(editor.GetChannel(YColorEditor::Value).GetValue(), c.hsv.v);
    }
    // Only a lower bound, because the press and the move of one drag may each notify.
    EXPECT_GE(notes_.count, 3);
    // A move without a press on the field changes nothing.
    const YColorHSV before = editor.GetField().GetHSV();
    FieldMouse(YMessageKind::MouseMove, YPoint{5, 5});
    EXPECT_EQ(editor.GetField().GetHSV(), before);
}

TEST_F(ColorTest, TheModeBoxesChooseTheStripsChannel)
{
    YColorEditor& editor = AddEditor();
    Show();
    editor.SetColor(YColorLink::Value(YColor(0, 0, 255, 255)), true);
    // The mode boxes are found by identifier among the children. Toggling one from code takes the
    // same path as a click, and its effect is read after Deliver.
    for (int32_t i = 0; i < editor.GetChildCount(); ++i)
        if (editor.GetChild(i)->GetIdentifier() == "Huelabel")
            dynamic_cast<YCheckBox*>(editor.GetChild(i))->Toggle();
    Deliver();
    EXPECT_EQ(editor.GetField().GetMode(), YColorEditorField::HueStrip);
    // The strip shows every hue at full saturation and value, the square the
    // saturation across and the value down.
    EXPECT_EQ(editor.GetField().GetStrip().GetPixel(0, 255), YColor(255, 0, 0, 255));
    YColor blue(0, 0, 0, 255);
    // Pure blue has hue 240 of 360 degrees, which is 170 of 255. The square's top right corner is
    // full saturation and value in that hue, and its top left corner has no saturation and is
    // white.
    ColorFromHSV(blue, 170, 255, 255);
    EXPECT_EQ(editor.GetField().GetSquare().GetPixel(255, 0), blue);
    EXPECT_EQ(editor.GetField().GetSquare().GetPixel(0, 0), YColor(255, 255, 255, 255));
}

TEST_F(ColorTest, CopyAndPasteUseTheColourElementOfTheClipboard)
{
    YColorEditor& editor = AddEditor();
    editor.SetColor(YColorLink::Value(YColor(0x12, 0x34, 0x56, 0x78)), true);
    editor.CopyToClipboard();
    // The element starts with another name, so finding "YColor" afterwards shows that the
    // clipboard's element replaced it.
    YXMLItem copied("x");
    PasteXMLFromClipboard(YColorEditor::kClipboardKind, copied);
    EXPECT_EQ(copied.GetName(), "YColor");
    EXPECT_EQ(copied.GetText(), "12345678");
    EXPECT_EQ(notes_.count, 0);

    // Any element with six digits gives an opaque colour.
    YXMLItem other("Other");
    other.SetText("00FF00");
    CopyXMLToClipboard(YColorEditor::kClipboardKind, other);
    editor.PasteFromClipboard();
    Deliver();
    EXPECT_EQ(editor.GetColor(), YColor(0, 255, 0, 255));
    EXPECT_EQ(notes_.count, 1);

    // Nothing of that kind: nothing changes, nothing is shown.
    AlertRecorder alerts;
    // Without a backend there is nothing to paste. Deliver still runs before the checks, so a late
    // notification would show in the count.
    SetClipboardBackend(nullptr);
    editor.PasteFromClipboard();
    Deliver();
    EXPECT_EQ(editor.GetColor(), YColor(0, 255, 0, 255));
    EXPECT_EQ(notes_.count, 1);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ColorTest, TheStateKeepsTheColourButLoadsItOnlyWhenAskedTo)
{
    YColorEditor& editor = AddEditor();
    editor.SetColor(YColorLink::Value(YColor(1, 2, 3, 4)), true);
    YXMLItem state("Colors");
    // Saving writes the colour even while saveSubControlState is off, as it is in a new editor.
    // The flag only decides whether LoadState takes the colour over.
    EXPECT_TRUE(editor.SaveState(state));
    EXPECT_EQ(state.GetAttributeWithDefault("color", "").ToStdString(), "01020304");

    YXMLItem other("Colors");
    other.SetAttribute("color", "A0B0C0D0");
    editor.LoadState(other);
    EXPECT_EQ(editor.GetColor(), YColor(1, 2, 3, 4));
    editor.EditFlags().saveSubControlState = true;
    editor.LoadState(other);
    EXPECT_EQ(editor.GetColor(), YColor(0xA0, 0xB0, 0xC0, 0xD0));
}

TEST_F(ColorTest, ThePresetHooksReadAndWriteValueAndPaintAPicture)
{
    YColorEditor& editor = AddEditor();
    YXMLItem preset("preset");
    // Presets keep the colour in "value", while the saved state uses "color".
    preset.SetAttribute("value", "C0FFEEFF");
    editor.ReadValueFromXml(preset);
    EXPECT_EQ(editor.GetColor(), YColor(0xC0, 0xFF, 0xEE, 0xFF));
    YXMLItem stored("preset");
    editor.StoreValueToXml(stored);
    EXPECT_EQ(stored.GetAttributeWithDefault("value", "").ToStdString(), "C0FFEEFF");

    // The content starts as text, so a bitmap found in it afterwards was painted by
    // ApplyValueFromXml.
    YContent picture = YContent::FromText("name");
    editor.ApplyValueFromXml(preset, picture);
    const YContentData& data = YContentData::Of(picture);
    ASSERT_NE(data.GetOwnedBitmap(), nullptr);
    EXPECT_EQ(data.GetOwnedBitmap()->GetWidth(), 48);
    EXPECT_EQ(data.GetOwnedBitmap()->GetHeight(), 24);
    EXPECT_EQ(data.GetOwnedBitmap()->GetPixel(10, 10), YColor(0xC0, 0xFF, 0xEE, 0xFF));
}

// The window goes while a child is in the middle of something: the sliders,
// the mode boxes and the hex entry die before the channels, the radio group
// and the editor's handlers they reach.
TEST_F(ColorTest, TheWindowGoesWhileAChildIsFocusedHoveredOrDragged)
{
    Show();
    // Sends a mouse message to a point 3 pixels inside the child, in window coordinates. It goes
    // through editor_, so the window has to be open before it is called.
    const auto mouseOn = [this](YControl& child, YMessageKind kind)
    {
        const YPoint origin = child.GetWindowOrigin();
        system_->InjectMouse(*editor_, kind, YPoint{origin.x + 3, origin.y + 3});
        system_->ProcessEvents();
    };
    // Each entry leaves the window in the middle of something: text typed without Return, a press
    // without release, or the mouse resting over a child.
    const std::function<void(YColorEditor&)> states[] = {
        [&](YColorEditor& editor)
        {
            editor.GetHexEdit().SetFocus();
            Type(u"12");
        },
        [&](YColorEditor& editor) { mouseOn(editor.GetSlider(YColorEditor::Red), YMessageKind::LeftDown); },
        [&](YColorEditor& editor) { mouseOn(editor.GetSlider(YColorEditor::Hue), YMessageKind::MouseMove); },
        [&](YColorEditor& editor) { mouseOn(editor.GetField(), YMessageKind::LeftDown); },
        [&](YColorEditor& editor)
        {
            for (int32_t i = 0; i < editor.GetChildCount(); ++i)
                if (editor.GetChild(i)->GetIdentifier() == "Valuelabel")
                    mouseOn(*editor.GetChild(i), YMessageKind::MouseMove);
        },
    };
    for (const auto& state : states)
    {
        YColorEditor& editor = OpenEditorWindow();
        editor.SetColor(YColorLink::Value(YColor(1, 2, 3, 4)), true);
        state(editor);
        const auto shown = [&editor]
        { return Hex(editor.GetColor()) + " " + editor.GetChannel(YColorEditor::Blue).GetText().ToStdString(); };
        // Taken after the state has run, because a press on a slider or the field may change the
        // colour.
        const std::string expected = shown();
        std::vector<std::string> seen;
        const std::vector<YControl*> children{&editor.GetSlider(YColorEditor::Red),
                                              &editor.GetSlider(YColorEditor::Value), &editor.GetField(),
                                              &editor.GetHexEdit()};
        // Each probe reports when its child is torn down. It reads the editor's colour and the
        // text of the blue channel, so both still have to exist at that moment.
        for (YControl* child : children)
            child->Make<TeardownProbe>([&] { seen.push_back(shown()); });
        // Cleared before the window is destroyed, so the fixture holds no pointer to a dead
        // editor.
        editor_ = nullptr;
        window_.reset();
        // Four probes give four reports, all equal to the text from before: the children went
        // first and nothing changed the colour on the way.
        EXPECT_EQ(seen, std::vector<std::string>(4, expected));
        // Delivers what the interrupted input may have left waiting, now that the editor is gone.
        Deliver();
    }
    EXPECT_EQ(manager_.GetWindows().Count(), 1) << "only the test's root is left";
}

// A preset manager as the window manager's preset services make one: its
// caption button after the editor's own.
struct FakeColorPresets final : YObject
{
    // Called with the new editor. It adds its button to the editor and returns the manager, which
    // the caller then owns.
    static std::unique_ptr<YObject> Make(YColorEditor& editor)
    {
        editor.AddCaptionButton(std::make_unique<YCaptionButton>("Random", 0, false));
        made = &editor;
        return std::make_unique<FakeColorPresets>();
    }
    // Remembers the last editor passed to Make. It is only compared with another pointer and not
    // followed, since it may outlive that editor.
    static inline YColorEditor* made = nullptr;
};

TEST_F(ColorTest, TheWindowManagersPresetManagerJoinsEveryNewEditor)
{
    manager_.SetPresetServices(YPresetServices{.colorPresets = &FakeColorPresets::Make});
    YColorEditor& editor = AddEditor();
    // The services are consulted when an editor is created, so they are set just before and
    // cleared right after. The editor keeps the manager it was given.
    manager_.SetPresetServices(YPresetServices{});
    EXPECT_EQ(FakeColorPresets::made, &editor);
    EXPECT_NE(editor.GetPresetManager(), nullptr);
    // Copy and paste hold the places 0 and 1, so the manager's button comes third.
    ASSERT_EQ(editor.GetCaptionButtonCount(), 3);
    EXPECT_EQ(editor.GetCaptionButton(2)->GetIdentifier(), "Random");
}

// ---- The select button's dialog --------------------------------------------------------

TEST_F(ColorTest, TheSelectButtonFollowsTheDialogLiveAndKeepsOnlyWhatOkConfirms)
{
    auto& button =
        Place(&root_->Make<YColorSelectButton>("Pick", YColorLink::Value(YColor(9, 9, 9, 255))), YRect{0, 0, 39, 19});
    NotifyCounter buttonNotes;
    buttonNotes.Watch(button.GetChangeEvent());
    Show();
    // Cancel runs first and brings back 9, 9, 9, so the pass with OK starts from the same colour.
    struct Case
    {
        const char* closing;
        YColor result;
    } cases[] = {{"buttoncancel", YColor(9, 9, 9, 255)}, {"buttonok", YColor(255, 0, 0, 255)}};
    for (const Case& c : cases)
    {
        buttonNotes.count = 0;
        button.Press(YPoint{});
        YColorEditor* editor = button.GetOpenEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->IsWindowVisible()) << "the press returned with the window open";
        EXPECT_FALSE(system_->GetRecord(*editor)->modalRunning) << "no loop runs";
        EXPECT_EQ(editor->GetCaption().ToStdString(), "Select a color");
        // The editor's identifier is the button's own with "Editor" added.
        EXPECT_EQ(editor->GetIdentifier().ToStdString(), "PickEditor");
        editor->SetColor(YColorLink::Value(YColor(255, 0, 0, 255)), true);
        // SetColor from code notifies nobody, so the change is announced by hand. The button takes
        // the colour over once that is delivered.
        editor->FireNotify(); // as a user's change does
        Deliver();            // as the next GUI tick does
        EXPECT_EQ(button.GetColor(), YColor(255, 0, 0, 255)) << c.closing;
        // The closing button is looked up by identifier and pressed from code. After the
        // deliveries below the button has let go of the editor, so the pointer is not used again.
        for (int32_t i = 0; i < editor->GetChildCount(); ++i)
            if (editor->GetChild(i)->GetIdentifier() == c.closing)
                dynamic_cast<YButton*>(editor->GetChild(i))->Press();
        Deliver();
        Deliver();
        EXPECT_EQ(button.GetOpenEditor(), nullptr);
        // Both passes showed red while the dialog was open. Cancel puts 9, 9, 9 back and OK keeps
        // 255, 0, 0.
        EXPECT_EQ(button.GetColor(), c.result) << c.closing;
        EXPECT_EQ(buttonNotes.count, 2) << c.closing; // the live change and the final one
    }
}
} // namespace
