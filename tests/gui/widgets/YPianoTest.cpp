// The piano: key geometry, clicks with and without a mark array, hovering,
// scrolling by wheel, arrows and bar, painting; and the frequency editor
// with a piano in the value prompt: frequency text to key, key to text,
// tuning and which ranges get it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueFrequency.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YFrequencyTextEditorPiano.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YPiano.h"
#include "gui/widgets/YRepeaterButton.h"
#include "gui/widgets/YScrollBar.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Records the piano's fills and texts.
struct PianoDrawer : YDrawer
{
    struct Gradient
    {
        YRect rect;
        YColor top;
        YColor bottom;
    };
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp) override
    {
        EXPECT_EQ(direction, 2);
        gradients.push_back({rect, first, second});
    }
    void FillRectangle(YRect rect, YColor color, YColorOp) override { strips.push_back({rect, color, color}); }
    void AlignedTextOut(YFont&, YRect, const YString& text, YAlignment, YColor, YColorOp) override
    {
        labels.push_back(text.ToStdString());
    }
    YRect GetClipRect() override { return clip; }
    void SetClipRect(const YRect& rect) override { clip = rect; }

    YRect clip{-10000, -10000, 10000, 10000};
    std::vector<Gradient> gradients;
    std::vector<Gradient> strips;
    std::vector<std::string> labels;
};

class PianoTest : public WidgetWindowTest
{
protected:
    // A piano at (0, 0) of the window, 300 x 80; the scroll-bar variant
    // keeps 300 x 70 for the keys: upper band y 0 ... 37, lower 38 ... 56,
    // labels 56 ... 69.
    YPiano& AddPiano(bool arrows = false, int32_t width = 300)
    {
        piano_ = &root_->Make<YPiano>("Piano", arrows);
        piano_->EditFlags().automaticSize = false;
        piano_->EditFlags().autoDetectMinimalSize = false;
        piano_->SetPosition(YPoint{0, 0});
        piano_->SetSizeValue(YSize{width, 80});
        notes_.Watch(piano_->GetChangeEvent());
        changes_.Watch(piano_->changeEvent);
        return *piano_;
    }
    // The window point of a point of the piano's client area.
    YPoint At(int32_t x, int32_t y) const
    {
        const YRect& client = piano_->GetClientRect();
        return YPoint{piano_->GetWindowOrigin().x + client.left + x, piano_->GetWindowOrigin().y + client.top + y};
    }
    void ClickAt(int32_t x, int32_t y)
    {
        Mouse(YMessageKind::LeftDown, At(x, y));
        Mouse(YMessageKind::LeftUp, At(x, y));
        Deliver();
    }
    PianoDrawer& PaintPiano()
    {
        drawer_ = std::make_unique<PianoDrawer>();
        YDrawerUsingStyle<YDrawer> styled(*piano_, style_, drawer_.get());
        piano_->Paint(styled);
        return *drawer_;
    }

    YPiano* piano_ = nullptr;
    NotifyCounter notes_;
    NotifyCounter changes_;
    std::unique_ptr<PianoDrawer> drawer_;
};

TEST_F(PianoTest, KeysLieWhereTheOctaveTableSaysInEachBand)
{
    YPiano& piano = AddPiano(true, 2000); // wider than the keyboard: no scrolling
    Show();
    EXPECT_EQ(piano.GetKeyboardWidth(), 1100);
    const int32_t upper = 10;
    const int32_t lower = piano.GetClientRect().top + 45;
    const int32_t label = piano.GetClientRect().bottom - 5;
    struct Case
    {
        int32_t x;
        int32_t y;
        int32_t note;
    } cases[] = {
        {0, upper, 0},      {8, upper, 0},     {9, upper, 1},     // C's upper edge belongs to C#
        {14, lower, 1},     {15, lower, 2},                       // the 2-pixel strip of C#
        {45, upper, 4},     {46, upper, 5},    {46, lower, 5},    // after E comes F in both bands
        {109, lower, 12},   {110, upper, 12},                     // the next octave's C
        {1098, lower, 119}, {1099, lower, -1}, {1100, upper, -1}, // past the keyboard
        {500, label, -1},   {500, -1, -1},                        // the labels, above the keys
    };
    for (const Case& c : cases)
        EXPECT_EQ(piano.GetKeyAt(YPoint{piano.GetClientRect().left + c.x, c.y}), c.note) << c.x << "," << c.y;
}

