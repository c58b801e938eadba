#pragma once
// The process's embedded Firebird engine: where it keeps its locks, the wait
// for a lock another process holds, and its stop when the program ends.

#include <string>

namespace detail {

// Before the first attachment of the process: points the engine's lock and
// temporary files at a folder of the user's own (unless FIREBIRD_LOCK names
// one already), waits a bounded time for an engine lock that another process
// holds, makes sure the folder's disk has room for the engine's mapped files
// (a full disk would kill the process inside the engine), and arranges the
// engine's stop at the program's end. Raises EADOError naming
// `databaseFile`, the lock file and its holder when the lock stays taken,
// the folder when its disk is full, or when the folder cannot be used.
void PrepareEmbeddedEngine(const std::string& databaseFile);

// After the first attachment of the process: gives the engine's mapped files
// their disk space now, so that a disk filled later by others cannot kill
// the process when the engine touches a page of them.
void ReserveEngineFiles();

} // namespace detail
