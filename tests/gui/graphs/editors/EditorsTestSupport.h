#pragma once

// Lookups in the editors' control trees.
#include <stdexcept>
#include <string>

#include "gui/control/YControl.h"

// The first control of the subtree (pre-order) with the identifier, or null.
inline YControl* FindEditorControl(YControl& root, const char* identifier)
{
    if (root.GetIdentifier() == YString(identifier))
        return &root;
    for (int32_t i = 0; i < root.GetChildCount(); ++i)
        if (YControl* found = FindEditorControl(*root.GetChild(i), identifier))
            return found;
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
