// The menu of a value control's items: a plain pop-up menu, or a window that
// groups the items by their first word.
#include <memory>
#include <vector>

#include "framework/values/YValue.h"
#include "gui/control/YWidgetServices.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWindowMenu.h"

namespace
{
// The grouped menu's window as the control's open menu: deleting it closes
// the window unanswered.
class GroupedMenu final : public YValueMenuPresenter::OpenMenu
{
public:
    // Takes over the window, so the menu lives exactly as long as this object; resetting
    // valueMenu_ is what destroys it.
    explicit GroupedMenu(std::unique_ptr<YNonBlockingDialog> dialog) : dialog_(std::move(dialog)) {}

private:
    std::unique_ptr<YNonBlockingDialog> dialog_;
};

// Both thresholds must be met before the items are grouped: 19 items get the plain menu whatever
// their texts, and so do 50 items whose longest run of equal keys is 4.
constexpr int32_t kGroupingItemCount = 20;
constexpr int32_t kGroupRun = 5;
constexpr int32_t kRowsPerColumn = 32;

bool IsLetter(YChar c) noexcept
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The text up to the first blank; empty unless the text starts with a letter.
YString GroupingKey(const YString& text)
{
    // Items such as "1/4" get an empty key, which SameKey matches with nothing, so they break a
    // run and stand alone in the grouped menu.
    if (text.IsEmpty() || !IsLetter(text.CharAt(0)))
        return YString();
    const int blank = text.FindChar(u' ');
    // "Saw Up" gives "Saw"; a text without a blank is its own key, so "Saw" falls into the same
    // group.
    return blank < 0 ? text : text.SubString(0, blank);
}

bool SameKey(const YString& a, const YString& b) noexcept
{
    // Two empty keys count as different; otherwise a list of numbers would look like one long run
    // and be grouped.
    return !a.IsEmpty() && YString::Compare(a, 0, b, 0) == 0;
}

// The items' contents, the current one bold and red.
std::vector<YContent> ItemContents(YValue& value, int32_t count, int32_t current)
{
    std::vector<YContent> contents;
    contents.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        YContent content = value.GetItemContent(i);
        if (i == current)
        {
            YContentData& data = YContentData::ForChange(content);
            data.font = YStdFont::Bold;
            data.textColorIndex = YStdColor::Red;
        }
        contents.push_back(content);
    }
    return contents;
}

// Looks for neighbours with equal keys, not for equal keys anywhere in the list: the items keep
// their order, so only adjacent ones can share a row.
bool IsGrouped(const std::vector<YString>& keys)
{
    if (int32_t(keys.size()) < kGroupingItemCount)
        return false;
    int32_t run = 1;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        // The run includes the current item, so it restarts at 1 and not at 0.
        run = SameKey(keys[i], keys[i - 1]) ? run + 1 : 1;
        if (run >= kGroupRun)
            return true;
    }
    return false;
}

// The caption of an item in a row of the key: without the key and its
// blank when a capital letter or a digit follows them.
YContent RowCaption(const YContent& item, const YString& key)
{
    YContent caption = item;
    if (key.IsEmpty())
        return caption;
    YContentData& data = YContentData::Of(caption);
    if (!data.IsPlainText(caption))
        return caption;
    const YString text = caption.GetText();
    // Skips the key and one blank. For the key "Saw" start is 4: "Saw 2" becomes "2", while "Saw
    // up" keeps its full text because a lower-case letter follows.
    const int start = key.Length() + 1;
    // The text is the bare key, or the key and a blank, so shortening it would leave an empty
    // caption.
    if (text.Length() <= start)
        return caption;
    const YChar c = text.CharAt(start);
    if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
        return caption;
    YContentData::ForChange(caption).SetText(text.SubString(start, text.Length() - start));
    return caption;
}
} // namespace

void YControlValue::ShowValueMenu()
{
    if (!HasItemList() || !HasValueFlag(kValueButton))
        return;
    const int32_t count = value_->GetItemCount();
    const int32_t current = CurrentItemIndex();
    std::vector<YString> keys;
    keys.reserve(size_t(count));
    // The keys are taken from the unmodified contents just to choose the kind of menu;
    // ShowGroupedMenu works them out again from the contents it displays.
    for (int32_t i = 0; i < count; ++i)
        keys.push_back(GroupingKey(value_->GetItemContent(i).GetText()));
    if (IsGrouped(keys))
        ShowGroupedMenu(count, current);
    else
        ShowPlainMenu(count, current);
}

