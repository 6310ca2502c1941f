#pragma once

#include <cstdint>
#include <initializer_list>

class YMenu;

// One row of a meter view's popup menu: caption and help (translated when
// the row is made), the command id, and whether its setting is on (the
// "checkboxon" or "checkboxoff" icon). A row with id 0 is a separator.
struct YMeterMenuRow
{
    const char* caption = nullptr;
    const char* help = nullptr;
    int32_t id = 0;
    bool checked = false;
};

// Appends the rows to the menu. GUI thread.
void AppendMeterMenuRows(YMenu& menu, std::initializer_list<YMeterMenuRow> rows);
