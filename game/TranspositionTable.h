#pragma once
// Position hash -> score, filled during one search. An entry, once there, is never overwritten.
// Hashes built from the players' keys lie in 0..32767, so they index a flat array; other key tables
// fall back to an ordered map.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TranspositionTable {
public:
    static constexpr int FLAT_KEYS = 1 << 15;

    // flat: every hash the search will see lies in 0..FLAT_KEYS - 1.
    explicit TranspositionTable(bool flat);

    bool find(int key, int& score) const {
        if (!flat_) return findWide(key, score);
        if (!(present_[key >> 6] >> (key & 63) & 1)) return false;
        score = scores_[key];
        return true;
    }
    // Stores key -> score unless key already has an entry.
    void add(int key, int score) {
        if (!flat_) return addWide(key, score);
        std::uint64_t& word = present_[key >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (key & 63);
        if (word & bit) return;
        word |= bit;
        scores_[key] = score;
        ++size_;
    }
    std::size_t size() const { return flat_ ? size_ : wide_.size(); }
    // Every entry, by increasing key.
    std::vector<std::pair<int, int>> entries() const;

private:
    bool findWide(int key, int& score) const;
    void addWide(int key, int score);

    bool flat_;
    std::vector<int> scores_;
    std::vector<std::uint64_t> present_;
    std::size_t size_ = 0;
    std::map<int, int> wide_;
};
