// The item info editor of categorized items.
#include "presets/YCategorizerItemInfoEditor.h"

#include "framework/core/YTranslation.h"
#include "gui/widgets/YDialogBuilding.h"

namespace
{
constexpr int32_t kAuthorWidth = 150;
}

// Builds either edits or links for the two addresses. The members of the other kind stay empty, so
// code that serves both modes has to test them for null.
YCategorizerItemInfoEditor::YCategorizerItemInfoEditor(YControl* parent, const YString& identifier, bool editable)
    : YContainer(parent, identifier)
{
    author_.Make(*this, "Author", YString(), false);
    author_->SetMinimalClientSize(YSize{kAuthorWidth, 0});
    author_->SetReadOnly(!editable);
    CreateLabelledControl(*this, YContent::FromText(YTranslate("Author")), *author_);
    const auto addAddress = [&](const char* caption, const char* name, YChild<YEdit>& edit, YChild<YStaticLink>& link)
    {
        YControl* control = nullptr;
        if (editable)
            control = &edit.Make(*this, name, YString(), false);
        else
            control = &link.Make(*this, name, YString());
        CreateLabelledControl(*this, YContent::FromText(YTranslate(caption)), *control);
    };
    addAddress("WWW", "WWW", web_, webLink_);
    addAddress("E-mail", "EMail", email_, emailLink_);
    info_.Make(*this, "Info", YString(), editable);
    info_->SetReadOnly(!editable);
    SetClientControl(info_.Get());
    // Only editable mode attaches the handler, which is why OnEditChange may use the web and
    // e-mail edits without a test.
    if (editable)
        for (YEdit* edit : {author_.Get(), web_.Get(), email_.Get(), static_cast<YEdit*>(info_.Get())})
            edit->GetChangeEvent().AddHandler(this, &YCategorizerItemInfoEditor::OnEditChange);
    ShowInfo();
}

YCategorizerItemInfoEditor::~YCategorizerItemInfoEditor() = default;

void YCategorizerItemInfoEditor::SetItemInfo(YCategoryItemInfo& info)
{
    if (info.shown != &info)
    {
        // Only the pointer is kept, so the record passed in may be a temporary, but the one it
        // points at must live on. Edits go straight into that one.
        own_.shown = info.shown;
        own_.shared = true;
    }
    else if (info.shared)
    {
        // The binding stays as it was: the texts are copied into the record already shown, which
        // may be another owner's, and only if they differ.
        own_.shared = true;
        if (CompareCategoryItemInfo(*own_.shown, info) != 0)
            *own_.shown = info;
    }
    else
    {
        // A plain record is shown through a copy of its texts.
        own_ = info;
        // Assigning a record copies its four texts only. Without this reset the editor would go on
        // showing and changing the record bound before.
        own_.shown = &own_;
        own_.shared = false;
    }
    ShowInfo();
}

void YCategorizerItemInfoEditor::ShowInfo()
{
    const YCategoryItemInfo& shown = *own_.shown;
    author_->SetText(shown.author);
    info_->SetText(shown.info);
    if (web_)
        web_->SetText(shown.www);
    if (email_)
        email_->SetText(shown.email);
    for (auto [link, text] : {std::pair{webLink_.Get(), &shown.www}, std::pair{emailLink_.Get(), &shown.email}})
        if (link)
        {
            link->SetTarget(*text);
            link->SetVisible(!text->IsEmpty());
        }
}

// Any change copies all four texts into the shown record, so the handler need not know which edit
// sent it.
void YCategorizerItemInfoEditor::OnEditChange(const YOnNotifyParams&)
{
    YCategoryItemInfo& shown = *own_.shown;
    shown.author = author_->GetText();
    shown.www = web_->GetText();
    shown.email = email_->GetText();
    shown.info = info_->GetText();
}
