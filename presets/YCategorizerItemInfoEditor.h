#pragma once

#include "gui/control/YChild.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStaticLink.h"
#include "presets/YCategorizer.h"

// The author, web address, e-mail address and information of a stored
// item: edits that write into the bound record as the user types, or a
// display with the addresses as links (hidden while empty). The record
// shown is the editor's own copy, or, for a record that points at another
// (shared) one, that other record, which must outlive the editor. GUI
// thread only.
class YCategorizerItemInfoEditor : public YContainer
{
public:
    YCategorizerItemInfoEditor(YControl* parent, const YString& identifier, bool editable);
    ~YCategorizerItemInfoEditor() override;

    // Binds the record (see the class comment) and shows its texts.
    void SetItemInfo(YCategoryItemInfo& info);
    // The record the controls show and edit.
    const YCategoryItemInfo& GetShownInfo() const noexcept { return *own_.shown; }

    YEdit& GetAuthorEdit() const noexcept { return *author_; }
    // Editable mode only (else null).
    YEdit* GetWebEdit() const noexcept { return web_.Get(); }
    YEdit* GetEmailEdit() const noexcept { return email_.Get(); }
    // Display mode only (else null).
    YStaticLink* GetWebLink() const noexcept { return webLink_.Get(); }
    YStaticLink* GetEmailLink() const noexcept { return emailLink_.Get(); }
    YMultiLineEdit& GetInfoEdit() const noexcept { return *info_; }

private:
    void OnEditChange(const YOnNotifyParams& params);
    void ShowInfo();

    YCategoryItemInfo own_;
    // After the record the edits write into, so they die first.
    YChild<YEdit> author_;
    YChild<YEdit> web_;   // editable mode
    YChild<YEdit> email_; // editable mode
    YChild<YMultiLineEdit> info_;
    YChild<YStaticLink> webLink_;   // display mode
    YChild<YStaticLink> emailLink_; // display mode
};
