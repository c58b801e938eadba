/*
 * Changes process-wide or file-system state for the life of an object and undoes it in the
 * destructor. The registry sandbox works through an environment variable, the unremovable folder
 * through the Linux immutable flag or, failing that, the folder's mode.
 */
#include "coretesting/TestFolders.h"

#include "rtl/Encoding.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegistrySandbox::TRegistrySandbox() {
    // Copied at once, as setenv may invalidate the text getenv points to. An unset variable leaves
    // FPrevious empty, which differs from one set to empty text.
    if (const char* previous = getenv("VANDREL_REGISTRY_DIR")) FPrevious = previous;
    setenv("VANDREL_REGISTRY_DIR", Utf8(FHives.Path()).c_str(), 1);
}

TRegistrySandbox::~TRegistrySandbox() {
    if (FPrevious)
        setenv("VANDREL_REGISTRY_DIR", FPrevious->c_str(), 1);
    else
        unsetenv("VANDREL_REGISTRY_DIR");
}

namespace {

bool SetImmutable(const std::string& file, bool on) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Starts from the flags just read, so the file's other attributes survive.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

} // namespace

TUnremovableFolder::TUnremovableFolder(const String& folder)
    : FFolder(Utf8(folder)), FKept(FFolder + "/kept") {
    if (FILE* file = fopen(FKept.c_str(), "w")) fclose(file);
    FImmutable = SetImmutable(FKept, true);
    // A read-only mode does not hold back a privileged user; the unlink below then succeeds and
    // Works() answers false.
    if (!FImmutable) chmod(FFolder.c_str(), 0555);
    // Whether the folder really keeps its entries shows on the file itself.
    FWorks = unlink(FKept.c_str()) != 0;
}

TUnremovableFolder::~TUnremovableFolder() {
    // This must run before the folder itself is removed, so the object has to be declared after
    // the TTestFolder it locks.
    if (FImmutable) SetImmutable(FKept, false);
    chmod(FFolder.c_str(), 0755);
}
