/*
 * Keeps a flat vector of entries and shows those of one folder at a time. AddItem finds or creates
 * the tree folder for an entry's path and stores the entry. Repaint rebuilds rows_ from the
 * entries of the tree's current folder, and each row carries its entry's index, which leads from a
 * selection back to the key. Adding an entry does not refresh the rows: that happens when the
 * control is positioned, on a tree selection, in SelectItemByKey or by calling Repaint.
 */
#include "gui/lists/YStringListBoxWithTree.h"

#include "framework/core/YException.h"
#include "framework/core/YStringList.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YSplitter.h"

namespace
{
constexpr char kPathSeparator[] = "#";
constexpr uint8_t kTreeHelpButtonBit = 8;

// A count of 0 gives an empty key, which AddItem takes as the root; "Osc" and "Pitch" with count 2
// give "Osc#Pitch".
YString JoinParts(const YStringList& parts, int32_t count)
{
    YString joined;
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            joined.AppendText(kPathSeparator);
        joined.Append(parts[i]);
    }
    return joined;
}

void SetItemText(YTreeControlItem& item, const YString& text)
{
    YContentData::ForChange(item.content).SetText(text);
}
} // namespace

YStringListBoxWithTree::YStringListBoxWithTree(YControl* parent, const YString& identifier, const YString& rootCaption)
    : YContainer(parent, identifier)
{
    splitter_ = &Make<YSplitter>("splitter", false);
    SetClientControl(splitter_);
    splitter_->SetGridSize(2, 1);

    tree_ = &splitter_->Make<YTreeControl>("tree");
    SetItemText(*tree_->CreateRoot(), rootCaption);
    tree_->SetShowRoot(true);
    tree_->SetMinimalClientSize(YSize{200, 200});
    splitter_->SetCellControl(0, 0, tree_);

    list_ = &splitter_->Make<StringList>("list");
    list_->SetMinimalClientSize(YSize{200, 200});
    // Both lists borrow the same rows, so one rebuild serves whichever is on show and switching
    // the view copies nothing.
    list_->LendItemList(&rows_);
    splitter_->SetCellControl(1, 0, list_);

    singleList_ = &Make<StringList>("listsingle");
    singleList_->SetMinimalClientSize(YSize{300, 200});
    singleList_->LendItemList(&rows_);
    singleList_->SetVisible(false);

    // Added once both lists exist, because the handler repaints through them.
    tree_->OnSelectionChange.AddHandler(this, &YStringListBoxWithTree::OnTreeSelection);
}

YStringListBoxWithTree::~YStringListBoxWithTree()
{
    // The lists borrow the rows, which go before the lists do.
    list_->LendItemList(nullptr);
    singleList_->LendItemList(nullptr);
}

YTreeControlItem* YStringListBoxWithTree::FindFolder(const YString& pathKey) const
{
    YTreeControlItem* const* found = folders_.Find(pathKey);
    return found ? *found : nullptr;
}

// The tree owns the new item; folders_ and the entries keep plain pointers to it, so taking a
// folder out of the tree would leave them dangling.
YTreeControlItem* YStringListBoxWithTree::AddFolder(YTreeControlItem& parent, const YString& text,
                                                    const YString& pathKey)
{
    auto item = std::make_unique<YTreeControlItem>();
    SetItemText(*item, text);
    YTreeControlItem* folder = parent.AddChild(std::move(item));
    folders_.Add(pathKey, folder);
    return folder;
}

// With the parts "A", "B", "C" the text is "C" and the path key "A#B"; the loop finds or creates
// "A", then "A#B", and the entry goes into the latter. A single part leaves the path key empty, so
// its entry goes to the root.
void YStringListBoxWithTree::AddItem(YStringList& parts, int64_t key)
{
    const int32_t count = parts.Count();
    if (count == 0)
        return;
    const YString text = parts[count - 1];
    parts.RemoveAt(count - 1);
    const int32_t folderParts = count - 1;
    const YString pathKey = JoinParts(parts, folderParts);
    YTreeControlItem* folder = tree_->GetRoot();
    if (!pathKey.IsEmpty())
    {
        if (YTreeControlItem* found = FindFolder(pathKey))
            folder = found;
        else
        {
            YString prefix;
            for (int32_t i = 0; i < folderParts; ++i)
            {
                if (!prefix.IsEmpty())
                    prefix.AppendText(kPathSeparator);
                prefix.Append(parts[i]);
                YTreeControlItem* next = FindFolder(prefix);
                folder = next ? next : AddFolder(*folder, parts[i], prefix);
            }
        }
    }
    entries_.push_back(Entry{folder, text, key});
}

void YStringListBoxWithTree::AddItemByPath(const YString& text, const YString& separator, int64_t key)
{
    YStringList parts;
    text.SplitAtString(separator, parts);
    AddItem(parts, key);
}

