#include "platform/support/audio/AudioMixerKernel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Kaiser's shape parameter for about 70 dB in the stop band.
constexpr double BETA = 6.8;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// The windowed sinc with its cut at half the source rate, x in source frames.
double filter(double x) {
    constexpr double half = ResamplingKernel::HALF_TAPS;
    if (std::fabs(x) >= half) return 0;
    const double r = x / half;
    const double window = besselI0(BETA * std::sqrt(1 - r * r)) / besselI0(BETA);
    const double px = std::numbers::pi * x;
    return (x == 0 ? 1.0 : std::sin(px) / px) * window;
}

}  // namespace

ResamplingKernel::ResamplingKernel() {
    const int span = 2 * HALF_TAPS * PHASES;
    table.resize(static_cast<std::size_t>(span) + 2);
    for (int i = 0; i <= span; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(filter(static_cast<double>(i) / PHASES - HALF_TAPS));

    constexpr int taps = 2 * HALF_TAPS;
    rows.resize(static_cast<std::size_t>((PHASES + 1) * taps));
    for (int row = 0; row <= PHASES; ++row) {
        const double t = static_cast<double>(row) / PHASES;
        double w[taps], sum = 0;
        for (int j = 0; j < taps; ++j) sum += w[j] = filter(j - HALF_TAPS + 1 - t);
        // Each row sums to exactly 1, so a steady level comes out steady whatever the fraction.
        for (int j = 0; j < taps; ++j) rows[static_cast<std::size_t>(row * taps + j)] = static_cast<float>(w[j] / sum);
    }
    for (int times = 1; times <= 2; ++times) {
        std::vector<float>& table2 = baseAndSlope[times - 1];
        const int width = taps * times;
        table2.resize(static_cast<std::size_t>(PHASES * 2 * width));
        for (int row = 0; row < PHASES; ++row) {
            float* base = table2.data() + row * 2 * width;
            float* slope = base + width;
            for (int j = 0; j < taps; ++j) {
                const float a = rows[static_cast<std::size_t>(row * taps + j)];
                const float b = rows[static_cast<std::size_t>((row + 1) * taps + j)];
                for (int k = 0; k < times; ++k) {
                    base[j * times + k] = a;
                    slope[j * times + k] = b - a;
                }
            }
        }
    }
}

const float* ResamplingKernel::rowsAt(float t, bool twice, float& f) const {
    const float where = t * PHASES;
    const int row = std::min(static_cast<int>(where), PHASES - 1);
    f = where - static_cast<float>(row);
    return baseAndSlope[twice].data() + row * 2 * (twice ? 4 : 2) * HALF_TAPS;
}

const ResamplingKernel& ResamplingKernel::instance() {
    static const ResamplingKernel kernel;
    return kernel;
}

int ResamplingKernel::halfWidth(double step) {
    if (!(step > 1)) return HALF_TAPS;
    return static_cast<int>(std::ceil(HALF_TAPS * std::min(step, MAX_STRETCH)));
}

float ResamplingKernel::at(double x) const {
    const double where = (x + HALF_TAPS) * PHASES;
    if (!(where >= 0) || where >= 2 * HALF_TAPS * PHASES) return 0;
    const auto i = static_cast<std::size_t>(where);
    const float f = static_cast<float>(where - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

void ResamplingKernel::weights(float t, double step, float* out) const {
    constexpr int taps = 2 * HALF_TAPS;
    if (!(step > 1)) {
        const float where = t * PHASES;
        const int row = std::min(static_cast<int>(where), PHASES - 1);
        const float f = where - static_cast<float>(row);
        const float* a = rows.data() + row * taps;
        const float* b = a + taps;
        for (int j = 0; j < taps; ++j) out[j] = a[j] + (b[j] - a[j]) * f;
        return;
    }
    // Widened by the step: the cut falls to half the output's share of the source rate.
    const double stretch = std::min(step, MAX_STRETCH);
    const int half = halfWidth(step);
    float sum = 0;
    for (int j = 0; j < 2 * half; ++j) sum += out[j] = at((j - half + 1 - static_cast<double>(t)) / stretch);
    for (int j = 0; j < 2 * half; ++j) out[j] /= sum;
}

}  // namespace platform
