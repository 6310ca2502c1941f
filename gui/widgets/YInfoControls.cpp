/*
 * Gives a button and a check box a caption of a bold title with a text below it. Each constructor
 * starts its base class with empty content, fills a markup template and hands the result to
 * ShowMarkup.
 */
#include "gui/widgets/YInfoControls.h"

#include <iterator>

#include "framework/core/YGuiEnumNames.h"
#include "framework/core/YMessage.h"
#include "gui/control/content/YContentData.h"

namespace
{
// {0} takes the whole icon cell or nothing, {1} the title and {2} the text.
constexpr const char* kButtonCaption =
    "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX padding=3>{0}</td><td "
    "valign=center autosize=1><p><b>{1}</b><p>{2}</td></tr>";
constexpr const char* kIconCell = "<img icon={0} align=center valign=center>";
constexpr const char* kCheckBoxCaption = "<b>{0}</b><p>{1}";

// Makes the content the rich text of the markup, placed at the left and
// centred vertically.
void ShowMarkup(YContent& content, const YString& markup)
{
    YContentData& data = YContentData::ForChange(content);
    data.SetSTMLText(markup);
    data.alignment = YPlacement::LeftCenter;
}
} // namespace

YButtonWithInfo::YButtonWithInfo(YControl* parent, const YString& identifier, const YString& title, const YString& text,
                                 YStdIcon icon)
    : YButton(parent, identifier, YContent())
{
    // The icon indexes kStdIconNames, so a value outside the table, such as a negative one, means
    // no icon. The first table cell then stays in the caption, but empty.
    const bool hasIcon = icon >= 0 && icon < int32_t(std::size(kStdIconNames));
    const YString iconCell = hasIcon ? YFormat(kIconCell, YString(kStdIconNames[icon])) : YString();
    ShowMarkup(ContentForChange(), YFormat(kButtonCaption, iconCell, title, text));
}

YCheckBoxWithInfo::YCheckBoxWithInfo(YControl* parent, const YString& identifier, const YString& title,
                                     const YString& text, const YByteLink& link)
    : YCheckBox(parent, identifier, YContent::FromText(YString()), link)
{
    ShowMarkup(ContentForChange(), YFormat(kCheckBoxCaption, title, text));
    EditFlags().upperCase = false;
}
