#include "gui/widgets/YOpenDialogs.h"

#include <algorithm>

#include "gui/widgets/YNonBlockingDialog.h"

YOpenDialogs::YOpenDialogs() = default;

YOpenDialogs::~YOpenDialogs()
{
    CloseAll();
}

YNonBlockingDialog* YOpenDialogs::Add(std::unique_ptr<YNonBlockingDialog> dialog)
{
    LetAnsweredGo();
    if (!dialog)
        return nullptr;
    dialogs_.push_back(std::move(dialog));
    return dialogs_.back().get();
}

YNonBlockingDialog* YOpenDialogs::GetWaiting() const noexcept
{
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if ((*it)->IsWaiting())
            return it->get();
    return nullptr;
}

void YOpenDialogs::CloseAll()
{
    // The newest first, as a user would close stacked boxes.
    while (!dialogs_.empty())
    {
        std::unique_ptr<YNonBlockingDialog> last = std::move(dialogs_.back());
        dialogs_.pop_back();
        last.reset();
    }
}

void YOpenDialogs::LetAnsweredGo()
{
    std::erase_if(dialogs_, [](const std::unique_ptr<YNonBlockingDialog>& dialog)
                  { return !dialog->IsWaiting() && !dialog->IsAnswering(); });
}

namespace
{
// The holders of the living scopes, the innermost last. Never destroyed: a
// static made before the list (the dialogs of the plug-in's editor side)
// leaves its scope at exit, after the list would have gone. GUI thread only.
std::vector<YOpenDialogs*>& Scopes()
{
    static auto* const scopes = new std::vector<YOpenDialogs*>;
    return *scopes;
}

YOpenDialogs& SharedDialogs()
{
    if (!Scopes().empty())
        return *Scopes().back();
    // Never destroyed: a box left open at exit is not closed after the window system went.
    static YOpenDialogs* const programWide = new YOpenDialogs;
    return *programWide;
}
} // namespace

void KeepUntilAnswered(std::unique_ptr<YNonBlockingDialog> dialog)
{
    SharedDialogs().Add(std::move(dialog));
}

YSharedDialogsScope::YSharedDialogsScope()
{
    Scopes().push_back(&dialogs_);
}

YSharedDialogsScope::~YSharedDialogsScope()
{
    std::erase(Scopes(), &dialogs_);
    dialogs_.CloseAll();
}
