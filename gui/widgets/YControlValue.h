#pragma once

#include <cstdint>
#include <memory>

#include "gui/control/content/YTimer.h"
#include "gui/widgets/YControlContent.h"
#include "gui/widgets/YValueBinding.h"
#include "gui/widgets/YValueMenu.h"

class YValue;

// A content control bound to a value object (YValue) and, optionally, a
// second one as the upper end of a range (the maximum): it shows the value
// as text ("value .. maximum" for a range), steps it, sets it from a
// position 0..1, resets it to its default, offers the menu of its items and
// a text prompt, paints an optional bar of the value's position and saves
// its state. The base of trackers, switchers, knobs, rotators and value
// buttons.
//
// Every change the user makes runs the change pattern: under the window's
// write lock, with the owner's change counter raised for the duration, then
// the change notification (ExecuteOnChange). Setters called by code and
// state loading do not notify. A drag of the user's (mouse button down on
// the control until it comes up) is framed by the drag-start and drag-end
// events, so an owner can hold a host's edit gesture open for exactly as
// long. Values set from outside (GUI descriptions,
// saved states) are brought into the value's range, and a position that is
// not a number is ignored, so neither reaches the display.
//
// Threads: GUI thread only.
class YControlValue : public YControlContent
{
public:
    // Value flags.
    // Knobs, rotators and value buttons may show the value menu in place of
    // the prompt; a tracker shows its value button.
    static constexpr uint8_t kValueButton = 4;
    static constexpr uint8_t kTextEntry = 8;
    static constexpr uint8_t kDragging = 16;
    // Set by code only: a left click shows the value menu (trackers: the
    // position drag).
    static constexpr uint8_t kMenuOnClick = 32;
    // Set by code only: a left click steps to the next item, a right click
    // to the previous one.
    static constexpr uint8_t kCycleOnClick = 64;

    // Which value object an operation addresses.
    static constexpr int32_t kValue = 0;
    static constexpr int32_t kMaximum = 1;

    YControlValue(YControl* parent, const YString& identifier, YValueBinding value, YValueBinding maximum);
    // Deletes the owned value, then the owned maximum, then the prompt and the menu.
    ~YControlValue() override;

    YValue* GetValue() const noexcept { return value_.Get(); }
    YValue* GetMaximum() const noexcept { return maximum_.Get(); }
    // Takes the value (deleting an owned previous one) and repaints.
    virtual void SetValue(YValueBinding value);
    // The same for the maximum.
    void SetMaximum(YValueBinding maximum);
    // The label shown with the value: an empty text here.
    virtual YContent GetValueLabel();

    uint8_t GetValueFlags() const noexcept { return valueFlags_; }
    bool HasValueFlag(uint8_t flag) const noexcept { return (valueFlags_ & flag) != 0; }
    void SetValueFlag(uint8_t flag, bool on) noexcept;
    // The user's drag starts: sets the flag (kDragging, or the flag of a
    // drag of another kind) and, unless a drag runs already, calls the
    // drag-start handlers.
    void BeginDragging(uint8_t flag = kDragging);
    // The user's drag (or a drag ended by flags) is over: clears the flags
    // and, when a drag ran, calls the drag-end handlers.
    void EndDragging(uint8_t otherFlags = 0);
    bool IsUserDragging() const noexcept { return userDrag_; }
    // Made on first use.
    YControlNotifyEvent& GetDragStartEvent();
    YControlNotifyEvent& GetDragEndEvent();
    uint8_t GetBarAlpha() const noexcept { return barAlpha_; }
    void SetBarAlpha(uint8_t alpha) noexcept { barAlpha_ = alpha; }
    // The owner's counter of changes in progress (null: none); it must
    // outlive the control.
    void SetChangeCounter(int32_t* counter) noexcept { changeCounter_ = counter; }
    int32_t* GetChangeCounter() const noexcept { return changeCounter_; }

