#include "gui/widgets/YPopupMenuPresenter.h"

#include <utility>

namespace
{
YPopupMenuPresenter* gPresenter = nullptr;
} // namespace

YPopupMenuPresenter* GetPopupMenuPresenter() noexcept
{
    return gPresenter;
}

YPopupMenuPresenter* SetPopupMenuPresenter(YPopupMenuPresenter* presenter) noexcept
{
    return std::exchange(gPresenter, presenter);
}

std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows,
                                              YPopupMenuPresenter::ChoiceHandler onClosed)
{
    if (!gPresenter)
        return nullptr;
    return gPresenter->Show(owner, rows, std::move(onClosed));
}

std::unique_ptr<YOpenPopupMenu> ShowPopupMenu(YControl& owner, const std::vector<YPopupMenuRow>& rows, int32_t columns,
                                              YPopupMenuPresenter::ChoiceHandler onClosed)
{
    if (!gPresenter)
        return nullptr;
    return gPresenter->ShowInColumns(owner, rows, columns, std::move(onClosed));
}
