#pragma once
// Scratch lists that every frame fills and empties keep their grown memory between uses.

#include <vector>

namespace iw {

// Gives a list's grown memory back to where it came from, unless that place has a list again.
template <class T>
void keepMemory(std::vector<T>& home, std::vector<T>& used) {
    if (home.empty() && home.capacity() < used.capacity()) {
        used.clear();
        home.swap(used);
    }
}

}  // namespace iw
