// Help for a control (the help key and the help button) and the steps that
// document a window: preparing it, taking its screenshot and writing it
// into the documentation page, nesting sub-windows in their own markup.
#include <memory>

#include "framework/core/YException.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YWindowSystem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/drawing/YBitmap.h"

namespace
{
// How long a window shown for the documentation may settle and paint.
constexpr int32_t kSettleMs = 2500;

// True only when each of the wanted bits is set: with Command and Shift wanted (0x50), modifiers
// of 0x10 give 0x10 and fail, while 0x70 passes.
bool HasAll(uint8_t modifiers, uint8_t bits) noexcept
{
    return (modifiers & bits) == bits;
}

// Restores the context's level and screenshot when a step ends.
class DocumentationStepScope
{
public:
    explicit DocumentationStepScope(YDocumentationContext& context)
        : context_(context), level_(context.currentLevel), screenshot_(context.screenshot)
    {
        // The context borrows the address of a member, so the picture is valid only while this
        // scope lives; the destructor must put the outer pointer back or the context would keep a
        // dangling one.
        context.screenshot = &picture_;
    }
    ~DocumentationStepScope()
    {
        context_.currentLevel = level_;
        context_.screenshot = screenshot_;
    }
    DocumentationStepScope(const DocumentationStepScope&) = delete;
    DocumentationStepScope& operator=(const DocumentationStepScope&) = delete;

    YBitmap& Picture() noexcept { return picture_; }

private:
    YDocumentationContext& context_;
    int32_t level_;
    YBitmap* screenshot_;
    YBitmap picture_;
};
} // namespace

void YControl::CollectHelpInfo(YXMLItem& element)
{
    if (!help_.IsEmpty())
        element.SetAttribute("info", help_);
}

void YControl::ShowHelp(int32_t mode, YControl* subject)
{
    if (!subject)
        subject = this;
    // The call climbs to the root, which talks to the manager; the subject travels along so that
    // the help is still about the control first asked.
    if (!IsRoot())
    {
        root_->ShowHelp(mode, subject);
        return;
    }
    if (YWindowsCore* manager = YWindowsCore::GetInstance())
        manager->ShowControlHelp(mode, *subject);
}

void YControl::OnHelpButton()
{
    // Outside a real window the modifiers count as none, so the button then shows plain help even
    // in documentation mode.
    const uint8_t modifiers = root_->flags_.window ? GetModifierKeys() : 0;
    if (GetWindowsSettings().documentationMode &&
        HasAll(modifiers, YModifier::Command | YModifier::Option | YModifier::Shift))
        GenerateDocumentation(*this);
    else
        ShowHelp(1, this);
}

void YControl::OnHelpButtonScreenshot()
{
    if (!root_->flags_.window)
        return;
    const uint8_t modifiers = GetModifierKeys();
    // Option must be up, because all three keys together are the combination that OnHelpButton
    // takes for generating documentation.
    if (HasAll(modifiers, YModifier::Command | YModifier::Shift) && !(modifiers & YModifier::Option))
        SaveWindowScreenshot(*this);
}

void YControl::PrepareGenerateDoc()
{
    SetCollapsed(false);
    SetEnabled(true);
    flags_.childrenActive = true;
    flags_.autoSaveState = false;
    // A modal window with this flag closes itself on deactivation (see ProcessMessage), which
    // would end the step while messages are pumped.
    flags_.closeWhenInactive = false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->IsShown())
            children_[i]->PrepareGenerateDoc();
}

void YControl::GenerateDocScreenshot(YDocumentationContext& context, const YString& name, int32_t level)
{
    // The name "#" skips the check for an already documented control, and an empty name is looked
    // up as the control's own identifier.
    if (!name.Equals("#") && context.IsDocumented(name.IsEmpty() ? identifier_ : name))
        return;
    YControl& window = *root_;
    if (GetWindowsSettings().documentationMode)
    {
        PrepareGenerateDoc();
        window.LayoutNow();
        window.Update();
        window.PumpMessagesFor(kSettleMs);
        // Prepared a second time because messages handled while the window settled may have shown
        // further children or changed the flags; the repaint after it then draws that state.
        PrepareGenerateDoc();
        window.Invalidate();
        window.UpdateWindow();
    }
    DocumentationStepScope step(context);
    // The pumped messages may have closed the window, so this is tested before a screenshot is
    // taken.
    if (!IsShown())
        YThrowTranslated("Window has been unexpectedly closed.");
    if (YWindowSystem* system = GetWindowSystem(); system && window.flags_.window)
        system->GetScreenshot(window, step.Picture());
    context.currentLevel = context.defaultLevel;
    // A negative level means the context's default: level -1 with a default of 1 nests, level 0
    // does not nest whatever the default is.
    const bool subWindow = level > 0 || (level < 0 && context.defaultLevel > 0);
    if (!subWindow)
    {
        WriteControlDocumentation(*this, context);
        return;
    }
    // Only a root of type Window keeps the current heading depth; embedded controls and other
    // roots go one heading deeper.
    const bool deeper = !IsRoot() || controlType_ != YControlType::Window;
    if (deeper)
        ++context.headingDepth;
    try
    {
        if (IsRoot())
        {
            context.Write("<div class=\"subwindow\">");
            context.insideSubWindow = true;
            WriteControlDocumentation(*this, context);
            context.insideSubWindow = false;
            context.Write("</div>");
        }
        else
            WriteControlDocumentation(*this, context);
    }
    catch (...)
    {
        // The scope object restores just the level and the screenshot, so the heading depth has to
        // be taken back by hand before the exception goes on.
        context.insideSubWindow = false;
        if (deeper)
            --context.headingDepth;
        throw;
    }
    if (deeper)
        --context.headingDepth;
}
