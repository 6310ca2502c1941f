#pragma once

#include <utility>
#include <vector>

// Stands in for the widgets' text-entry dialog: records the frequency editors
// that the fake factory adds to it.
class YEditTextDialog
{
public:
    std::vector<std::pair<double, double>> pianos;
};

inline void AddFakePiano(YEditTextDialog& dialog, double minHertz, double maxHertz)
{
    dialog.pianos.emplace_back(minHertz, maxHertz);
}
