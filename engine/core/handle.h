#pragma once
// Handles: how components keep an entity or component. A handle to something removed tests as
// missing, and using it throws MissingReference, which the hook guard turns into one logged error.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace iw {

// Shared by an object and every handle to it; the object clears `alive` when it is removed.
struct Lifetime {
    bool alive = true;
};

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error("missing reference to " + what) {}
};

std::string demangle(const char* name);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr(object), life(object ? object->lifetime() : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ptr(other.get()), life(other.get() ? other.token() : nullptr) {}

    bool valid() const { return ptr && life && life->alive; }
    explicit operator bool() const { return valid(); }
    // The object, or nullptr when missing.
    T* get() const { return valid() ? ptr : nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    void reset() {
        ptr = nullptr;
        life.reset();
    }
    const std::shared_ptr<const Lifetime>& token() const { return life; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.valid(); }

private:
    T& checked() const {
        if (!valid()) throw MissingReference(demangle(typeid(T).name()));
        return *ptr;
    }

    T* ptr = nullptr;
    std::shared_ptr<const Lifetime> life;
};

// A record that must outlive its entity (a boss's health read after the boss is gone) is shared.
template <class T>
using Shared = std::shared_ptr<T>;

}  // namespace iw