    // User operations (the change pattern). which: kValue or kMaximum.
    void StepValue(int32_t steps, int32_t which = kValue);
    // The position is limited to 0 ... 1; one that is not a number changes nothing.
    void SetNormalizedValue(int32_t which, double position);
    void ResetToDefault();
    // A value without a maximum that has items.
    bool HasItemList();
    // Moves delta items on, wrapping around.
    void CycleItem(int32_t delta);
    // The menu of the value's items (with the value button flag): a plain
    // menu, or below 20 items never, a window grouping the items by their
    // first word when at least five in a row share one.
    void ShowValueMenu();
    // The text prompt for the value or the maximum ("Enter new value",
    // "Enter new maximum value"), shown without blocking; its confirmed
    // text is parsed into the value object.
    void EnterValue(int32_t which);
    // What the prompt's confirmed text does (also for tests and owners).
    void OnValueText(const YString& text);
    void OnMaximumText(const YString& text);
    // The prompt open now, or null.
    YControl* GetEditDialog() const noexcept { return editDialog_.get(); }

    // The shown text from the values ("value .. maximum" with a range,
    // swapping a range whose ends crossed); repaints.
    virtual void Repaint();

    // The control's and the content's attributes, then the child elements
    // "value" and "maxvalue" become owned value objects.
    void LoadFromXML(YXMLItem& element) override;
    void UpdatePosition() override;
    void Paint(YDrawer& drawer) override;
    bool SaveState(YXMLItem& element) override;
    // "selected" sets the item index, else the values load themselves.
    void LoadState(YXMLItem& element) override;
    // The defaults.
    void OnNoSavedState() override;

protected:
    // Runs a change of the value objects by the change pattern (without the
    // notification, which the caller runs inside via Notify).
    class ChangeScope
    {
    public:
        explicit ChangeScope(YControlValue& control);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        YControlValue& control_;
        YWindowLockGuard lock_;
    };

    YValue* ValueObject(int32_t which) const noexcept { return which == kMaximum ? maximum_.Get() : value_.Get(); }
    // Brings an object set from outside into its range.
    static void Validate(YValue* value);
    // The value's item index (NormalizedValueToIndex).
    int32_t CurrentItemIndex() const;
    // Wheel notches: whole ones (120 a notch), or the sign of a smaller turn.
    static int32_t WheelSteps(int32_t delta) noexcept;
    // The keys every value control shares: Home and End go to the ends of
    // the object, the arrows step it by 10 (by 1 with Control); their
    // releases are swallowed. 0 for any other message.
    int32_t ProcessStepKeys(const YControlMessage& message, int32_t which);
    // Sets the item chosen in a menu (the change pattern, then Update).
    void ChooseItem(int32_t index);
    // The content with the upper-case permission off, so units keep their case.
    void PaintValueContent(YDrawer& drawer, YContent& content, const YRect& rect);

private:
    struct DragEvents
    {
        YControlNotifyEvent start;
        YControlNotifyEvent end;
    };
    DragEvents& Drag();

    void ShowPlainMenu(int32_t count, int32_t current);
    void ShowGroupedMenu(int32_t count, int32_t current);
    void ReleaseOwnedValues();
    void OnEditDialogClosed(const YOnNotifyParams& params);
    void OnPromptReleaseTick(const YOnNotifyParams& params);

    YValueBinding value_;
    YValueBinding maximum_;
    std::unique_ptr<YValueMenuPresenter::OpenMenu> valueMenu_;
    uint8_t valueFlags_ = 0;
    uint8_t barAlpha_ = 0;
    bool userDrag_ = false;
    int32_t* changeCounter_ = nullptr;
    // The prompt of the last EnterValue and which object it edits.
    std::unique_ptr<YControl> editDialog_;
    int32_t editing_ = kValue;
    // Gives a closed prompt's hidden native window up once its close has run.
    YTimer promptRelease_;
    std::unique_ptr<DragEvents> dragEvents_;
};
