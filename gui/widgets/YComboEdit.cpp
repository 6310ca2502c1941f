/*
 * Couples a text edit with a popup list of fixed texts. The button click and the Up and Down keys
 * both lead to ShowMenu, which copies items_ into menu rows; the menu later reports a row index to
 * OnMenuClosed, which looks the text up again and hands it to SetText. The window lock guards
 * items_, and the methods that use it release the lock before opening the menu or setting the
 * text.
 */
#include "gui/widgets/YComboEdit.h"

#include "framework/core/YTranslation.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLItemIterator.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"

YComboEdit::YComboEdit(YControl* parent, const YString& identifier, const YString& text)
    : YEdit(parent, identifier, text, true)
{
    YContent content;
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName("downtriangle"));
    menuButton_ = YButton::ConstructWithContent(this, "Menu", content, this, &YComboEdit::OnMenuButton);
    menuButton_->EditFlags().useParentHelp = true;
    // Tab does not stop at the button, so keyboard users open the menu from the edit itself
    // through ProcessMessage.
    menuButton_->EditFlags().tabStop = false;
    MakeLayout<YLayoutRight>().Add(*menuButton_);
}

YComboEdit::~YComboEdit()
{
    // The menu's callback captures this, so the menu goes first, while items_ and the edit base
    // are still whole.
    menu_.reset();
}

void YComboEdit::SetItems(const std::vector<YString>& texts)
{
    YWindowLockGuard lock(*this, YERWLock::kWrite);
    items_ = texts;
}

void YComboEdit::ShowMenu()
{
    std::vector<YPopupMenuRow> rows;
    {
        YWindowLockGuard lock(*this, YERWLock::kRead);
        // Each row carries its position in items_ as the number that OnMenuClosed gets back.
        for (size_t i = 0; i < items_.size(); ++i)
            rows.push_back(YPopupMenuRow{items_[i], -1, int32_t(i), true});
    }
    menu_.reset();
    menu_ = ShowPopupMenu(*this, rows, [this](int32_t index) { OnMenuClosed(index); });
}

void YComboEdit::OnMenuClosed(int32_t index)
{
    YString text;
    {
        YWindowLockGuard lock(*this, YERWLock::kRead);
        // SetItems may have shortened the list while the menu was open: index 4 is ignored when
        // only three items remain. This also covers -1.
        if (index < 0 || index >= int32_t(items_.size()))
            return;
        text = items_[size_t(index)];
    }
    SetText(text);
}

void YComboEdit::OnMenuButton(const YOnClickParams& /*params*/)
{
    ShowMenu();
}

int32_t YComboEdit::ProcessMessage(const YControlMessage& message)
{
    const bool upOrDown = message.key == YKeyCode::Up || message.key == YKeyCode::Down;
    if (upOrDown && message.kind == YMessageKind::KeyDown)
    {
        ShowMenu();
        return 1;
    }
    // The release is consumed like the press, so YEdit does not see half of a keystroke.
    if (upOrDown && message.kind == YMessageKind::KeyUp)
        return 1;
    return YEdit::ProcessMessage(message);
}

void YComboEdit::LoadFromXML(YXMLItem& element)
{
    YEdit::LoadFromXML(element);
    YXMLItem* list = element.GetOrCreateSubItem("items");
    // The texts gather in a local vector, and items_ is replaced in one step after the last "item"
    // was read. An absent "items" child yields an empty list.
    std::vector<YString> texts;
    YXMLItemIterator items(list, "item");
    while (YXMLItem* item = items.Next())
        texts.push_back(item->GetRequiredAttribute("text"));
    SetItems(texts);
}

void YComboEdit::CollectHelpInfo(YXMLItem& element)
{
    YEdit::CollectHelpInfo(element);
    YWindowLockGuard lock(*this, YERWLock::kRead);
    element.SetAttribute("controlname", YTranslate("Combo-edit"));
    element.SetAttribute("control", YTranslate("Combo-edit control is editable like normal editor, however you can "
                                               "use button located on the right side to show a menu containing "
                                               "predefined values "));
    element.AddSubItem("controlitem")
        ->SetText(YTranslate("<control>Up, Down or Space key</control> or a click on the button shows the menu."));
}
