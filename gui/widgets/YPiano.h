#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YEvent.h"
#include "framework/core/YString.h"
#include "gui/control/YControl.h"
#include "gui/drawing/YColor.h"
#include "gui/widgets/YStateLink.h"

class YRepeaterButton;
class YScrollBar;

// A horizontal piano keyboard of several octaves (10 by default, notes 0 to
// 119 from the left, octaves labelled from -2). It keeps one current note,
// an integer of its own or one the owner binds (YIntLink), or, with a mark
// array, a set of marked keys a click toggles. Keys of a highlight array
// show in a second colour; the key under the pointer is brightened. A
// keyboard wider than the control scrolls, by a horizontal scroll bar below
// it or by two arrow buttons at its ends, and by the wheel. Every left press
// posts the change event (after the notification of a change, if any).
//
// Threads: GUI thread only. Key look-up, clicks, scrolling and current-note
// changes take the window lock for writing; scroll queries and help for reading.
class YPiano : public YControl
{
public:
    static constexpr int32_t kOctaveUnits = 110; // an octave's width before scaling
    static constexpr int32_t kArrowStepUnits = 55;
    static constexpr int32_t kWheelStep = 20; // pixels per notch
    static constexpr int32_t kMinimalHeight = 56;

    // Option bits.
    static constexpr uint8_t kOwnsMarks = 1;
    static constexpr uint8_t kOwnsHighlights = 2;
    static constexpr uint8_t kScrollControlsVisible = 4;

    // With arrowButtons the arrow variant, else the scroll-bar variant.
    YPiano(YControl* parent, const YString& identifier, bool arrowButtons);
    ~YPiano() override;

    // Shows or hides the scroll bar and the arrow buttons.
    void SetScrollControlsVisible(bool visible);
    // Resolves the link; a change of the note or of the integer in use
    // repaints and scrolls the note into view. No notification.
    void SetCurrentNote(const YIntLink& link);
    int32_t GetCurrentNote() const noexcept { return currentNote_.Get(); }
    // Scrolls the note into view, centred, when it lies outside.
    void ScrollToNote(int32_t note);
    int32_t GetScrollPosition() const;
    // Limited to the keyboard (by the bar, or here without one).
    void SetScrollPosition(int32_t position);
    // The bar's range follows the keyboard's width and the control's.
    void UpdateScrollRange();
    // The note under a point in control coordinates, or -1.
    int32_t GetKeyAt(YPoint point);
    // A left press at a point in control coordinates.
    void ClickKey(YPoint point);

    // One byte per note, octave count x 12 of them; null: none. A handed-over
    // array goes with the piano (its option bit set); a borrowed one must
    // outlive the piano's use of it.
    void SetMarkArray(std::unique_ptr<uint8_t[]> marks);
    void SetMarkArray(uint8_t* borrowedMarks);
    void SetHighlightArray(std::unique_ptr<uint8_t[]> highlights);
    void SetHighlightArray(uint8_t* borrowedHighlights);
    // One text per octave in place of the numbers; null: the numbers.
    void SetOctaveNames(std::unique_ptr<YString[]> names) { octaveNames_ = std::move(names); }
    // Custom colours of the marked and highlighted keys; alpha 0 gives the
    // style's standard colour of the index again.
    void SetCustomColors(YColor marked, YColor highlighted) noexcept;

    int32_t GetHotKey() const noexcept { return hotKey_; }
    int32_t GetOctaveCount() const noexcept { return octaveCount_; }
    int32_t GetFirstOctaveNumber() const noexcept { return firstOctaveNumber_; }
    // The option bits; the ownership bits tell whether the piano owns its arrays.
    uint8_t GetOptions() const noexcept;
    YScrollBar* GetScrollBar() const noexcept { return scrollBar_; }
    YRepeaterButton* GetLeftArrow() const noexcept { return leftArrow_; }
    YRepeaterButton* GetRightArrow() const noexcept { return rightArrow_; }
    // The keyboard's width in pixels.
    int32_t GetKeyboardWidth() const;

    // Width 1 while the scroll controls are visible, else the keyboard's;
    // always 56 pixels high.
    void GetMinimalSize(int32_t& width, int32_t& height) override;
    YGrowFlag GetLayoutFlags() override { return YGrowFlag::Horizontal; }
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    void CollectHelpInfo(YXMLItem& element) override;
    bool HasCustomHelp() override { return true; }
    int32_t ProcessMessage(const YControlMessage& message) override;

    // Posted with the piano as sender after every left press.
    YEvent<YOnNotifyParams> changeEvent;

private:
    struct KeyColors;
    // One byte per note, the piano's own or the owner's.
    struct NoteArray
    {
        uint8_t* view = nullptr;
        std::unique_ptr<uint8_t[]> owned;
    };

    void SetNoteArray(NoteArray& array, uint8_t* view, std::unique_ptr<uint8_t[]> owned);
    void OnScrollBar(const YOnNotifyParams& params);
    // An octave's width in pixels.
    int32_t ScaledOctave() const;
    int32_t VisibleWidth() const noexcept;
    bool IsMarked(int32_t note) const noexcept;
    bool IsHighlighted(int32_t note) const noexcept;
    void PaintOctave(YDrawer& drawer, const KeyColors& colors, int32_t octave, int32_t x0);
    void PaintOctaveLabel(YDrawer& drawer, const KeyColors& colors, int32_t octave, int32_t x0);
    void SetHotKey(int32_t note);

    int32_t hotKey_ = -1;
    YScrollBar* scrollBar_ = nullptr;
    YRepeaterButton* leftArrow_ = nullptr;
    YRepeaterButton* rightArrow_ = nullptr;
    int32_t scrollOffset_ = 0;
    YStateVariable<int32_t> currentNote_{0, true};
    int32_t firstOctaveNumber_ = -2;
    int32_t octaveCount_ = 10;
    NoteArray marks_;
    NoteArray highlights_;
    std::unique_ptr<YString[]> octaveNames_;
    YStdColor markedIndex_ = YStdColor::Red;
    YColor markedCustom_{0, 0, 0, 0};
    YStdColor highlightedIndex_ = YStdColor::Blue;
    YColor highlightedCustom_{0, 0, 0, 0};
    uint8_t options_ = kScrollControlsVisible; // the ownership bits come from the arrays
};