void YControlValue::ShowPlainMenu(int32_t count, int32_t current)
{
    std::vector<YContent> contents = ItemContents(*value_, count, current);
    std::vector<YValueMenuPresenter::Row> rows;
    rows.reserve(contents.size());
    for (int32_t i = 0; i < count; ++i)
        rows.push_back(YValueMenuPresenter::Row{contents[size_t(i)], i});
    // The division rounds down, so a column may have to hold more than 32 rows: 63 items still
    // give one column, 64 give two and 100 give three.
    const int32_t columns = count > kRowsPerColumn ? count / kRowsPerColumn : 1;
    // The previous menu goes before the next is requested, and valueMenu_ stays empty when no
    // presenter is installed.
    valueMenu_.reset();
    if (YValueMenuPresenter* presenter = CurrentWidgetServices().valueMenus)
        valueMenu_ = presenter->Show(*this, rows, columns,
                                     [this](int32_t index)
                                     {
                                         // The choice arrives after this method has returned, when
                                         // the value may be gone; a negative index chooses
                                         // nothing.
                                         if (value_ && index >= 0)
                                             ChooseItem(index);
                                     });
}

void YControlValue::ShowGroupedMenu(int32_t count, int32_t current)
{
    std::vector<YContent> contents = ItemContents(*value_, count, current);
    std::vector<YString> keys;
    keys.reserve(size_t(count));
    for (const YContent& content : contents)
        keys.push_back(GroupingKey(content.GetText()));
    // Looks only at the following item, so it is also true for the last item of a run. The loop
    // below therefore tests for a key equal to the previous one first.
    auto standsAlone = [&](int32_t i)
    { return i + 1 >= count || keys[size_t(i)].IsEmpty() || !SameKey(keys[size_t(i)], keys[size_t(i) + 1]); };

    YString identifier = GetIdentifier();
    identifier.AppendText("Menu");
    auto window = std::make_unique<YWindowMenu>(this, identifier);
    YLayout* row = nullptr;
    YString rowKey;
    bool rowBeganAlone = false;
    bool rowTookEqualKeys = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const YString& key = keys[size_t(i)];
        // For the keys A A B C D D the rows are A A, then B C, then D D. B opens a row alone and
        // C, also alone, joins it; D starts a group and needs a row of its own. The first item
        // fails both tests, so row is set before it is used.
        if (i > 0 && SameKey(key, keys[size_t(i) - 1]))
            rowTookEqualKeys = true;
        else if (!(i > 0 && rowBeganAlone && !rowTookEqualKeys && standsAlone(i)))
        {
            // A new row, headed by its key (or a blank when the item stands alone).
            row = &window->MakeLayout<YLayoutLeft>();
            const bool grouped = !standsAlone(i);
            // An empty rowKey makes RowCaption leave the captions whole, which a row of unrelated
            // items needs because its label shows no key.
            rowKey = grouped ? key : YString();
            auto* label = &window->Make<YStatic>(
                YString(), YContent::FromText(grouped ? key : YString(" "), YContentRecord::kPlainTextFormat), false);
            label->SetLayoutPlacement(YPlacement::CenterCenter);
            label->SetLayoutBorder(YPoint{4, label->GetLayoutBorder().y});
            label->SetFont(YStdFont::Large1);
            label->SetLayoutRatio(YPoint{0, 0});
            row->Add(*label);
            rowBeganAlone = !grouped;
            rowTookEqualKeys = false;
        }
        auto* button = &window->Make<YButton>(YString::FromInteger(i), RowCaption(contents[size_t(i)], rowKey));
        // The item index travels as the modal result, and ModalChoiceIndex turns it back into an
        // index in the dialog's callback below.
        button->SetModalResult(ModalChoice(i));
        button->EditFlags().upperCase = false;
        row->Add(*button);
    }
    valueMenu_.reset();
    // The dialog takes the window over here, so all rows and buttons must have been added by now.
    auto dialog = std::make_unique<YNonBlockingDialog>(std::move(window), this,
                                                       [this](YModalValue result)
                                                       {
                                                           const int32_t chosen = ModalChoiceIndex(result);
                                                           // A result that maps to a negative index leaves the
                                                           // value as it is, as does a value that has gone
                                                           // while the menu was open.
                                                           if (value_ && chosen >= 0)
                                                               ChooseItem(chosen);
                                                       });
    valueMenu_ = std::make_unique<GroupedMenu>(std::move(dialog));
}
