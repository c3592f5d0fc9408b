#pragma once
// A coordinator's fixed table of item pointers. Adding reuses the first free entry before
// appending, so the walked part stays short; removing frees every matching entry and trims the
// free entries at the end.

template <class T, int N>
class SlotList {
public:
    static constexpr int capacity = N;

    // False, changing nothing, when every entry is in use or the item is null. The same pointer
    // may be added twice.
    bool add(T* item) {
        if (!item) return false;
        for (int i = 0; i < used; ++i)
            if (!items[i]) {
                items[i] = item;
                return true;
            }
        if (used >= N) return false;
        items[used++] = item;
        return true;
    }

    // Whether any entry held the item.
    bool remove(const T* item) {
        bool found = false;
        for (int i = 0; i < used; ++i)
            if (items[i] == item) {
                items[i] = nullptr;
                found = true;
            }
        while (used > 0 && !items[used - 1]) --used;
        return found;
    }

    // Calls f on every item in entry order. The count is read afresh on every step, so f may
    // remove the item it is given (or any other).
    template <class F>
    void each(F f) const {
        for (int i = 0; i < used; ++i)
            if (items[i]) f(items[i]);
    }

    // One past the last used entry.
    int count() const { return used; }
    // Null for a free entry or an index outside the used part.
    T* at(int i) const { return i >= 0 && i < used ? items[i] : nullptr; }

private:
    int used = 0;
    T* items[N] = {};
};
