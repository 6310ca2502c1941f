#pragma once

// A window's caption buttons as the tests of the editor windows see them:
// their identifiers in order, whether one is there, and a click as the
// caption bar raises it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/control/YCaptionButton.h"
#include "gui/control/YControl.h"

inline std::vector<std::string> CaptionButtonNames(YControl& window)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < window.GetCaptionButtonCount(); ++i)
        names.push_back(window.GetCaptionButton(i)->GetIdentifier().ToStdString());
    return names;
}

inline bool HasCaptionButton(YControl& window, const char* identifier)
{
    for (int32_t i = 0; i < window.GetCaptionButtonCount(); ++i)
        if (window.GetCaptionButton(i)->GetIdentifier().Equals(identifier))
            return true;
    return false;
}

inline void ClickCaptionButton(YControl& window, const char* identifier)
{
    for (int32_t i = 0; i < window.GetCaptionButtonCount(); ++i)
        if (window.GetCaptionButton(i)->GetIdentifier().Equals(identifier))
        {
            YOnItemParams<YCaptionButton*> params;
            params.item = window.GetCaptionButton(i);
            params.item->clickEvent.CallHandlers(params);
            return;
        }
    ADD_FAILURE() << identifier;
}
