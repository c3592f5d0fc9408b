#pragma once
// The mixer's resampling filter: a sinc under a Kaiser window, 24 taps at a step up to 1, so that the
// images of a tone up to 0.4 of the source rate lie at least 60 dB under it (a straight line between
// two samples leaves them about 25 dB under). Reading faster than one source frame per output frame,
// the filter widens with the step, so what the output rate cannot hold is taken out instead of folding
// back.
#include <vector>

namespace platform {

class ResamplingKernel {
public:
    static constexpr int HALF_TAPS = 12;    // source frames on each side of a read at a step up to 1
    static constexpr int PHASES = 128;      // table rows per source frame; weights between rows interpolated
    static constexpr double MAX_STRETCH = 4;  // past a step of 4 the filter stays this wide
    static constexpr int MAX_TAPS = 2 * HALF_TAPS * 4;

    static const ResamplingKernel& instance();

    // Source frames on each side of a read at this step: the read at i + t weighs frames
    // i - halfWidth + 1 .. i + halfWidth.
    static int halfWidth(double step);
    // Those 2 x halfWidth(step) weights for a read at a fraction 0 <= t < 1 past a frame; they sum to 1.
    void weights(float t, double step, float* out) const;
    // For a step up to 1, the same weights as two rows: w = base + f x slope, where base and slope follow
    // each other at the pointer, each 2 x HALF_TAPS long, or 4 x HALF_TAPS with every weight twice in a
    // row (`twice`, for stereo frames).
    const float* rowsAt(float t, bool twice, float& f) const;

private:
    ResamplingKernel();
    float at(double x) const;  // the filter's value x source frames from the read, from the table

    std::vector<float> table;  // the filter at PHASES points per frame over -HALF_TAPS .. HALF_TAPS
    std::vector<float> rows;   // PHASES + 1 rows of 2 x HALF_TAPS weights, for t = row / PHASES
    std::vector<float> baseAndSlope[2];  // PHASES rows of base then slope, once and twice over
};

}  // namespace platform
