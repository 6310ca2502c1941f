/*
 * Fills a grouped list window with the plug-in's parameters and opens it as a dialog that does not
 * block. MakeParameterSelector gives each listed parameter its index as key, so the key read back
 * after OK is the index that goes to onChosen. The dialog takes over the window, and its answer
 * callback reads the selection from there.
 */
#include "gui/lists/YParameterSelector.h"

#include "framework/core/SubstringSearch.h"
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YNonBlockingDialog.h"

namespace
{
std::unique_ptr<YStringListBoxWithTreeWindow> MakeParameterSelector(YParameterSource& parameters, int32_t current)
{
    auto window = std::make_unique<YStringListBoxWithTreeWindow>("ParameterSelector", YTranslate("Select parameter"),
                                                                 YTranslate("Global"));
    SubstringSearch reserved;
    PrepareSubstringSearch(reserved, "Reserved ", false);
    const int32_t count = parameters.GetParameterCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const YString identifier = parameters.GetParameterID(i);
        // A negative result means not found. The key stays the parameter's own index although
        // others are left out: "Osc - Pitch" at index 5 becomes the row "Pitch" in the folder
        // "Osc" with key 5.
        if (RunSubstringSearch(reserved, identifier, 0) < 0)
            window->AddItemByPath(identifier, " - ", i);
    }
    // An unlisted current parameter preselects nothing.
    YGuardedVoid("LetUserSelectParameterNoWait", [&] { window->SelectItemByKey(current); });
    return window;
}
} // namespace

std::unique_ptr<YNonBlockingDialog> LetUserSelectParameterNoWait(YParameterSource& parameters, YControl* parent,
                                                                 int32_t current,
                                                                 std::function<void(int32_t chosen)> onChosen)
{
    std::unique_ptr<YStringListBoxWithTreeWindow> window = MakeParameterSelector(parameters, current);
    YStringListBoxWithTreeWindow& list = *window; // the dialog keeps it while it can answer
    return std::make_unique<YNonBlockingDialog>(std::move(window), parent,
                                                [&list, onChosen = std::move(onChosen)](YModalValue value)
                                                {
                                                    if (value != YModalValue::Ok)
                                                        return;
                                                    // The keys were added as 32-bit indices, so the
                                                    // narrowing loses nothing; without a current row the
                                                    // key is -1 and onChosen is not called.
                                                    const auto chosen = int32_t(list.GetSelectedKey());
                                                    if (chosen >= 0)
                                                        onChosen(chosen);
                                                });
}
