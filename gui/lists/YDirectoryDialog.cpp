/*
 * Lets the user choose a folder in a tree window, and shows such a folder in a field as a path
 * relative to a fixed root. The field's text is its only value: OnSelect opens the window on the
 * folder it names, and OK writes the choice back through SetPath. Opening does not block; the
 * answer arrives later in a callback, and the field owns the dialog meanwhile.
 */
#include "gui/lists/YDirectoryDialog.h"

#include "framework/core/YMessage.h"
#include "framework/core/YPathName.h"
#include "framework/core/YTranslation.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/lists/YDirectoryTreeControl.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YMessageDialogWindow.h"

namespace
{
constexpr YSize kTreeMinimalSize{300, 300};
} // namespace

YDirectoryDialog::YDirectoryDialog(const YString& name, const YString& caption, const YString& rootPath,
                                   bool withButtons)
    : YWindow(nullptr, YFormat(YString("Directory_{0}"), name), caption, 0)
{
    // Passes listFiles as false and readSettings as true; the latter gives the tree rows at least
    // 18 high.
    tree_ = &Make<YDirectoryTreeControl>("tree", rootPath, false, true);
    tree_->SetMinimalClientSize(kTreeMinimalSize);
    // With null the tree makes its own bottom layout for the buttons; for the root "/" it also
    // adds the shortcuts and the drives button.
    tree_->AddDirectoryButtons(nullptr, false);
    SetClientControl(tree_);
    customPanel_ = &Make<YContainer>("custom");
    if (withButtons)
        CreateOkCancelButtonBar(buttons_, *this, true);
    MakeLayout<YLayoutBottom>().Add(*customPanel_);
}

YDirectoryDialog::~YDirectoryDialog() = default;

YString YDirectoryDialog::GetChosenPath() const
{
    return tree_->GetItemPath(tree_->GetCurrentItem());
}

YDirectoryEdit::YDirectoryEdit(YControl* parent, const YString& identifier, const YString& rootPath)
    : YPanel(parent, identifier, false), rootPath_(rootPath)
{
    edit_ = &Make<YEdit>("path", YString(), true);
    edit_->EditFlags().useParentHelp = true;
    edit_->EditFlags().upperCase = false;
    SetClientControl(edit_);
    edit_->GetChangeEvent().AddHandler(this, &YDirectoryEdit::OnEditChanged);

    auto* select = &Make<YButton>("select", MakeIconLabel("search", YString()));
    select->EditFlags().useParentHelp = true;
    select->SetLayoutRatio(YPoint{0, select->GetLayoutRatio().y});
    select->GetPressEvent().AddHandler(this, &YDirectoryEdit::OnSelect);
    selectButton_ = select;
    MakeLayout<YLayoutRight>().Add(*select);
}

YDirectoryEdit::~YDirectoryEdit() = default;

YString YDirectoryEdit::GetPath() const
{
    return YFile::AppendRelativePath(rootPath_, edit_->GetText());
}

void YDirectoryEdit::SetPath(const YString& path)
{
    // With the root "/data", the path "/data/a/b" is shown as "a/b", and GetPath joins the two
    // again.
    edit_->SetText(YFile::MakeRelativePath(path, rootPath_));
}

void YDirectoryEdit::OnEditChanged(const YOnNotifyParams& /*params*/)
{
    FireNotify();
}

void YDirectoryEdit::OnSelect(const YOnClickParams& /*params*/)
{
    // Closes a dialog still open from an earlier press before another one is made under the same
    // name.
    dialog_.reset();
    auto dialog = std::make_unique<YDirectoryDialog>(GetIdentifier(), YTranslate("Select path"), rootPath_, true);
    // When part of the path is missing, the deepest folder found is selected instead.
    dialog->GetTree().SelectPathInRoot(edit_->GetText(), false);
    const YDirectoryDialog& chosen = *dialog; // kept by its dialog while it answers
    dialog_ = std::make_unique<YNonBlockingDialog>(std::move(dialog), this,
                                                   [this, &chosen](YModalValue answer)
                                                   {
                                                       if (answer != YModalValue::Ok)
                                                           return;
                                                       // The text is set before the notification, so
                                                       // handlers that call GetPath read the new folder.
                                                       SetPath(chosen.GetChosenPath());
                                                       FireNotify();
                                                   });
}

YNonBlockingDialog* YDirectoryEdit::GetOpenDialog() const noexcept
{
    // An answered dialog stays in dialog_ until the next OnSelect, so the pointer alone does not
    // tell whether it is open.
    return dialog_ && dialog_->IsWaiting() ? dialog_.get() : nullptr;
}

void YDirectoryEdit::LoadState(YXMLItem& element)
{
    // Comes first so that the handlers called next find the loaded text.
    YPanel::LoadState(element);
    GetStateLoadedEvent().CallHandlers(MakeNotifyParams(this));
}
