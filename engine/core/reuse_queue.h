#pragma once
// Freed slots of a pool, handed out again first freed, first out. Objects are freed in batches in the
// order they were made, so reusing them in that order keeps objects made one after another next to
// each other in memory.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace iw {

template <class Slot>
class ReuseQueue {
public:
    bool empty() const { return next == items.size(); }
    void put(Slot slot) { items.push_back(slot); }
    // Puts what waits in address order: after a whole scene is freed, in whatever order its objects
    // were made, the next one is then laid out forward through memory as if carved afresh.
    void sortWaiting() { std::sort(items.begin() + std::ptrdiff_t(next), items.end()); }
    // The oldest freed slot; the queue must not be empty.
    Slot take() {
        Slot slot = items[next++];
        // Drop what has been handed out once it is most of the list, so the list stays short.
        if (next == items.size()) {
            items.clear();
            next = 0;
        } else if (next > 1024 && next * 2 > items.size()) {
            items.erase(items.begin(), items.begin() + std::ptrdiff_t(next));
            next = 0;
        }
        return slot;
    }

private:
    std::vector<Slot> items;
    std::size_t next = 0;
};

}  // namespace iw
