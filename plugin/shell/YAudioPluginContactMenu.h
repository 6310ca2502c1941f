#pragma once

#include <memory>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YControlLink.h"
#include "plugin/editors/YAudioPluginEditor.h"

class YOpenPopupMenu;

// The menu of the editor's info (help) button: the product and its version
// as its title, then "Help" (the editor's help page), the product page in
// the browser and a mail to the vendor's support about the product (each
// says so in a box, with its address, when the desktop has no opener for
// it). Rows whose text is empty are left out. GUI thread only.
class YAudioPluginContactMenu final : public YEventTarget
{
public:
    struct Texts
    {
        YString product;
        YString version;
        YString productPage;
        YString contactAddress;
    };

    YAudioPluginContactMenu();
    ~YAudioPluginContactMenu() override;

    void SetTexts(const Texts& texts) { texts_ = texts; }
    const Texts& GetTexts() const noexcept { return texts_; }
    // Makes the editor's own help button open this menu.
    void Attach(YAudioPluginEditor::Root& editor);
    // Shows the menu at the attached editor (nothing when none is).
    void Show();
    // The menu shown now, or null.
    YOpenPopupMenu* GetOpenMenu() const noexcept { return open_.get(); }

private:
    void OnInfoButton(const YOnNotifyParams& params);
    void Run(int32_t command);
    void TellNoOpener(const YString& message, const YString& target);

    Texts texts_;
    YControlLinkTo<YAudioPluginEditor::Root> editor_;
    std::unique_ptr<YOpenPopupMenu> open_; // while the menu is open
};
