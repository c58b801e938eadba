#pragma once
// An object of static storage that is made where it is declared and never
// destroyed: it stays usable while the other objects of static storage are
// destroyed (a program's windows freed at its exit, saving their settings).
// It lives in the storage of the module that declares it, not on the heap,
// so a library holding one leaves nothing allocated behind when unloaded.

#include <new>
#include <utility>

template <class T>
class TNeverDestroyed {
public:
    template <class... TArgs>
    explicit TNeverDestroyed(TArgs&&... Args) {
        ::new (static_cast<void*>(FStorage)) T(std::forward<TArgs>(Args)...);
    }
    TNeverDestroyed(const TNeverDestroyed&) = delete;
    TNeverDestroyed& operator=(const TNeverDestroyed&) = delete;

    T& Get() { return *std::launder(reinterpret_cast<T*>(FStorage)); }

private:
    alignas(T) unsigned char FStorage[sizeof(T)];
};