TEST_F(PianoTest, AClickSetsTheCurrentNoteOnceAndAlwaysPostsTheChange)
{
    YPiano& piano = AddPiano();
    Show();
    piano.SetScrollPosition(0);
    ClickAt(20, 10); // upper D
    EXPECT_EQ(piano.GetCurrentNote(), 2);
    EXPECT_EQ(notes_.count, 1);
    EXPECT_EQ(changes_.count, 1);
    ClickAt(20, 10); // the same note again: no notification, still the change
    EXPECT_EQ(notes_.count, 1);
    EXPECT_EQ(changes_.count, 2);
    ClickAt(20, 60); // the label strip: nothing marked, the change posted
    EXPECT_EQ(piano.GetCurrentNote(), 2);
    EXPECT_EQ(changes_.count, 3);

    int32_t bound = 7;
    piano.SetCurrentNote(YIntLink::To(bound));
    EXPECT_EQ(piano.GetCurrentNote(), 7);
    ClickAt(30, 10); // D#
    EXPECT_EQ(bound, 3);
}

TEST_F(PianoTest, WithAMarkArrayAClickTogglesItsKey)
{
    YPiano& piano = AddPiano();
    piano.SetMarkArray(std::make_unique<uint8_t[]>(120));
    EXPECT_EQ(piano.GetOptions() & YPiano::kOwnsMarks, YPiano::kOwnsMarks);
    Show();
    piano.SetScrollPosition(0);
    ClickAt(20, 10);
    ClickAt(88, 10); // A
    ClickAt(20, 10);
    EXPECT_EQ(notes_.count, 3);
    PianoDrawer& drawer = PaintPiano();
    // Two gradients per key, the upper part's first; A (note 9) is marked
    // in the style's red (black in the test style), D is no longer, and the
    // current note plays no part.
    ASSERT_GE(drawer.gradients.size(), 24u);
    EXPECT_EQ(drawer.gradients[2 * 9 + 1].top.r, style_.GetStdColor(YStdColor::Red, piano_, 0).r);
    EXPECT_EQ(drawer.gradients[2 * 2 + 1].top.r, 240);
    EXPECT_EQ(drawer.gradients[2 * 0 + 1].top.r, 240);

    // A borrowed highlight array stays the owner's; E (note 4) shows in the
    // highlight colour, A keeps its mark over the highlight.
    uint8_t highlights[120] = {};
    highlights[4] = 1;
    highlights[9] = 1;
    piano.SetHighlightArray(highlights);
    piano.SetCustomColors(YColor(200, 0, 0, 255), YColor(0, 0, 200, 255));
    EXPECT_EQ(piano.GetOptions() & YPiano::kOwnsHighlights, 0);
    PianoDrawer& highlighted = PaintPiano();
    ASSERT_GE(highlighted.gradients.size(), 24u);
    EXPECT_EQ(highlighted.gradients[2 * 4 + 1].top, YColor(0, 0, 200, 255));
    EXPECT_EQ(highlighted.gradients[2 * 9 + 1].top, YColor(200, 0, 0, 255));
    EXPECT_EQ(highlighted.gradients[2 * 5 + 1].top.r, 240);
    piano.SetHighlightArray(nullptr);
    piano.SetMarkArray(nullptr);
    EXPECT_EQ(piano.GetOptions() & (YPiano::kOwnsMarks | YPiano::kOwnsHighlights), 0);
}

TEST_F(PianoTest, WheelArrowsAndNotesScrollWithinTheKeyboard)
{
    YPiano& piano = AddPiano(true, 300);
    Show();
    const int32_t visible = piano.GetClientRect().right - piano.GetClientRect().left + 1;
    struct Case
    {
        int32_t from;
        int32_t wheel;
        int32_t to;
    } cases[] = {
        {100, 60, 120},                            // less than a notch counts as one
        {100, -360, 40},                           // three notches back
        {1100 - visible - 5, 120, 1100 - visible}, // stops at the end
        {10, -240, 0},
    };
    for (const Case& c : cases)
    {
        piano.SetScrollPosition(c.from);
        system_->InjectWheel(*root_, At(50, 10), c.wheel);
        system_->ProcessEvents();
        EXPECT_EQ(piano.GetScrollPosition(), c.to) << c.from << " " << c.wheel;
    }
    piano.SetScrollPosition(200);
    piano.GetRightArrow()->Press();
    Deliver();
    EXPECT_EQ(piano.GetScrollPosition(), 255);
    piano.GetLeftArrow()->Press();
    piano.GetLeftArrow()->Press();
    Deliver();
    EXPECT_EQ(piano.GetScrollPosition(), 145);

    // A piano wider than its keyboard never scrolls.
    YPiano& wide = AddPiano(true, 1500);
    Show();
    wide.SetScrollPosition(300);
    EXPECT_EQ(wide.GetScrollPosition(), 0);
}

