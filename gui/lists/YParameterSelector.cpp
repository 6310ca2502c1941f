#include "gui/lists/YParameterSelector.h"

#include "framework/core/SubstringSearch.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/lists/YStringListBoxWithTree.h"

int32_t LetUserSelectParameter(YParameterSource& parameters, YControl* parent, int32_t current)
{
    YStringListBoxWithTreeWindow window("ParameterSelector", YTranslate("Select parameter"), YTranslate("Global"));
    SubstringSearch reserved;
    PrepareSubstringSearch(reserved, "Reserved ", false);
    const int32_t count = parameters.GetParameterCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const YString identifier = parameters.GetParameterID(i);
        if (RunSubstringSearch(reserved, identifier, 0) < 0)
            window.AddItemByPath(identifier, " - ", i);
    }
    // An unlisted current parameter preselects nothing.
    YGuardedVoid("LetUserSelectParameter", [&] { window.SelectItemByKey(current); });
    if (window.ShowModal(parent) != int32_t(YModalValue::Ok))
        return -1;
    return int32_t(window.GetSelectedKey());
}
