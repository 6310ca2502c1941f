/*
 * Fills one placement record with the area, the name, the fixed option and border and the
 * translated help, then leaves the making of the scope to CreatePhaseScope and hands back its
 * feed.
 */
#include "plugin/product/SolvimbraPhaseScope.h"

#include "effect/SolvimbraHelpTexts.h"
#include "framework/core/YTranslation.h"
#include "gui/meters/YAudioPhaseScope.h"

namespace
{
constexpr int32_t kScopeSize = 257;
constexpr int32_t kScopeBorder = 4;
} // namespace

YPhaseScopeFeed* BuildSolvimbraPhaseScope(YControl& area)
{
    YPhaseScopePlacement placement;
    placement.area = &area;
    placement.name = "scope";
    placement.option = kScopeSize;
    placement.border = kScopeBorder;
    placement.help = YTranslate(SolvimbraHelp::PhaseScope);
    return CreatePhaseScope(placement);
}
