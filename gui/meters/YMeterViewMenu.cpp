/*
 * Turns row descriptions into menu items, with a checkbox icon showing each setting's state.
 */
#include "gui/meters/YMeterViewMenu.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "gui/lists/YMenu.h"

void AppendMeterMenuRows(YMenu& menu, std::initializer_list<YMeterMenuRow> rows)
{
    // Parsed on the first call and reused after that.
    static const YStdIcon on = ParseStdIconName("checkboxon");
    static const YStdIcon off = ParseStdIconName("checkboxoff");
    for (const YMeterMenuRow& row : rows)
    {
        // A separator's other fields are ignored.
        if (row.id == 0)
        {
            menu.AddSeparator();
            continue;
        }
        menu.AddItem(
            std::make_unique<YMenuItem>(YTranslate(row.caption), YTranslate(row.help), row.checked ? on : off, row.id));
    }
}
