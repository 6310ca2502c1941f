/*
 * Turns a click on the editor's info button into a popup menu and carries out the row the user
 * picks. Attach links the editor and subscribes to its button; each click runs Show, which builds
 * the rows from the texts set at that moment and holds the menu in open_. The pick comes back as a
 * row id to Run, where the web and mail commands first ask whether an opener exists.
 */
#include "plugin/shell/YAudioPluginContactMenu.h"

#include <vector>

#include "framework/core/YMessage.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/YFileLaunch.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "plugin/editors/YAudioPluginEditor.h"

namespace
{
// The values double as row ids: a pick of the product page comes back as 3, and Run casts it to
// the command again.
enum class ContactCommand : int32_t
{
    Title = 1,
    Help,
    ProductPage,
    Mail,
};

YPopupMenuRow ContactRow(const YString& text, ContactCommand command, const char* icon, bool enabled = true)
{
    YPopupMenuRow row;
    row.text = text;
    // A row without an icon gets -1 and no name is parsed.
    row.icon = icon ? ParseStdIconName(icon) : -1;
    row.id = int32_t(command);
    row.enabled = enabled;
    return row;
}

// "Solvimbra 8.10": the menu's title and the subject of a mail.
YString ContactTitle(const YAudioPluginContactMenu::Texts& texts)
{
    YString title = YFormat("{0} {1}", texts.product, texts.version);
    // With one text empty the format leaves a space at one end, and with both empty nothing but a
    // space. Trimming turns the latter into an empty title, which Show leaves out.
    title.Trim();
    return title;
}
} // namespace

YAudioPluginContactMenu::YAudioPluginContactMenu() = default;

YAudioPluginContactMenu::~YAudioPluginContactMenu()
{
    // The menu's callback holds a pointer to this object, so the menu goes while the members that
    // Run uses still exist.
    open_.reset();
}

void YAudioPluginContactMenu::Attach(YAudioPluginEditor::Root& editor)
{
    editor_ = &editor;
    editor.GetInfoButtonEvent().AddHandler(this, &YAudioPluginContactMenu::OnInfoButton);
}

void YAudioPluginContactMenu::OnInfoButton(const YOnNotifyParams& /*params*/)
{
    Show();
}

void YAudioPluginContactMenu::Show()
{
    YControl* editor = editor_.Get();
    if (!editor)
        return;
    std::vector<YPopupMenuRow> rows;
    const YString title = ContactTitle(texts_);
    if (!title.IsEmpty())
        rows.push_back(ContactRow(title, ContactCommand::Title, nullptr, false));
    rows.push_back(ContactRow(YTranslate("Help"), ContactCommand::Help, "help"));
    if (!texts_.productPage.IsEmpty())
        rows.push_back(ContactRow(YTranslate("Product page"), ContactCommand::ProductPage, "www"));
    if (!texts_.contactAddress.IsEmpty())
        rows.push_back(
            ContactRow(YFormat(YTranslate("Contact {0}"), texts_.contactAddress), ContactCommand::Mail, "mail"));
    // The new menu is made before the assignment destroys one still held from an earlier click.
    open_ = ShowPopupMenu(*editor, rows, [this](int32_t id) { Run(id); });
}

// The message arrives translated with its {0} still in place, and the target is put in here, so a
// translation has to keep that mark.
void YAudioPluginContactMenu::TellNoOpener(const YString& message, const YString& target)
{
    // Without the desktop's opener ("xdg-open") the address is all the user gets.
    KeepUntilAnswered(ShowInformationBoxNoWait(
        YContent::FromText(YFormat(message, target), YContentRecord::kClearedTextFormat), editor_.Get(), YString()));
}

void YAudioPluginContactMenu::Run(int32_t command)
{
    switch (ContactCommand(command))
    {
    case ContactCommand::Help:
        // The editor is looked up again because the pick comes later than the check in Show.
        if (YAudioPluginEditor::Root* root = editor_.Get())
            root->ShowOwnHelp();
        break;
    case ContactCommand::ProductPage:
        if (YFile::HasURLOpener())
            YFile::OpenURL(texts_.productPage);
        else
            TellNoOpener(YTranslate("The product page {0} needs a web browser, and none could be started."),
                         texts_.productPage);
        break;
    case ContactCommand::Mail:
        if (YFile::HasURLOpener())
            YFile::ExecuteMail(texts_.contactAddress, ContactTitle(texts_));
        else
            TellNoOpener(YTranslate("Writing to {0} needs a mail program, and none could be started."),
                         texts_.contactAddress);
        break;
    // The title row is shown disabled, and its id does nothing here either.
    case ContactCommand::Title:
        break;
    }
}
