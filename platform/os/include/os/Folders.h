#pragma once
// The standard folders of the running program and its user. Every folder
// ends in a path delimiter.

#include "rtl/Types.h"

namespace os {

// The folder of the running program file.
String ProgramFolder();
// The user's documents folder (XDG_DOCUMENTS_DIR of the user's folder
// settings, else the home folder). Raises EOSError when the user has no home
// folder.
String DocumentsFolder();
// $TMPDIR when it names a folder, else /tmp.
String TempFolder();
// A folder of the user's own for files that live only as long as the
// user's session (locks, sockets): `name` below $XDG_RUNTIME_DIR when that
// names a folder of the user's own (owned, mode 0700), else <temporary
// folder>/<name>-<user id>. Created with mode 0700
// when missing; raises EOSError when it cannot be made, or when it is not a
// folder owned by the user that only the user can enter.
String UserRuntimeFolder(const String& name);
// Creates a new, empty file with a unique name in the folder (the temporary
// folder when empty) and answers its name; raises EOSError when it cannot.
String CreateTempFile(const String& folder, const String& prefix);

} // namespace os
