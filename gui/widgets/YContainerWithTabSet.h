#pragma once

#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTabSet.h"

class YLayoutSwitch;

// A panel with a tab set at the top whose tabs switch the pages of the
// container below it: every page lies in the same place and one is shown.
// Pages may pop out into windows of their own. The panel's change
// notification runs whenever the tab set's does. The documentation shows
// each page in turn.
//
// Threads: GUI thread only.
class YContainerWithTabSet : public YPanel
{
public:
    // The container of the pages, which documents them tab by tab.
    class YContainerType : public YPanel
    {
    public:
        YContainerType(YControl* parent, YContainerWithTabSet& owner, const YString& identifier);

        // Selects every tab in turn and takes a screenshot of its page.
        void GenerateDoc(YDocumentationContext& context) override;

    private:
        YContainerWithTabSet& owner_;
    };

    // The pages' container has the panel look when pagesAsPanel is set.
    YContainerWithTabSet(YControl* parent, const YString& identifier, bool asPanel, bool pagesAsPanel);

    YTabSet& GetTabSet() const noexcept { return *tabSet_; }
    YContainerType& GetPages() const noexcept { return *pages_; }
    YLayoutSwitch& GetPageSwitch() const noexcept { return *pageSwitch_; }

    // A tab for the page (a child of GetPages(), or null for a tab without
    // a page).
    YTabSet::Button& AddPage(const YContent& caption, YControl* page);

private:
    void OnTabSetChanged(const YOnNotifyParams& params);

    YTabSet* tabSet_;
    YContainerType* pages_;
    YLayoutSwitch* pageSwitch_;
};
