#pragma once

#include "gui/control/YChild.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YPanel.h"
#include "presets/YCategorizer.h"

class YEdit;
class YMultiLineEdit;
class YStaticLink;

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
    YEdit* GetWebEdit() const noexcept { return web_; }
    YEdit* GetEmailEdit() const noexcept { return email_; }
    // Display mode only (else null).
    YStaticLink* GetWebLink() const noexcept { return webLink_; }
    YStaticLink* GetEmailLink() const noexcept { return emailLink_; }
    YMultiLineEdit& GetInfoEdit() const noexcept { return *info_; }

private:
    void OnEditChange(const YOnNotifyParams& params);
    void ShowInfo();

    YCategoryItemInfo own_;
    YEdit* author_ = nullptr;          // child
    YEdit* web_ = nullptr;             // child, editable mode
    YEdit* email_ = nullptr;           // child, editable mode
    YMultiLineEdit* info_ = nullptr;   // child
    YStaticLink* webLink_ = nullptr;   // child, display mode
    YStaticLink* emailLink_ = nullptr; // child, display mode

    // Declared last, so the children die before the members they use. The edits' handlers point here.
    YChildrenTeardown childrenTeardown_{*this};
};
