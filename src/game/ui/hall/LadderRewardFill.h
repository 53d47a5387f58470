#pragma once
#include <vector>

namespace zentrove {

// Where the ladder lobby's reward bar fills to: box i (from 0) spans 105 + 165 i to 70.25 further in the
// bar's units; the fill is measured from the progress bar, which stands at x in the bar.
class LadderRewardFill {
public:
    static constexpr int BOXES = 4;
    static constexpr double FULL = 610;
    static constexpr double EMPTY = 5;
    static constexpr double BOX_START = 105, BOX_STEP = 165, BOX_WIDTH = 70.25;

    // score: the player's; scores: the rows' in ascending order (the first four count); x: the progress bar's
    // x. An empty list gives 0. A score past every counted row but short of the last row, or a span of no
    // score between two rows, has no fill of its own and keeps the bar from dividing by zero.
    static double width(double score, const std::vector<double>& scores, double x);
};

}  // namespace zentrove
