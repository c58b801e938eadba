#pragma once
// Throw-away folders and a private registry for tests.

#include "rtl/Types.h"
#include "rtltesting/TestFiles.h"

#include <optional>
#include <string>

// A fresh, empty folder (its path ends in '/'), removed with everything in it
// when the object goes.
using TTestFolder = TTempFolder;

// While it lives, both registry roots are kept in a fresh folder of their
// own (VANDREL_REGISTRY_DIR), so a test neither sees nor changes the user's
// settings; the earlier setting comes back afterwards.
class TRegistrySandbox {
public:
    TRegistrySandbox();
    ~TRegistrySandbox();
    TRegistrySandbox(const TRegistrySandbox&) = delete;
    TRegistrySandbox& operator=(const TRegistrySandbox&) = delete;

    const String& Folder() const { return FHives.Path(); }

private:
    TTestFolder FHives;
    std::optional<std::string> FPrevious;
};

// While it lives, a folder that cannot be removed: a file in it is made
// immutable (or, where that is not allowed, the folder read-only). Works()
// says whether that held (a file in the folder could not be deleted);
// everything is put back when the object goes.
class TUnremovableFolder {
public:
    explicit TUnremovableFolder(const String& folder);
    ~TUnremovableFolder();
    TUnremovableFolder(const TUnremovableFolder&) = delete;
    TUnremovableFolder& operator=(const TUnremovableFolder&) = delete;

    bool Works() const { return FWorks; }

private:
    std::string FFolder, FKept;
    bool FImmutable = false;
    bool FWorks = false;
};
