#pragma once
// Float to int cut toward zero, defined for every float: values beyond int saturate at its ends and
// NaN gives 0 (a plain cast of those is undefined).
#include <climits>

inline int truncateToInt(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
