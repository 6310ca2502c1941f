#pragma once

class YControl;
class YPhaseScopeFeed;

// The widener's phase scope: the only client of the effect's area, inside a
// border, under the name "scope" with its help. The area owns it. GUI thread.
YPhaseScopeFeed* BuildSolvimbraPhaseScope(YControl& area);
