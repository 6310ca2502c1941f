/*
 * Runs a control tree in a headless window and records what reaches it. The ControlWindowTest
 * fixture owns the root; a test adds children, calls Show, and then sends input through Mouse, Key
 * or Stroke. ProbeControl stores the messages and paints it receives, and ClickRecorder stores
 * click events. Window messages are handled by the window system, while Deliver runs the global
 * event processor, so a test may need both before it looks at the records.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlEventParams.h"
#include "gui/drawing/YDrawer.h"
#include "tests/gui/window/HeadlessTestSupport.h"

// A control placed at a fixed rectangle of its parent that records the
// messages reaching it, paints itself in one colour (unless transparent)
// and counts its paints with the rectangles they covered.
class ProbeControl : public YControl
{
public:
    ProbeControl(YControl* parent, const char* identifier, YRect rect, YColor color = YColor(0, 0, 0, 0))
        : YControl(parent, identifier), color(color)
    {
        EditFlags().automaticSize = false;
        EditFlags().autoDetectMinimalSize = false;
        SetPosition(YPoint{rect.left, rect.top});
        // The edges of the rectangle are inclusive, hence the + 1: 0 to 199 is 200 pixels wide.
        SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
    }

    int32_t ProcessMessage(const YControlMessage& message) override
    {
        // Stored before the hook runs, so a message that onMessage answers is in the record too.
        messages.push_back(message);
        // A nonzero answer from the hook ends the handling here; zero lets the base class process
        // the message as usual.
        if (onMessage)
            if (const int32_t result = onMessage(message))
                return result;
        return YControl::ProcessMessage(message);
    }
    void Paint(YDrawer& drawer) override
    {
        // The clip rectangle shows how much of the control this paint was asked to cover, which
        // tells a partial repaint from a full one.
        painted.push_back(drawer.GetClipRect());
        if (onPaint)
            onPaint(drawer);
        // The fill comes after onPaint, so a control with both blends its colour over what the
        // hook drew. An alpha of 0 skips the fill.
        if (color.a != 0)
        {
            const YSize size = GetDisplayedSize();
            drawer.FillRectangle(YRect{0, 0, size.width - 1, size.height - 1}, color, YColorOp::Alphablend);
        }
    }
    void ShowHelp(int32_t /*mode*/, YControl* /*subject*/) override { ++helpShown; }
    void DragOver(YControl* source, YPoint point) override { dragOvers.push_back({source, point}); }
    YStdCursor GetCursorAt(YPoint point, YCursor*& cursor) override
    {
        // With an override set, the cursor argument is left untouched.
        return cursorOverride ? *cursorOverride : YControl::GetCursorAt(point, cursor);
    }

    std::vector<YMessageKind> Kinds() const
    {
        std::vector<YMessageKind> kinds;
        for (const YControlMessage& message : messages)
            kinds.push_back(message.kind);
        return kinds;
    }

    YColor color;
    std::vector<YControlMessage> messages;
    std::function<int32_t(const YControlMessage&)> onMessage;
    std::function<void(YDrawer&)> onPaint;
    std::vector<YRect> painted;
    std::vector<std::pair<YControl*, YPoint>> dragOvers;
    int helpShown = 0;
    std::optional<YStdCursor> cursorOverride;
};

// Collects the click events of controls as they are delivered.
class ClickRecorder : public YEventTarget
{
public:
    struct Click
    {
        int event;
        YControl* control;
        YPoint point;
    };

    void Watch(YControl& control)
    {
        control.GetLeftClickEvent().AddHandler(this, &ClickRecorder::OnLeft);
        control.GetRightClickEvent().AddHandler(this, &ClickRecorder::OnRight);
        control.GetLeftDoubleClickEvent().AddHandler(this, &ClickRecorder::OnLeftDouble);
    }
    // The numbers 1, 2 and 5 tell the three handlers apart in Click::event.
    void OnLeft(const YOnClickParams& params) { Add(1, params); }
    void OnRight(const YOnClickParams& params) { Add(2, params); }
    void OnLeftDouble(const YOnClickParams& params) { Add(5, params); }

    std::vector<Click> clicks;

private:
    void Add(int event, const YOnClickParams& params)
    {
        clicks.push_back(Click{event, GetClickSender(params), GetClickPoint(params)});
    }
};

// A headless window (the root) of a fixed size at (100, 50) on the screen,
// its children placed where the tests put them.
class ControlWindowTest : public HeadlessTest
{
protected:
    ControlWindowTest()
        : root_(std::make_unique<ProbeControl>(nullptr, "Root", YRect{0, 0, 199, 149}, YColor(40, 40, 40, 255)))
    {
        // The processor is global and is created when there is none yet, so it can carry over from
        // an earlier test. Running it here keeps leftover events out of the new test.
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        GetGlobalEventProcessor()->ProcessEvents();
        root_->EditFlags().resizableX = false;
        root_->EditFlags().resizableY = false;
    }
    ~ControlWindowTest() override
    {
        // The root is destroyed first, while the base fixture's window system still exists. The
        // processor then runs what is still queued, so that it does not reach the next test.
        root_.reset();
        GetGlobalEventProcessor()->ProcessEvents();
    }

    // Opens the window, lays it out, shows and activates it.
    void Show()
    {
        // The order matters: the window has to be open before it can be realized, and activation
        // comes last.
        OpenWindow(*root_, YPoint{100, 50}, root_->GetSize());
        Realize(*root_);
        system_->InjectActivation(*root_, true);
        system_->ProcessEvents();
    }
    void Mouse(YMessageKind kind, YPoint point, uint8_t modifiers = 0)
    {
        // Injection and processing go together, so the message has been handled before the test's
        // next statement.
        system_->InjectMouse(*root_, kind, point, modifiers);
        system_->ProcessEvents();
    }
    void Key(YMessageKind kind, uint32_t key, uint8_t modifiers = 0)
    {
        system_->InjectKey(*root_, kind, key, 0, modifiers);
        system_->ProcessEvents();
    }
    // Presses and releases a key; returns what the press answered.
    int32_t Stroke(uint32_t key, uint8_t modifiers = 0)
    {
        YControlMessage message;
        message.kind = YMessageKind::KeyDown;
        message.key = key;
        message.modifiers = modifiers;
        // Dispatched straight to the root, not through the window system as in Key, because the
        // answer to the press is needed. The answer to the release is dropped.
        const int32_t result = root_->DispatchMessage(message);
        message.kind = YMessageKind::KeyUp;
        root_->DispatchMessage(message);
        return result;
    }
    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }
    // Flushes the window's dirty region and paints what it asks for.
    void Repaint() { system_->PumpMessagesFor(*root_, 0); }
    // The record is dereferenced without a check, so the window system must already know the root.
    YWindowSystemHeadless::Window& Record() { return *system_->GetRecord(*root_); }

    // A derived fixture whose members the root uses has to reset it in its own destructor, since
    // those members are gone by the time this class's destructor runs. The second reset then does
    // nothing.
    std::unique_ptr<ProbeControl> root_;
};
