/*
 * Holds the setup, the map fallback and the listing. The flat arrays get their full size at
 * construction, because find and add index them without a bounds check.
 */
#include "game/TranspositionTable.h"

TranspositionTable::TranspositionTable(bool flat) : flat_(flat) {
    if (flat_) {
        scores_.resize(FLAT_KEYS);
        present_.resize(FLAT_KEYS / 64);
    }
}

bool TranspositionTable::findWide(int key, int& score) const {
    auto it = wide_.find(key);
    if (it == wide_.end()) return false;
    score = it->second;
    return true;
}

// Like the flat branch, emplace keeps an existing entry.
void TranspositionTable::addWide(int key, int score) { wide_.emplace(key, score); }

std::vector<std::pair<int, int>> TranspositionTable::entries() const {
    if (!flat_) return {wide_.begin(), wide_.end()};
    std::vector<std::pair<int, int>> out;
    out.reserve(size_);
    for (int key = 0; key < FLAT_KEYS; ++key)
        if (present_[key >> 6] >> (key & 63) & 1) out.emplace_back(key, scores_[key]);
    return out;
}
