#pragma once

#include <memory>
#include <vector>

#include "framework/core/YString.h"
#include "gui/widgets/YEdit.h"

class YButton;

// An edit with a drop-down menu of predefined texts: the user types any
// text or picks one from the menu, which the button at the right edge and
// the Up and Down keys open. A picked text replaces the edit's text without
// a change notification. GUI XML: "comboedit" with "items"/"item" children
// (attribute "text").
//
// Threads: GUI thread only.
class YComboEdit : public YEdit
{
public:
    YComboEdit(YControl* parent, const YString& identifier, const YString& text);
    ~YComboEdit() override;

    // Replaces the menu's texts.
    void SetItems(const std::vector<YString>& texts);
    const std::vector<YString>& GetItems() const noexcept { return items_; }
    // Opens the drop-down menu at the edit (it replaces an open one).
    void ShowMenu();
    // A row was chosen (-1: none).
    void OnMenuClosed(int32_t index);
    YButton* GetMenuButton() const noexcept { return menuButton_; }

    // Reads the edit's attributes, then the texts; an "item" without "text"
    // fails the whole element and applies none of them.
    void LoadFromXML(YXMLItem& element) override;
    void CollectHelpInfo(YXMLItem& element) override;
    int32_t ProcessMessage(const YControlMessage& message) override;

private:
    void OnMenuButton(const YOnClickParams& params);

    std::vector<YString> items_;
    std::unique_ptr<YOpenPopupMenu> menu_;
    YButton* menuButton_ = nullptr;
};
