/*
 * Compares vectors and matrices one component at a time, and streams both operands through the
 * printers defined here when a comparison fails.
 */
#pragma once
// Float-tolerant comparisons of vectors and matrices, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/Matrix.h"

inline std::ostream& operator<<(std::ostream& os, const Vector& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline std::ostream& operator<<(std::ostream& os, const Matrix& m) {
    for (int i = 0; i < 4; ++i) {
        // Only row 0 opens the bracket; later rows start with a bar, so the matrix stays on one
        // line.
        os << (i ? " | " : "[");
        for (int j = 0; j < 4; ++j) os << (j ? " " : "") << m.m[i][j];
    }
    return os << ']';
}

inline testing::AssertionResult nearlyEqual(const Vector& actual, const Vector& expected, float eps = 1e-5f) {
    // The tolerance is absolute and inclusive: near 1000 adjacent floats lie about 6e-5 apart, so
    // the default 1e-5 demands equality there.
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

inline testing::AssertionResult nearlyEqual(const Matrix& actual, const Matrix& expected, float eps = 1e-5f) {
    // Stops at the first differing element, named from one: i = 3, j = 0 prints m41.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(actual.m[i][j] - expected.m[i][j]) > eps)
                return testing::AssertionFailure()
                       << actual << " is not " << expected << " (m" << i + 1 << j + 1 << ')';
    return testing::AssertionSuccess();
}
