#include "gui/widgets/YAskQuestion.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"

namespace
{
// The question mark of the style's standard bitmaps.
constexpr int32_t kQuestionBitmap = 3;
} // namespace

bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault, const YString& title)
{
    YForcedCursorSuspension cursor;
    YContent icon(std::make_unique<YContentData>());
    YContentData::ForChange(icon).SetStdBitmap(kQuestionBitmap);
    auto dialog = std::make_unique<YMessageDialogWindow>(owner, title.IsEmpty() ? YTranslate("Question") : title,
                                                         message, icon, 2, yesIsDefault ? 0 : 1);
    YButton& yes = dialog->GetButton(0);
    yes.SetContent(YContent::FromText(YTranslate("Yes")));
    yes.SetModalResult(int32_t(YModalValue::Yes));
    YButton& no = dialog->GetButton(1);
    no.SetContent(YContent::FromText(YTranslate("No")));
    no.SetModalResult(int32_t(YModalValue::No));
    dialog->Flags().closeOnEscape = false;
    return dialog->ShowModal(YControl::CurrentOwner()) == int32_t(YModalValue::Yes);
}
