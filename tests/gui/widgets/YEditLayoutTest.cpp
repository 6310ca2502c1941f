// The edit's visual half: the line table of a multi-line edit, scrolling,
// hit testing, caret blinking and painting, in the widget test style (6
// pixels a character, 10 a line, scroll bars 10 pixels thick).
#include <gtest/gtest.h>

#include <vector>

#include "gui/drawing/YBitmap.h"
#include "gui/widgets/YScrollBar.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
class EditLayout : public WidgetWindowTest
{
protected:
    EditLayout() { style_.layoutSpace = 0; }

    // A multi-line edit whose text area is the width given (the vertical
    // scroll bar takes 10 more) and 40 pixels (four lines) high.
    YEdit* AddMultiLine(const char* text, int32_t textWidth, bool wrap = true)
    {
        YEdit* edit = AddEdit<YMultiLineEdit>(text, YRect{10, 10, 10 + textWidth + 10 - 1, 10 + 40 - 1});
        edit->SetWrapLines(wrap);
        return edit;
    }
    YColor PixelAt(int32_t x, int32_t y)
    {
        Repaint();
        YBitmap image;
        EXPECT_TRUE(system_->GrabWindowImage(*root_, image));
        return image.GetPixel(x, y);
    }
};

using Lines = std::vector<YEditLine>;

TEST_F(EditLayout, LineTables)
{
    const struct
    {
        const char* text;
        int32_t width;
        bool wrap;
        Lines lines;
    } cases[] = {
        {"", 60, true, {{0, 0}}},
        {"abc", 60, true, {{0, 3}}},
        {"ab\n", 60, true, {{0, 2}, {3, 0}}},
        {"ab\ncd", 60, true, {{0, 2}, {3, 2}}},
        // A line breaks after a blank, which belongs to no line.
        {"aaa bbb ccc", 60, true, {{0, 7}, {8, 3}}},
        // A word wider than the edit is cut and keeps every character.
        {"abcdefghijkl", 60, true, {{0, 9}, {9, 3}}},
        // Where not even one character fits, each line takes one.
        {"abc", 3, true, {{0, 1}, {1, 1}, {2, 1}}},
        // Without width to wrap into, the lines are the text's own.
        {"ab\ncd", 0, true, {{0, 2}, {3, 2}}},
        {"ab\nlonger line\n", 60, false, {{0, 2}, {3, 11}, {15, 0}}},
    };
    for (const auto& c : cases)
    {
        YEdit* edit = AddMultiLine(c.text, c.width, c.wrap);
        Show();
        EXPECT_EQ(edit->GetLines(), c.lines) << c.text << " in " << c.width;
        delete edit;
    }
}

TEST_F(EditLayout, ScrollBarsFollowTheLines)
{
    YEdit* edit = AddMultiLine("", 60);
    Show();
    YScrollBar& vertical = *edit->GetVerticalScrollBar();
    YScrollBar& horizontal = *edit->GetHorizontalScrollBar();
    EXPECT_TRUE(vertical.Flags().visible);
    EXPECT_FALSE(horizontal.Flags().visible);
    EXPECT_EQ(vertical.GetMinimum(), 0);
    EXPECT_EQ(vertical.GetMaximum(), 0);
    EXPECT_EQ(edit->GetVisibleLines(), 4);

    edit->SetText("1\n2\n3\n4\n5\n6");
    EXPECT_EQ(vertical.GetMaximum(), 5);
    EXPECT_EQ(vertical.GetPageSize(), 4);
    EXPECT_TRUE(vertical.Flags().enabled);

    edit->SetWrapLines(false);
    edit->SetText("a\nbbbbbbbbbbbbbbbbbbbb");
    EXPECT_TRUE(horizontal.Flags().visible);
    EXPECT_EQ(edit->GetWidestLine(), 120);
    EXPECT_EQ(horizontal.GetMaximum(), 120);

    // A single-line edit shows no scroll bar.
    edit->SetMultiLine(false);
    EXPECT_FALSE(vertical.Flags().visible);
    EXPECT_FALSE(horizontal.Flags().visible);
    EXPECT_TRUE(edit->GetLines().empty());
}

TEST_F(EditLayout, CaretMovesBetweenLinesAtTheSameHorizontalPlace)
{
    YEdit* edit = AddMultiLine("abcdef\nab\nabcdefgh\n1\n2\n3\n4", 60);
    ShowFocused(*edit);
    edit->SetCaret(4);
    const struct
    {
        uint32_t key;
        int32_t caret;
        int32_t firstVisible;
    } steps[] = {
        {YKeyCode::Down, 9, 0},      // "ab" is shorter: its end
        {YKeyCode::Down, 12, 0},     // back at x 12 px on "abcdefgh"
        {YKeyCode::End, 18, 0},      // the end of that line
        {YKeyCode::Home, 10, 0},     //
        {YKeyCode::PageDown, 25, 3}, // four lines down, scrolled into view
        {YKeyCode::PageDown, 25, 3}, // the last line stays
        {YKeyCode::PageUp, 10, 2},   //
        {YKeyCode::Up, 7, 1},        //
        {YKeyCode::Up, 0, 0},        //
        {YKeyCode::Up, 0, 0},        // the first line stays
    };
    for (const auto& step : steps)
    {
        Press(step.key);
        EXPECT_EQ(edit->GetCaret(), step.caret) << step.key;
        EXPECT_EQ(edit->GetFirstVisibleLine(), step.firstVisible) << step.key;
    }
    // With Shift the line moves select.
    Press(YKeyCode::Down, YModifier::Shift);
    EXPECT_EQ(edit->GetSelectedText().ToStdString(), "abcdef\n");
}

