#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"

class YControl;
class YNonBlockingDialog;

// The plug-in's automatable parameters as the parameter selector lists
// them: indices 0 to count - 1, each with its identifier (the parameter's
// group parts and name joined with " - "). The plug-in's editor supplies it
// over its plug-in. GUI thread.
class YParameterSource
{
public:
    virtual ~YParameterSource() = default;

    virtual int32_t GetParameterCount() = 0;
    // Empty for an index without a parameter.
    virtual YString GetParameterID(int32_t index) = 0;
};

// Lets the user pick one parameter in a modal window over the parent's
// window ("ParameterSelector", titled "Select parameter", no saved state):
// the parameters grouped into folders by the parts of their identifiers
// below the root "Global", each shown by its last part; parameters whose
// identifier contains "Reserved " (any case) and those without an
// identifier are not listed. The current parameter is preselected when it
// is listed. The window runs no loop of its own (for a plug-in's editor,
// whose loop is the host's): it shows at once, and a parameter chosen with
// OK goes to onChosen when the user confirms; Cancel, or no row chosen (a
// folder without parameters of its own), calls nothing. The parameters are
// read only here. Destroying the returned dialog closes the window
// unanswered. GUI thread.
std::unique_ptr<YNonBlockingDialog> LetUserSelectParameterNoWait(YParameterSource& parameters, YControl* parent,
                                                                 int32_t current,
                                                                 std::function<void(int32_t chosen)> onChosen);
