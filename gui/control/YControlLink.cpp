/*
 * Keeps one singly linked chain per target control: setting a link unhooks it from the old target
 * and puts it at the front of the new one's chain.
 */
#include "gui/control/YControlLink.h"

#include "gui/control/YControl.h"

void YControlLink::Set(YControl* target) noexcept
{
    if (target == target_)
        return;
    if (target_)
        for (YControlLink** at = &target_->incomingLinks_; *at; at = &(*at)->next_)
            if (*at == this)
            {
                *at = next_;
                break;
            }
    target_ = target;
    next_ = nullptr;
    if (target)
    {
        next_ = target->incomingLinks_;
        target->incomingLinks_ = this;
    }
}

void YControlLink::ClearLinksTo(YControlLink*& first) noexcept
{
    while (YControlLink* link = first)
    {
        // The head moves on before next_ is wiped, or the rest of the chain would be lost.
        first = link->next_;
        link->target_ = nullptr;
        link->next_ = nullptr;
    }
}
