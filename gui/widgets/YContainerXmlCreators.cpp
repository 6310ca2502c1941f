/*
 * Adds two elements to the loader; each creator builds the child with an empty identifier, and the
 * unary plus turns the captureless lambda into a plain function pointer.
 */
#include "gui/widgets/YContainerXmlCreators.h"

#include "gui/control/xml/YXmlCreators.h"
#include "gui/widgets/YStaticMultiLine.h"
#include "gui/widgets/YTabSet.h"

namespace
{
constexpr uint8_t kWrappingText = 8;
} // namespace

void RegisterContainerXmlCreators(YControl::YXmlLoader& loader)
{
    RegisterXmlControl<YStaticMultiLine>(
        loader, "multilinestatic",
        +[](YControl& parent) { return &parent.Make<YStaticMultiLine>(YString(), YString(), kWrappingText); });
    RegisterXmlControl<YTabSet>(
        loader, "tabset", +[](YControl& parent) { return &parent.Make<YTabSet>(YString(), true); });
}
