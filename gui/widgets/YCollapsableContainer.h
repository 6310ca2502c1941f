#pragma once

#include <cstdint>

#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStateLink.h"

class YButton;
class YLayoutSide;
class YSplitter;

// A container the user collapses and expands with its collapse button.
// Expanded, its inner container "Container" (which holds the user's
// controls) fills it and the button "Collapse" sits in a side layout;
// collapsed, only the button shows, the container shrinks to its minimum
// and (by default) so does the window. In a splitter cell the cell's column
// or row keeps only its minimum while collapsed. The state is its own or an
// outside bool (SetCollapsedLink).
//
// Threads: GUI thread only.
class YCollapsableContainer : public YContainer
{
public:
    // side: where the button sits while expanded; icon 0 or 1 shows
    // "collapseh" (a horizontal collapse), 2 or 3 "collapse".
    YCollapsableContainer(YControl* parent, const YString& identifier, YSide side, int32_t icon);

    YContainer& GetContainer() const noexcept { return *container_; }
    YButton& GetCollapseButton() const noexcept { return *button_; }
    bool IsHorizontal() const noexcept { return horizontal_; }
    bool GetCollapsed() const noexcept { return state_.Get(); }
    // Binds the state (see YStateLink); applied when it changed.
    void SetCollapsedLink(const YBoolLink& link);
    // Whether collapsing shrinks the window (on by default).
    void SetShrinkWindow(bool shrink) noexcept { shrinkWindow_ = shrink; }
    YSize GetSizeDelta() const noexcept { return sizeDelta_; }
    // Puts the container into the splitter's cell and remembers it.
    void PlaceInSplitter(YSplitter& splitter, int32_t column, int32_t row);
    // What a click on the collapse button does: inverts the state, shrinks
    // or restores the window, posts the change notification.
    void Toggle();

    void PrepareLayout() override;
    void PrepareGenerateDoc() override;
    // Applies a state that changed behind its back (an outside bool).
    void Repaint();

private:
    void ApplyState();
    void OnCollapseButton(const YOnClickParams& params);

    YContainer* container_;
    YButton* button_;
    YLayoutSide* buttonLayout_;
    bool horizontal_;
    YStateVariable<bool> state_;
    bool applied_ = false;
    bool shrinkWindow_ = true;
    YSize sizeDelta_{-1, -1};
    YSplitter* splitter_ = nullptr;
    int32_t cellColumn_ = 0;
    int32_t cellRow_ = 0;
    bool ratiosSaved_ = false;
    YPoint collapsedRatios_;
    YPoint expandedRatios_;
};