void YStringListBoxWithTree::SelectItemByKey(int64_t key)
{
    int32_t entry = 0;
    while (entry < GetEntryCount() && entries_[size_t(entry)].key != key)
        ++entry;
    if (entry == GetEntryCount())
        YThrowTranslated("Unknown item to set.");
    // The false suppresses the notification, so OnTreeSelection does not run and the rows must be
    // rebuilt here before one can be selected.
    tree_->SetCurrentItem(entries_[size_t(entry)].folder, false);
    Repaint();
    // The entry's own row: rows of equal text stay apart.
    for (int32_t row = 0; row < rows_.Count(); ++row)
        if (rows_[row]->data.GetValue() == entry)
        {
            // Set in both lists, since the layout may not have chosen yet which one is shown.
            list_->SetSelection(row, false);
            singleList_->SetSelection(row, false);
            break;
        }
}

YStringListBoxWithTree::StringList& YStringListBoxWithTree::GetShownList() const
{
    // The view's choice, which stays when the window is hidden (after OK).
    return singleList_->Flags().visible ? *singleList_ : *list_;
}

bool YStringListBoxWithTree::HasSelectedItem() const
{
    const StringList& list = GetShownList();
    return list.IsValidIndex(list.GetCurrentIndex());
}

int64_t YStringListBoxWithTree::GetSelectedKey() const
{
    const StringList& list = GetShownList();
    if (!list.IsValidIndex(list.GetCurrentIndex()))
        return -1;
    // The row holds an index into entries_, not the key. A caller that uses -1 as a key cannot
    // tell it from no selection.
    const intptr_t entry = list.GetItem(list.GetCurrentIndex())->data.GetValue();
    if (entry < 0 || entry >= intptr_t(entries_.size()))
        return -1;
    return entries_[size_t(entry)].key;
}

void YStringListBoxWithTree::OnTreeSelection(const YOnNotifyParams& /*params*/)
{
    Repaint();
}

void YStringListBoxWithTree::Repaint()
{
    // A null current folder matches no entry, as an entry's folder is never null, so the rows end
    // up empty. The lists are repainted only once rows_ is complete.
    const YTreeControlItem* folder = tree_->GetCurrentItem();
    rows_.Clear();
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        if (entries_[i].folder != folder)
            continue;
        auto row = std::make_unique<YStringListBoxItem>(entries_[i].text);
        row->data.SetValue(intptr_t(i));
        rows_.Add(std::move(row));
    }
    list_->Repaint();
    singleList_->Repaint();
}

void YStringListBoxWithTree::ChooseView()
{
    const bool split = !tree_->GetRoot()->HasNoChildren();
    // PrepareLayout and UpdatePosition both come here, so a view that already fits is left alone.
    if (splitter_->Flags().visible == split &&
        GetClientControl() == (split ? static_cast<YControl*>(splitter_) : singleList_))
        return;
    // The switch takes effect in the layout under way; no update of its own.
    YRealizedSuspension suspension(*this);
    splitter_->SetVisible(split);
    singleList_->SetVisible(!split);
    SetClientControl(split ? static_cast<YControl*>(splitter_) : singleList_);
}

void YStringListBoxWithTree::PrepareLayout()
{
    // Comes before the base's step so that the base prepares the client control chosen now.
    ChooseView();
    YContainer::PrepareLayout();
}

void YStringListBoxWithTree::UpdatePosition()
{
    ChooseView();
    // The tree would make its first item current when it is placed, without
    // a notification: taken first, the first display shows that folder's rows.
    if (!tree_->GetCurrentItem())
        tree_->SetCurrentItem(tree_->GetFirstItem(), false);
    Repaint();
    YContainer::UpdatePosition();
}

YStringListBoxWithTreeWindow::YStringListBoxWithTreeWindow(const YString& identifier, const YString& title,
                                                           const YString& rootCaption)
    : YStringListBoxWithTree(nullptr, identifier, rootCaption)
{
    CreateWindow(nullptr, title, 0, YPoint{0, 0}, YSize{1, 1}, false);
    EditFlags().saveSubControlState = false;
    EditFlags().autoSaveState = false;
    // Clears that one bit and keeps the other caption buttons; the cast is needed because ~ yields
    // an int.
    SetCaptionButtonSet(uint8_t(GetCaptionButtonSet() & ~kTreeHelpButtonBit));
    // Both lists get the handler, as either may be the one on show.
    GetList().GetLeftDoubleClickEvent().AddHandler(this, &YStringListBoxWithTreeWindow::OnRowDoubleClick);
    GetSingleList().GetLeftDoubleClickEvent().AddHandler(this, &YStringListBoxWithTreeWindow::OnRowDoubleClick);
    CreateOkCancelButtonBar(buttons_, *this, true);
}

void YStringListBoxWithTreeWindow::OnRowDoubleClick(const YOnClickParams& /*params*/)
{
    // Without a current row a double click leaves the window open.
    if (HasSelectedItem())
        CloseWindow(YModalValue::Ok);
}
