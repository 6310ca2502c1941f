#pragma once

#include "gui/control/YChild.h"
#include "gui/lists/YFileDialog.h"
#include "presets/YCategorizerItemInfoEditor.h"
#include "presets/YCategorizerStateEditor.h"

class YCategorizer;
class YXMLItem;
struct YCategoryItemInfo;
struct YCategoryState;

// The file dialog that saves a categorized item: in its custom panel the
// category buttons ("State") and the item info edits ("Info"), which change
// the caller's state and info directly, whether the user confirms or not.
// The categorizer, state and info belong to the caller and outlive the
// dialog (state and info may be null). GUI thread only.
class YCategorizerSaveDialog : public YFileDialog
{
public:
    YCategorizerSaveDialog(const YString& identifier, const YString& title, YCategorizer& categorizer,
                           YCategoryState* state, YCategoryItemInfo* info);
    ~YCategorizerSaveDialog() override;

    // Writes the settings as the item named by the chosen folder and file
    // name, with the state and the info; throws what the writing throws.
    void SaveItem(YXMLItem& settings);

    YCategorizerStateEditor& GetStateEditor() const noexcept { return *stateEditor_; }
    YCategorizerItemInfoEditor& GetInfoEditor() const noexcept { return *infoEditor_; }

private:
    YCategorizer& categorizer_;
    YCategoryState* state_;
    YCategoryItemInfo* info_;
    // After the records they point at, so they die first.
    YChild<YCategorizerStateEditor> stateEditor_;
    YChild<YCategorizerItemInfoEditor> infoEditor_;
};
