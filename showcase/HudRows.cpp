/*
 * Turns row and column numbers into rectangles in fractions of the panel, and creates a pair of
 * texts side by side in each.
 */
#include "showcase/HudRows.h"

#include "hud/iText.h"

namespace showcase {

namespace {
constexpr float ROW = 0.1f;
float top(int row) { return row * ROW; }
float bottom(int row) { return (row + 1) * ROW; }
}  // namespace

Indicator labelledValue(int row, const wchar_t* label) {
    return {CreateText(0.02f, top(row), 0.4f, bottom(row), 0, label), CreateText(0.4f, top(row), 1, bottom(row), 0, nullptr)};
}

Indicator labelledIndicator(int row, int column, const wchar_t* name, const wchar_t* initial) {
    // Column 0 has its name from 0.02 to 0.40 and its state to 0.49; any other column, 0.52 to
    // 0.90 and 0.99.
    const float left = column ? 0.52f : 0.02f;
    return {CreateText(left, top(row), left + 0.38f, bottom(row), 0, name),
            CreateText(left + 0.38f, top(row), left + 0.47f, bottom(row), 0, initial)};
}

}  // namespace showcase