TEST_F(PianoTest, ANoteOutsideTheViewIsCentred)
{
    YPiano& piano = AddPiano(false, 300);
    Show();
    ASSERT_EQ(piano.GetClientRect().right - piano.GetClientRect().left + 1, 300);
    piano.SetCurrentNote(YIntLink::Value(60));
    EXPECT_EQ(piano.GetScrollPosition(), 400); // x 550 in the middle
    EXPECT_EQ(piano.GetScrollBar()->GetPosition(), 400);
    piano.SetCurrentNote(YIntLink::Value(62)); // still in view: no scrolling
    EXPECT_EQ(piano.GetScrollPosition(), 400);
    EXPECT_EQ(notes_.count, 0);
}

TEST_F(PianoTest, HoveringBrightensAKeyAndTheLabelsCountOctavesFromMinusTwo)
{
    YPiano& piano = AddPiano(true, 1200);
    Show();
    Mouse(YMessageKind::MouseMove, At(20, 10));
    EXPECT_EQ(piano.GetHotKey(), 2);
    PianoDrawer& drawer = PaintPiano();
    EXPECT_EQ(drawer.labels, (std::vector<std::string>{"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7"}));
    ASSERT_EQ(drawer.gradients.size(), 240u);
    // A white key is light grey 240 and its upper gradient starts 20
    // brighter; D is brightened under the pointer (limited to 255); C is the
    // current note, marked in the style's red.
    EXPECT_EQ(drawer.gradients[2 * 4].bottom.r, 240);
    EXPECT_EQ(drawer.gradients[2 * 4].top.r, 255);
    EXPECT_EQ(drawer.gradients[2 * 2].bottom.r, 255);
    EXPECT_EQ(drawer.gradients[2 * 0].bottom.r, style_.GetStdColor(YStdColor::Red, piano_, 0).r);
    // Black keys are dark; their lower gradient darkens to black.
    EXPECT_EQ(drawer.gradients[2 * 1].bottom.r, 20);
    EXPECT_EQ(drawer.gradients[2 * 1 + 1].bottom.r, 0);
    Mouse(YMessageKind::MouseLeave, At(20, 10));
    EXPECT_EQ(piano.GetHotKey(), -1);
}

// ---- The frequency editor in a value's prompt ----------------------------------

TEST(FrequencyTextEditorPiano, TheTextsKeyIsTheNearestNoteAtTheTuning)
{
    struct Case
    {
        const char* text;
        double tuning;
        int32_t note;
    } cases[] = {
        {"440", 440, 69},   {"441", 440, 69},       {"439", 440, 69},   {"453.09", 440, 70},
        {"1 kHz", 440, 83}, {"12.5 kHz", 440, 127}, {"1 KHZ", 440, 83}, {"", 440, 15},
        {"none", 440, 15},  {"30000", 440, 127},    {"432", 432, 69},   {"440", 400, 71},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YValueFrequencyTextEditorPiano::FrequencyTextToNote(c.text, c.tuning), c.note) << c.text;
}

class FrequencyEditorTest : public WidgetWindowTest
{
protected:
    std::unique_ptr<YEditTextDialog> Prompt(const char* text)
    {
        return std::make_unique<YEditTextDialog>(root_.get(), YContent::FromText("Enter new value"), text, true,
                                                 YString(), nullptr, false);
    }
    static YValueFrequencyTextEditorPiano* EditorOf(YEditTextDialog& prompt)
    {
        YControl& container = reinterpret_cast<YControl&>(prompt.GetContainer());
        return container.GetChildCount() == 1 ? dynamic_cast<YValueFrequencyTextEditorPiano*>(container.GetChild(0))
                                              : nullptr;
    }
};

