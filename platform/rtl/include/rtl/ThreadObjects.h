#pragma once
// Objects of a thread's own storage that outlast the program's windows.
//
// The language destroys a thread's own objects in the reverse order of their
// making, when the thread ends or calls exit, before any object of static
// storage. The program frees its windows from such an object of the windows'
// thread; a cache made after it (on the first text measured or compared)
// would go before the windows, and a form's OnDestroy using it would touch a
// destroyed object. A thread object is owned instead by the thread's owner
// list, which the windows' thread makes before it arranges to free the
// windows (MakeThreadObjectsOwnerHere), so every thread object goes after
// them, whenever it was made.

#include <functional>

namespace threadobjects {

// Makes the calling thread's owner list now, if it is not made yet.
void MakeThreadObjectsOwnerHere();
// Has the calling thread's owner list run Destroy when the thread's own
// objects go, the last given first.
void Own(std::function<void()> Destroy);

} // namespace threadobjects

// The calling thread's object of type T, made on first use. T names the
// object: two uses of one type share it. One asked for again after the
// thread's objects went is made anew and not destroyed (the thread is
// ending; its storage goes with it).
template <class T>
T& ThreadObject() {
    thread_local T* Object = nullptr;
    if (!Object) {
        Object = new T();
        threadobjects::Own([] {
            delete Object;
            Object = nullptr;
        });
    }
    return *Object;
}
