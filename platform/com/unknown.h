// Interface queries by identifier: the component asks a host object whether it supports an
// interface, named by its 128-bit identifier, and gets a typed pointer or nothing.
#pragma once

#include <memory>

#include "platform/com/guid.h"

namespace fz::com {

// Base of every interface. Interfaces derive virtually from it and declare `static constexpr Guid iid`.
class Unknown {
  public:
    virtual ~Unknown() = default;
    // The object seen as the interface iid, or nullptr when it does not support it.
    virtual void* queryInterface(const Guid& iid) = 0;
};

// Implements queryInterface for a class that implements the interfaces Is...
template <class... Is>
class Implements : public Is... {
  public:
    void* queryInterface(const Guid& wanted) override {
        void* found = nullptr;
        ((found == nullptr && wanted == Is::iid ? (found = static_cast<Is*>(this)) : nullptr), ...);
        return found;
    }
};

// The object seen as interface I, sharing ownership with p; empty when it does not support I.
template <class I>
std::shared_ptr<I> query(const std::shared_ptr<Unknown>& p) {
    if (!p)
        return nullptr;
    void* raw = p->queryInterface(I::iid);
    return raw ? std::shared_ptr<I>(p, static_cast<I*>(raw)) : nullptr;
}

template <class I, class From>
std::shared_ptr<I> query(const std::shared_ptr<From>& p) {
    return query<I>(std::static_pointer_cast<Unknown>(p));
}

template <class I>
bool supports(const std::shared_ptr<Unknown>& p) {
    return p && p->queryInterface(I::iid) != nullptr;
}

}  // namespace fz::com
