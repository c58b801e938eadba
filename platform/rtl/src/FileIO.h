#pragma once
// Plain file access for the run-time library's streams, string lists and
// INI files: system error texts and the atomic replacement of a file.
// Internal to the library; the public file routines live in platform/os.

#include "rtl/Types.h"

#include <string_view>

namespace detail {

// The system's description of an errno value, e.g. "No such file or directory".
String SystemErrorText(int ErrorCode);

// "Cannot open file "<name>". <reason>" and "Cannot create file "<name>". <reason>".
String OpenErrorText(const String& FileName, int ErrorCode);
String CreateErrorText(const String& FileName, int ErrorCode);

// Replaces FileName with Bytes so that readers see either the old or the
// new contents, never a partial file: the bytes go to a temporary file in
// the same folder, are flushed to disk, and the temporary file is renamed
// over the target. An existing file's permissions and owner are kept. Raises
// EFCreateError (with the target's name) when any step fails; the target is
// then untouched and the temporary file removed.
void ReplaceFileAtomically(const String& FileName, std::string_view Bytes);

// The path a replacement of FileName writes: the file a link names, or
// FileName itself. Raises EFCreateError naming FileName for a folder or an
// existing file the user may not write.
std::string ReplacementTarget(const String& FileName);

// Makes an empty file, for its owner only, in Target's folder and answers
// its path; raises EFCreateError naming FileName when it cannot.
std::string CreateTemporaryBeside(const String& FileName, const std::string& Target, int& Handle);

// Gives the replacement open as Handle the permissions (and, where allowed,
// the owner and group) of the file at Target, or those a newly created file
// would get; false when the permissions cannot be set (errno tells why).
bool TakeOverAttributes(int Handle, const std::string& Target);

} // namespace detail
