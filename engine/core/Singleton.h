#pragma once
// Base of the framework's singletons. instance() builds the object on first use in a
// function-local static: a second thread arriving during the construction waits for it, a
// constructor that throws leaves nothing built (the next call tries again), and the destructor
// runs at exit in reverse order of construction. A class with a private constructor befriends
// Singleton<T>.
namespace vx {

template <class T>
class Singleton {
public:
    static T& instance() {
        static T object;
        return object;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace vx
