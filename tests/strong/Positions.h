#pragma once
// Positions for the strong player's tests, drawn as rows of text: x colour 1, o colour 2, . empty.
#include <string>
#include <vector>

#include "game/strong/Position.h"

// rows: up to 15 strings of up to 15 characters, from row 0; toMove: the colour to move.
inline void setUp(strong::Position& position, const std::vector<std::string>& rows, int toMove) {
    position.clear();
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            const char c = rows[row][col];
            if (c == 'x' || c == 'o') position.put(cellOf(static_cast<int>(row), static_cast<int>(col)), c == 'x' ? 1 : 2);
        }
    position.setToMove(toMove);
}

