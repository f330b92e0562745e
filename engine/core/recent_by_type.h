#pragma once
// A few answers remembered by the address of a type's record, so the lookups a spawn makes for the
// same few types skip hashing the type's name. A type whose entry another type took is looked up
// afresh; the table behind it stays the truth.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace iw {

template <class Value, std::size_t N = 8>
class RecentByType {
public:
    Value* find(const std::type_info& type) {
        Entry& e = at(type);
        return e.type == &type ? &e.value : nullptr;
    }
    Value& remember(const std::type_info& type, Value value) {
        Entry& e = at(type);
        e = {&type, value};
        return e.value;
    }
    void forget(const std::type_info& type) {
        if (Entry& e = at(type); e.type == &type) e.type = nullptr;
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        Value value{};
    };
    Entry& at(const std::type_info& type) { return entries[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % N]; }
    Entry entries[N];
};

}  // namespace iw
