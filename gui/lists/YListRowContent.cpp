/*
 * Builds the starting contents of rows, each in a fresh YContentData that the returned YContent
 * takes over.
 */
#include "gui/lists/YListRowContent.h"

#include <memory>

#include "gui/control/content/YContentData.h"
#include "gui/control/content/YGuiEnumerations.h"

YContent MakeRowContent()
{
    auto data = std::make_unique<YContentData>();
    data->textFlags = YContentRecord::kPlainTextFormat;
    data->alignment = YPlacement::LeftCenter;
    return YContent(std::move(data));
}

YContent MakePlainRowContent(const YString& text)
{
    // The alignment is left at YContentData's default here, unlike in MakeRowContent.
    auto data = std::make_unique<YContentData>();
    data->SetText(text);
    data->textFlags = YContentRecord::kPlainTextFormat;
    return YContent(std::move(data));
}
