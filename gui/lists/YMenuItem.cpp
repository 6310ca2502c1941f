#include "gui/lists/YMenuItem.h"

#include <iterator>
#include <utility>

#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YMessage.h"
#include "framework/platform/XMLEntitySet.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/stml/YSTML.h"
#include "gui/control/stml/YSTMLTable.h"
#include "gui/lists/YListRowContent.h"
#include "gui/lists/YMenu.h"

namespace
{
// One table line of full height: the icon column (as wide as the widest
// standard icon, so that the texts of all rows line up) and the text column.
constexpr const char* kTextWithDescription =
    "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 "
    "padding=3><center>{0}</center></td><td valign=center autosize=1><left><b>{1}</b><p>{2}</td></tr>";
constexpr const char* kPlainText =
    "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX "
    "fillalpha=50 padding=3><center>{0}</center></td><td valign=center><left>{1}</td></tr>";
constexpr const char* kTextWithBitmap =
    "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 "
    "padding=3><center><img number=0 align=center valign=center></center></td><td valign=center><left>{0}</td></tr>";
constexpr const char* kIconTag = "<img icon={0} align=center valign=center>";
// The document image the bitmap row shows.
constexpr uint32_t kRowImage = 0;

YString IconTag(YStdIcon icon)
{
    if (icon < 0 || icon >= YStdIcon(std::size(kStdIconNames)))
        return YString();
    return YFormat(kIconTag, YString(kStdIconNames[icon]));
}

YContent RowContent(std::unique_ptr<YSTML> document)
{
    YContent content;
    YContentData& data = YContentData::ForChange(content);
    data.SetSTML(std::move(document));
    data.SetBorders(YPoint{0, 0});
    return content;
}
} // namespace

YMenuItem::YMenuItem(const YString& text, const YString& description, YStdIcon icon, int64_t id)
    : id(id),
      content(RowContent(std::make_unique<YSTML>(YFormat(kTextWithDescription, IconTag(icon), text, description))))
{
}

YMenuItem::YMenuItem(const YContent& content, int64_t id) : id(id), content(content) {}

YMenuItem::~YMenuItem() = default;

std::unique_ptr<YMenuItem> YMenuItem::YMenuItemText(const YString& text, YStdIcon icon, int64_t id)
{
    const YString markup = YFormat(kPlainText, IconTag(icon), EscapeXMLText(text));
    return std::unique_ptr<YMenuItem>(new YMenuItem(RowContent(std::make_unique<YSTML>(markup)), id));
}

std::unique_ptr<YMenuItem> YMenuItem::YMenuItemBitmap(const YString& text, const YBitmap& bitmap, int64_t id)
{
    auto document = std::make_unique<YSTML>(YFormat(kTextWithBitmap, text));
    document->AddImage(kRowImage, &bitmap);
    // The picture column is as wide as the standard icons, so that the texts
    // line up, and wider for a wider picture, which would not show at all in
    // a column too narrow for it.
    if (!document->Items().IsEmpty())
        if (auto* row = dynamic_cast<YSTMLTableRow*>(document->Items()[0]); row && !row->Cells().IsEmpty())
            row->Cells()[0]->SetMinimumContentWidth(bitmap.GetWidth());
    return std::unique_ptr<YMenuItem>(new YMenuItem(RowContent(std::move(document)), id));
}

std::unique_ptr<YMenuItem> YMenuItem::YMenuItemContent(const YContent& content, int64_t id)
{
    return std::unique_ptr<YMenuItem>(new YMenuItem(content, id));
}

YMenuCore* YMenuItem::GetSubMenuCore() const noexcept
{
    return subMenu_;
}

void YMenuItem::SetSubMenu(YMenu* menu)
{
    if (menu && menu == ownedSubMenu_.get())
        (void)ownedSubMenu_.release(); // the caller takes the row's menu over
    std::unique_ptr<YMenu> previous = std::move(ownedSubMenu_);
    subMenu_ = menu;
}

void YMenuItem::SetOwnedSubMenu(std::unique_ptr<YMenu> menu)
{
    std::unique_ptr<YMenu> previous = std::move(ownedSubMenu_);
    ownedSubMenu_ = std::move(menu);
    subMenu_ = ownedSubMenu_.get();
}

YComboEditMenuItem::YComboEditMenuItem(const YString& text) : YMenuItem(MakePlainRowContent(text), 0), text(text) {}
