// The save dialog of categorized items.
#include "presets/YCategorizerSaveDialog.h"

#include "framework/core/YPathName.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/lists/YFileSelector.h"
#include "gui/widgets/YPanel.h"
#include "presets/YCategorizer.h"

YCategorizerSaveDialog::YCategorizerSaveDialog(const YString& identifier, const YString& title,
                                               YCategorizer& categorizer, YCategoryState* state,
                                               YCategoryItemInfo* info)
    : YFileDialog(identifier, true, title, &categorizer.fileTypes, categorizer.folder, YFileSelectorFlag::Browser),
      categorizer_(categorizer), state_(state), info_(info)
{
    YContainer& custom = GetCustomPanel();
    // The state editor works on the caller's state itself; with a null state its buttons are
    // disabled.
    stateEditor_.Make(custom, "State", categorizer_, state_);
    infoEditor_.Make(custom, "Info", true);
    if (info_)
    {
        // Edits go straight into the caller's record.
        YCategoryItemInfo link;
        // SetItemInfo keeps only the shown pointer, so this local record may end with the block
        // while the caller's record stays bound.
        link.shown = info_;
        infoEditor_->SetItemInfo(link);
    }
    YLayoutTop& column = custom.MakeLayout<YLayoutTop>();
    column.Add(*stateEditor_);
    column.Add(*infoEditor_);
}

YCategorizerSaveDialog::~YCategorizerSaveDialog() = default;

void YCategorizerSaveDialog::SaveItem(YXMLItem& settings)
{
    const YCategoryState noState;
    const YCategoryItemInfo noInfo;
    // Item names lie below the categorizer's folder, which joins them again.
    const YString path = GetFilePath();
    // With the folder "/Presets", the path "/Presets/Bass/A" becomes "Bass/A", and ItemPath adds
    // the folder again when the file is written. Without a folder the full path is the name.
    const YString name = categorizer_.folder.IsEmpty() ? path : YFile::MakeRelativePath(path, categorizer_.folder);
    // A missing state is saved as empty masks with the value 0.5, a missing info as four empty
    // texts.
    categorizer_.SaveCategorizedItem(name, state_ ? *state_ : noState, info_ ? *info_ : noInfo, settings);
}
