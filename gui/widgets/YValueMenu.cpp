/*
 * Keeps one borrowed presenter pointer for the program; setting it hands back the previous one for
 * restoring.
 */
#include "gui/widgets/YValueMenu.h"

namespace
{
YValueMenuPresenter* presenter = nullptr;
} // namespace

YValueMenuPresenter* GetValueMenuPresenter() noexcept
{
    return presenter;
}

YValueMenuPresenter* SetValueMenuPresenter(YValueMenuPresenter* next) noexcept
{
    YValueMenuPresenter* previous = presenter;
    presenter = next;
    return previous;
}
