#include "game/ui/hall/LadderRewardFill.h"

#include <algorithm>
#include <cmath>

namespace zentrove {

double LadderRewardFill::width(double score, const std::vector<double>& scores, double x) {
    if (scores.empty()) return 0;
    if (score >= scores.back()) return FULL;
    const int n = std::min<int>(BOXES, static_cast<int>(scores.size()));
    double start = EMPTY, startScore = 0, end = 0, endScore = 0;
    for (int i = 0; i < n; ++i) {
        const double rowScore = scores[i];
        if (score < rowScore) {
            end = BOX_START + BOX_STEP * i - x;
            endScore = rowScore;
            if (i >= 1) {
                start = BOX_START + BOX_STEP * (i - 1) - x + BOX_WIDTH;
                startScore = scores[i - 1];
            }
            // Two rows of one score (or a first row at or below 0) leave no span to share out.
            if (!(endScore - startScore > 0)) return end;
            return start + (score - startScore) / (endScore - startScore) * (end - start);
        }
        if (score == rowScore) return BOX_START - 5 + BOX_STEP * i - x + BOX_WIDTH / 2;
    }
    // Past every counted box but short of the last row: the counted boxes are all reached.
    return FULL;
}

}  // namespace zentrove
