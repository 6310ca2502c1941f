#pragma once

// GUI descriptions as the editor reads them: with the list, tree, menu bar
// and file controls registered beside the widgets, loaded, laid out and
// painted through the GUI description target's test style, with what that
// target checks.
#include <cstddef>
#include <cstdint>

#include "fuzz/gui/control/GuiXmlFuzzing.h"
#include "gui/lists/YListXmlCreators.h"

inline void FuzzGuiXmlWithLists(const uint8_t* data, size_t size)
{
    FuzzGuiXmlWithRows(data, size, {&RegisterListXmlCreators});
}