TEST_F(FrequencyEditorTest, OnlyRangesReachingIntoTheAudibleBandGetThePiano)
{
    struct Case
    {
        double min;
        double max;
        bool piano;
    } cases[] = {{20, 20000, true}, {20, 20, false}, {25000, 40000, false}, {10, 21, true}, {19999, 30000, true}};
    for (const Case& c : cases)
    {
        double hertz = c.min;
        YValueFrequency value(YValueLink<double>::Over(hertz), c.min, c.max);
        auto prompt = Prompt("1000");
        EXPECT_EQ(AddFrequencyTextEditor(*prompt, value), c.piano) << c.min << " " << c.max;
        EXPECT_EQ(EditorOf(*prompt) != nullptr, c.piano) << c.min << " " << c.max;
    }
    // The logarithmic kind compares its bounds as hertz.
    double exponent = 3;
    YValueFrequencyLog log(YValueLink<double>::Over(exponent), 1, 4);
    auto prompt = Prompt("1000");
    EXPECT_TRUE(AddFrequencyTextEditor(*prompt, log));
    EXPECT_NE(EditorOf(*prompt), nullptr);
    // Other values offer no piano.
    double plain = 1000;
    auto other = Prompt("1000");
    EXPECT_FALSE(AddFrequencyTextEditor(*other, YValueDouble(YValueLink<double>::Over(plain), 20, 20000)));
    EXPECT_EQ(EditorOf(*other), nullptr);
}

TEST_F(FrequencyEditorTest, AFrequencyControlsTextPromptOffersThePiano)
{
    double hertz = 1000.0;
    auto* knob = &root_->Make<YKnob>(
        "Cutoff", YValueBinding::Own(std::make_unique<YValueFrequency>(YValueLink<double>::Over(hertz), 20, 20000)));
    knob->EnterValue(YControlValue::kValue);
    auto* prompt = dynamic_cast<YEditTextDialog*>(knob->GetEditDialog());
    ASSERT_NE(prompt, nullptr);
    YValueFrequencyTextEditorPiano* editor = EditorOf(*prompt);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPiano().GetCurrentNote(),
              YValueFrequencyTextEditorPiano::FrequencyTextToNote(prompt->GetEditor().GetText(), 440.0));
}

TEST_F(FrequencyEditorTest, AClickedKeyWritesItsFrequencyAtTheTuning)
{
    auto prompt = Prompt("440");
    auto& editor = prompt->GetContainer().Make<YValueFrequencyTextEditorPiano>(*prompt);
    EXPECT_EQ(editor.GetIdentifier(), "NoteToFrequency");
    EXPECT_EQ(editor.GetPiano().GetCurrentNote(), 69);
    EXPECT_FALSE(editor.GetPiano().Flags().enableSaveState);
    EXPECT_EQ(editor.GetTuningKnob().GetLabel().GetText(), "Tuning");
    struct Case
    {
        const char* tuning;
        int32_t key;
        const char* text;
    } cases[] = {{"440", 69, "440.0000"}, {"440", 60, "261.6256"}, {"432", 69, "432.0000"}, {"440", 81, "880.0000"}};
    for (const Case& c : cases)
    {
        editor.GetTuningKnob().GetValue()->ParseText(c.tuning);
        editor.GetPiano().SetCurrentNote(YIntLink::Value(c.key));
        editor.GetPiano().changeEvent.CallHandlers(MakeNotifyParams(&editor.GetPiano()));
        EXPECT_EQ(prompt->GetEditor().GetText().ToStdString(), c.text) << c.key;
    }
}

TEST_F(FrequencyEditorTest, AfterItsStateLoadsTheKeyFollowsTheTextAndTheRestoredTuning)
{
    auto first = Prompt("440");
    YValueFrequencyTextEditorPiano* saved = &first->GetContainer().Make<YValueFrequencyTextEditorPiano>(*first);
    saved->GetTuningKnob().GetValue()->ParseText("400");
    YXMLItem state("NoteToFrequency");
    saved->SaveState(state);
    EXPECT_EQ(state.FindSubItem("Piano"), nullptr);

    auto second = Prompt("440");
    YValueFrequencyTextEditorPiano* loaded = &second->GetContainer().Make<YValueFrequencyTextEditorPiano>(*second);
    EXPECT_EQ(loaded->GetPiano().GetCurrentNote(), 69);
    loaded->LoadState(state);
    EXPECT_DOUBLE_EQ(loaded->GetTuning(), 400.0);
    EXPECT_EQ(loaded->GetPiano().GetCurrentNote(), 71);
    // Typing moves nothing until the next load.
    second->GetEditor().SetText("1 kHz");
    EXPECT_EQ(loaded->GetPiano().GetCurrentNote(), 71);
}
} // namespace