TEST_F(EditLayout, ACaretBelowTheLastTextLineStandsOnTheEmptyLine)
{
    YEdit* edit = AddMultiLine("ab\n", 60);
    ShowFocused(*edit);
    edit->SetCaret(3);
    EXPECT_EQ(edit->GetCaretLine(), 1);
    Press(YKeyCode::Up);
    EXPECT_EQ(edit->GetCaret(), 0);
}

TEST_F(EditLayout, HitTesting)
{
    YEdit* edit = AddMultiLine("abcdef\nxy\nklm", 60);
    Show();
    const struct
    {
        YPoint point; // control coordinates
        int32_t index;
    } cases[] = {
        {{0, 0}, 0}, {{13, 5}, 2}, {{200, 5}, 6}, {{13, 15}, 9}, {{13, 25}, 12}, {{-5, 99}, 10}, {{3, -40}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit->PositionFromPoint(c.point.x, c.point.y), c.index) << c.point.x << "," << c.point.y;

    // Centred text: a point never moves the caret.
    edit->SetCaret(5);
    edit->SetCenterText(true);
    EXPECT_EQ(edit->PositionFromPoint(0, 0), 5);
}

TEST_F(EditLayout, SingleLineEditsScrollByWholeCharactersToShowTheCaret)
{
    // 20 characters in a text area of 60 pixels (10 characters).
    YEdit* edit = AddEdit("abcdefghijklmnopqrst", YRect{10, 10, 69, 29});
    ShowFocused(*edit);
    edit->SetCaret(20);
    Repaint();
    EXPECT_EQ(edit->GetScrollX(), 11); // 9 characters (54 px) up to the caret: fits in 59
    edit->SetCaret(3);
    Repaint();
    EXPECT_EQ(edit->GetScrollX(), 3);
    // Left of the text area: back through the hidden characters.
    EXPECT_EQ(edit->PositionFromPoint(-1, 5), 2);
    EXPECT_EQ(edit->PositionFromPoint(-13, 5), 0);
    EXPECT_EQ(edit->PositionFromPoint(13, 5), 5);

    // A masked edit measures and hits the mask characters.
    edit->SetMaskChar(u'*');
    EXPECT_EQ(edit->PositionFromPoint(13, 5), 5);
}

TEST_F(EditLayout, TheWheelScrollsAMultiLineEdit)
{
    YEdit* edit = AddMultiLine("1\n2\n3\n4\n5\n6\n7\n8", 60);
    ShowFocused(*edit);
    system_->InjectWheel(*root_, YPoint{20, 20}, -240);
    system_->ProcessEvents();
    EXPECT_EQ(edit->GetVerticalScrollBar()->GetPosition(), 2);
    Deliver(); // the bar's change notification
    EXPECT_EQ(edit->GetFirstVisibleLine(), 2);
    EXPECT_EQ(edit->PositionFromPoint(0, 0), 4); // the third line's start
}

TEST_F(EditLayout, TheCaretBlinksWhileTheEditHasTheFocus)
{
    YEdit* edit = AddEdit("");
    auto* other = &root_->Make<ProbeControl>("Other", YRect{10, 40, 50, 60});
    ShowFocused(*edit);
    EXPECT_TRUE(edit->IsCaretShown());
    const bool expected[] = {false, true, false};
    for (bool shown : expected)
    {
        system_->PumpMessagesFor(*root_, 200);
        EXPECT_EQ(edit->IsCaretShown(), shown);
    }
    other->SetFocus();
    EXPECT_FALSE(edit->IsCaretShown());
    EXPECT_FALSE(edit->IsRunning());
    system_->PumpMessagesFor(*root_, 600);
    EXPECT_FALSE(edit->IsCaretShown());
}

TEST_F(EditLayout, PaintingTheCaretAndTheSelection)
{
    YEdit* edit = AddEdit("", YRect{10, 10, 129, 29});
    auto* other = &root_->Make<ProbeControl>("Other", YRect{10, 40, 50, 60});
    const YColor background(40, 40, 40, 255);
    const YColor inverted(214, 214, 214, 255); // the rasteriser's inversion of 40
    Show();
    other->SetFocus();
    // Without the focus an empty edit paints nothing.
    EXPECT_EQ(PixelAt(10, 15), background);
    // With it, the caret stands at the left edge of the text area.
    edit->SetFocus();
    EXPECT_EQ(PixelAt(10, 15), inverted);
    EXPECT_EQ(PixelAt(11, 15), background);

    // The selection is inverted, the text under it too.
    edit->SetText("abcd");
    edit->SetCaret(4);
    edit->SetSelection(1, 3);
    EXPECT_EQ(PixelAt(10 + 6 + 0, 11), inverted); // above the glyphs of "b"
    EXPECT_EQ(PixelAt(10 + 18 + 0, 11), background);
    EXPECT_EQ(PixelAt(10 + 24, 15), inverted); // the caret after "abcd"

    // A read-only edit never shows its caret.
    edit->SetReadOnly(true);
    edit->SetSelection(0, -1);
    EXPECT_EQ(PixelAt(10 + 24, 15), background);
}
} // namespace
