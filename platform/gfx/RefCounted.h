#pragma once
// Intrusive reference count shared by the device, its resources, the window and the backend object:
// each is created with one reference held by its creator and deletes itself on the last release.
#include <boost/noncopyable.hpp>
#include <cstdint>
#include <utility>

namespace platform::gfx {

class RefCounted : private boost::noncopyable {
public:
    std::uint32_t addRef() { return ++references_; }
    std::uint32_t release();
    std::uint32_t referenceCount() const { return references_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    std::uint32_t references_ = 1;
};

// Holds one reference; for the layer's own members (the engine keeps its own counted pointers).
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* adopted) : object_(adopted) {}
    Ref(const Ref& other) : object_(other.object_) {
        if (object_ != nullptr) {
            object_->addRef();
        }
    }
    Ref& operator=(Ref other) {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() { reset(); }

    static Ref share(T* object) {
        if (object != nullptr) {
            object->addRef();
        }
        return Ref(object);
    }
    void reset() {
        if (object_ != nullptr) {
            object_->release();
            object_ = nullptr;
        }
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Hands the reference out (to a creation call's out parameter).
    T* detach() {
        T* object = object_;
        object_ = nullptr;
        return object;
    }

private:
    T* object_ = nullptr;
};

} // namespace platform::gfx
