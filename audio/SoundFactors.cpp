#include "audio/SoundFactors.h"

namespace {
// Below the middle both fall linearly to 0; above it they climb by a tenth of the constant per step of 5.
float factor(int setting, float above) {
    if (setting < 50) return 2.0f * static_cast<float>(setting) / 100.0f;
    if (setting == 50) return 1.0f;
    return (static_cast<float>(setting) / 50.0f - 1.0f) * above;
}
}  // namespace

float volumeFactor(int setting) { return factor(setting, 16.777216f); }
float frequencyFactor(int setting) { return factor(setting, 1024.0f); }
