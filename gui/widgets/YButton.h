#pragma once

#include <cstdint>

#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YControlContent.h"
#include "gui/widgets/YStateLink.h"

// The standard kinds of push button: caption, icon and modal value.
enum class YStdButton : int32_t
{
    Ok = 0,
    Cancel = 1,
    Close = 2,
    Yes = 3,
    No = 4,
    Process = 5,
};

// The push button: a plain button, a switch that stays pressed, or a member
// of a radio group that shares one integer. Its content is always centred.
// A left press and release over it, or Return while it has the focus (or
// anywhere in its window while it is the window's default button), presses
// it: a switch toggles (and fires its change notification), the press event
// (click event 4) is posted, and a button with a modal value closes its
// window with it.
//
// Threads: GUI thread only; every operation holds the window lock (read
// mode for queries, SetSwitched and ClearSwitchedContent, write mode for the
// other changes).
class YButton : public YControlContent
{
public:
    // A button of a standard kind (others give an empty button): the
    // translated caption with its icon, the kind's modal value, and a
    // minimal client height of at least 24.
    YButton(YControl* parent, const YString& identifier, YStdButton kind);
    // A button showing the content (shared, made centred).
    YButton(YControl* parent, const YString& identifier, const YContent& content);

    // Owners document the button through these: the first fires after the
    // button was prepared for a documentation screenshot, the second when
    // its documentation is generated, with the context as the item. The
    // data word is the button.
    using DocumentationEvent = YEvent<YOnItemParams<YDocumentationContext*>>;
    DocumentationEvent prepareDocEvent;
    DocumentationEvent generateDocEvent;
    // The same with a handler of the press event: a member operation of the
    // target, or a callable the target owns.
    template <class Target, class Handler>
    static YButton* ConstructWithContent(YControl* parent, const YString& identifier, const YContent& content,
                                         Target* target, Handler handler)
    {
        auto* button = &parent->Make<YButton>(identifier, content);
        button->GetPressEvent().AddHandler(target, handler);
        return button;
    }

    bool IsDefault() const noexcept { return default_; }
    // Marks the button as the default one: bold font, and the window's
    // default messages (Return) reach it. No repaint.
    void SetDefault();
    // The value with which a press closes the window; None: it does not.
    YModalValue GetModalResult() const noexcept { return modalValue_; }
    void SetModalResult(YModalValue result) noexcept { modalValue_ = result; }

    bool IsSwitchable() const noexcept { return switchable_; }
    void SetSwitchable(bool on) noexcept { switchable_ = on; }
    bool IsUnswitchable() const noexcept { return unswitchable_; }
    void SetUnswitchable(bool on) noexcept { unswitchable_ = on; }
    // In a radio group: whether the shared integer selects this button;
    // otherwise the switched state in use.
    bool IsChecked() const;
    // The pressed look: checked, or held by the mouse or by Return.
    bool IsPressedLook() const;
    // In a radio group the argument is not used: the button becomes the
    // selected one, or (unswitchable and already selected) the group takes
    // the unswitched value. Otherwise the switched state becomes the state.
    void SetSwitched(bool state);
    void SetSwitchedValue(int32_t value);
    void SetUnswitchedValue(int32_t value);
    int32_t GetSwitchedValue() const noexcept { return switchedValue_; }
    int32_t GetUnswitchedValue() const noexcept { return unswitchedValue_; }
    // Joins the radio group of the integer (null: leaves it). Buttons sharing
    // the integer form one group; the integer must outlive them.
    void SetGroupValueLink(int32_t* groupValue);
    int32_t* GetGroupValueLink() const noexcept { return groupValue_; }
    // Binds the switched state (see YStateLink).
    void SetSwitchedLink(const YBoolLink& link);
    // The content shown while switched on (shared, made centred).
    void SetSwitchedContent(const YContent& content);
    void ClearSwitchedContent();
    // Type "button" with the style's face, or "nobackground" with an overlay
    // of its own; takes the type's default size.
    void SetShowBackground(bool show);
    // The standard colour of the overlay without background (1 "shape").
    void SetHighlightColor(YStdColor color) noexcept { highlightColor_ = color; }

    // Where a press takes effect (the point in window coordinates).
    virtual void Press(YPoint windowPoint);
    void Press() { Press(YPoint{}); }

    // The switched content while switched on, else the content.
    YContent GetContent() override;
    // The control's attributes, the content's, then "switchable",
    // "unswitchable", "switched", "switchedvalue", "unswitchedvalue",
    // "modalvalue" and "showbackground".
    void LoadFromXML(YXMLItem& element) override;
    uint8_t GetDrawState() override;
    bool PaintBackground(YDrawer& drawer) override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(const YControlMessage& message) override;
    int32_t ProcessDefaultMessage(const YControlMessage& message) override;
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override;
    void PrepareGenerateDoc() override;
    void GenerateDoc(YDocumentationContext& context) override;
    // A switch or a radio member saves "switched" (1 when checked).
    bool SaveState(YXMLItem& element) override;
    void LoadState(YXMLItem& element) override;

protected:
    // The steps of a press: nothing at the start; the end presses when the
    // point (window coordinates) lies on the button. The Return key's end
    // always presses.
    virtual void OnPressStart(YPoint /*windowPoint*/) {}
    virtual void OnPressEnd(YPoint windowPoint);
    virtual void OnAltPressStart(YPoint /*windowPoint*/) {}
    virtual void OnAltPressEnd(YPoint windowPoint) { Press(windowPoint); }
    // Centres every content the button receives.
    void OnContentChanged(YContent& content) override;

    bool IsMousePressed() const noexcept { return mousePressed_; }
    bool IsKeyPressed() const noexcept { return keyPressed_; }

private:
    void InitButton();
    // The Return key's press and release, from the focus or as the default button.
    int32_t ProcessReturnKey(const YControlMessage& message);

    YContent switchedContent_;
    bool hasSwitchedContent_ = false;
    bool switchable_ = false;
    bool unswitchable_ = false;
    bool default_ = false;
    bool mousePressed_ = false;
    bool keyPressed_ = false;
    YStateVariable<bool> switched_{false, true};
    int32_t* groupValue_ = nullptr;
    int32_t switchedValue_ = 0;
    int32_t unswitchedValue_ = -1;
    YStdColor highlightColor_ = YStdColor::Shape;
    YModalValue modalValue_ = YModalValue::None;
};
