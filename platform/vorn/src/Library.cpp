#include "Library.h"

#include "rtl/Encoding.h"

#include <cstdlib>
#include <dlfcn.h>

namespace vorn {

String StoreFileName() {
    if (const char* named = std::getenv(StoreVariable); named && *named) return FromUtf8(named);
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&StoreFileName), &info) || !info.dli_fname)
        throw ESubstanceStoreError(u"Cannot find the folder of the substance library.");
    const std::string library = info.dli_fname;
    const size_t slash = library.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : library.substr(0, slash + 1);
    return FromUtf8(folder) + u"vorn.sqlite";
}

namespace {

TLibrary* TheLibrary = nullptr;

// Runs when the library is unloaded: at dlclose, or at the very end of exit(),
// after every atexit handler and static destructor of the program. Those may
// still call Destroy (a program that ends through exit() on an X connection
// error, say), so the state must outlive them, but not the library itself.
__attribute__((destructor)) void FreeTheLibrary() {
    delete TheLibrary;
    TheLibrary = nullptr;
}

} // namespace

TLibrary& TLibrary::Instance() {
    static const bool made = (TheLibrary = new TLibrary, true);
    (void)made;
    return *TheLibrary;
}

void TLibrary::Connect(Char decimalSeparator) {
    FStore.reset();
    FStore = std::make_unique<TSubstanceStore>(StoreFileName());
    FDecimalSeparator = decimalSeparator;
}

void TLibrary::Disconnect() {
    FStore.reset();
    ModelVersions.clear();
    Compartments.clear();
}

TSubstanceStore& TLibrary::Store() {
    if (!FStore)
        throw ESubstanceStoreError(
            u"The substance library is not connected to its store; call Create first.");
    return *FStore;
}

} // namespace vorn
