#pragma once

// Lookups in the editors' control trees.
#include <stdexcept>
#include <string>

#include "gui/control/YControl.h"

// The first control below the parent (pre-order) with the identifier, or null.
inline YControl* FindEditorControl(YControl& parent, const char* identifier)
{
    for (int32_t i = 0; i < parent.GetChildCount(); ++i)
    {
        YControl* child = parent.GetChild(i);
        if (child->GetIdentifier() == YString(identifier))
            return child;
        if (YControl* found = FindEditorControl(*child, identifier))
            return found;
    }
    return nullptr;
}

template <class T>
T& FindEditorControlAs(YControl& root, const char* identifier)
{
    auto* control = dynamic_cast<T*>(FindEditorControl(root, identifier));
    if (!control)
        throw std::runtime_error(std::string("no control ") + identifier);
    return *control;
}
