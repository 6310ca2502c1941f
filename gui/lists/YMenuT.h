#pragma once

#include <cstdint>
#include <memory>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YControlEventParams.h"
#include "gui/lists/YListBoxT.h"
#include "gui/lists/YMenuCore.h"

// The pop-up menu template: YMenuCore's behaviour over a list of rows of
// one type. Instances: YMenu over YMenuItem rows, and the combo edit's
// drop-down over YComboEditMenuItem rows.
//
// What an Item must have besides what YListBoxT asks:
//   int64_t id;                          the id reported when it is chosen
//   YControlNotifyEvent event;           posted with the row when it is chosen
//   YMenuCore* GetSubMenuCore() const;   the sub-menu it opens, or null
//
// The menu owns its row list and the rows in it. Threads: GUI thread only,
// under the menu window's lock as YMenuCore says.
template <class Item>
class YMenuT : public YListBoxT<Item, YMenuCore>
{
public:
    // A hidden menu window, owned by the owner's window (null: none), with
    // an empty row list.
    YMenuT(YControl* owner, const YString& identifier) : YListBoxT<Item, YMenuCore>(owner, identifier)
    {
        this->CreateItemList();
    }
    // A sub-menu deleted while it is open leaves no link to it behind.
    ~YMenuT() override { this->LeaveChain(); }

    // The chosen row (null when none); only the root menu of a chain gets it.
    Item* GetChosenRow() const noexcept { return chosenRow_; }

protected:
    YMenuCore* GetRowSubMenu(int32_t index) const override { return this->GetItem(index)->GetSubMenuCore(); }
    int64_t GetRowId(int32_t index) const override { return this->GetItem(index)->id; }
    void PostRowEvent(int32_t index) override
    {
        Item* row = this->GetItem(index);
        YOnNotifyParams params;
        params.value = int64_t(reinterpret_cast<intptr_t>(row));
        row->event.Post(GetGlobalEventProcessor(), params);
    }
    void TakeChosenRow(YMenuCore& menu, int32_t index) override
    {
        auto* same = dynamic_cast<YMenuT*>(&menu);
        chosenRow_ = same && same->IsValidIndex(index) ? same->GetItem(index) : nullptr;
    }
    void ClearChosenRow() noexcept override { chosenRow_ = nullptr; }

private:
    Item* chosenRow_ = nullptr;
};
