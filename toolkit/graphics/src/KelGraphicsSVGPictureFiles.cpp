// Where the pictures of an SVG document may come from (see the header).

#include "KelGraphicsSVGPictureFiles.h"

#include "rtl/Encoding.h"
#include "rtl/ThreadObjects.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace detail {

namespace {

// The files of the document loads in progress on this thread, outermost
// first (an empty entry for a document with no file).
struct TLoadChain {
    std::vector<std::string> Files;
};
std::vector<std::string>& LoadChain() {
    return ThreadObject<TLoadChain>().Files;
}
// The pictures loaded by nested documents since the outermost load began.
thread_local int NestedLoads = 0;
// The bytes of picture files read since the outermost load began.
thread_local long long FileBytes = 0;
// The bytes of the decoded pictures loaded since then.
thread_local long long PixelBytes = 0;

std::string Canonical(const std::string& APath) {
    char Buffer[PATH_MAX];
    if (APath.empty() || ::realpath(APath.c_str(), Buffer) == nullptr) return {};
    return Buffer;
}

// True when the reference starts with a URI scheme ("file:", "http:" …).
bool HasScheme(const std::string& AReference) {
    for (size_t I = 0; I < AReference.size(); ++I) {
        const char C = AReference[I];
        if (C == ':') return I > 0;
        const bool Letter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
        const bool Other = (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.';
        if (!Letter && !(I > 0 && Other)) return false;
    }
    return false;
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// The file name a relative URI reference spells: its %XX escapes decoded.
// False for a malformed escape, and for an escape that decodes to a byte a
// name cannot hold or that would change the reference's shape (NUL, "/"):
// an escaped "/" is part of a name in a URI, and no file name has one.
bool DecodePercentEscapes(const std::string& AReference, std::string& AName) {
    AName.clear();
    AName.reserve(AReference.size());
    for (size_t I = 0; I < AReference.size(); ++I) {
        if (AReference[I] != '%') {
            AName += AReference[I];
            continue;
        }
        if (I + 2 >= AReference.size()) return false;
        const int High = HexDigit(AReference[I + 1]);
        const int Low = HexDigit(AReference[I + 2]);
        if (High < 0 || Low < 0) return false;
        const char Byte = char(High * 16 + Low);
        if (Byte == '\0' || Byte == '/') return false;
        AName += Byte;
        I += 2;
    }
    return true;
}

} // namespace

std::string CanonicalSVGFile(const String& AFile) {
    return Canonical(Utf8(AFile));
}

bool IsSVGDataURI(const String& AReference) {
    if (AReference.size() < 5) return false;
    static constexpr char16_t Scheme[] = u"data:";
    for (size_t I = 0; I < 5; ++I) {
        Char C = AReference[I];
        if (C >= u'A' && C <= u'Z') C = Char(C - u'A' + u'a');
        if (C != Scheme[I]) return false;
    }
    return true;
}

std::string ResolveSVGPictureFile(const std::string& AFolder, const String& AReference) {
    const std::string Reference = Utf8(AReference);
    if (AFolder.empty() || Reference.empty() || Reference.front() == '/' || Reference.front() == '#' ||
        HasScheme(Reference) || Reference.find('\0') != std::string::npos)
        return {};
    // The folder check below runs on the decoded name, so an escaped ".."
    // leaves the folder no more than a plain one.
    std::string Name;
    if (!DecodePercentEscapes(Reference, Name)) return {};
    const std::string File = Canonical(AFolder + "/" + Name);
    if (File.empty()) return {};
    // The picture is opened by a name that goes through text: a path that is
    // not UTF-8 would come back as another path (one the check below never
    // saw, perhaps a link out of the folder).
    if (Utf8(FromUtf8(File)) != File) return {};
    const std::string Prefix = AFolder == "/" ? AFolder : AFolder + "/";
    if (File.compare(0, Prefix.size(), Prefix) != 0) return {};
    struct stat Info {};
    if (::stat(File.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return {};
    return File;
}

TSVGLoadScope::TSVGLoadScope(std::string ACanonicalFile) {
    if (LoadChain().empty()) {
        NestedLoads = 0;
        FileBytes = 0;
        PixelBytes = 0;
    }
    LoadChain().push_back(std::move(ACanonicalFile));
}

TSVGLoadScope::~TSVGLoadScope() {
    LoadChain().pop_back();
}

bool TSVGLoadScope::TakeLoad(const std::string& ACanonicalFile) {
    if (LoadChain().size() >= size_t(MaxNesting)) return false;
    if (!ACanonicalFile.empty() &&
        std::find(LoadChain().begin(), LoadChain().end(), ACanonicalFile) != LoadChain().end())
        return false;
    if (LoadChain().size() > 1 && NestedLoads >= MaxNestedLoads) return false;
    if (PixelBytes >= MaxPixelBytes) return false;
    if (!ACanonicalFile.empty()) {
        struct stat Info {};
        if (::stat(ACanonicalFile.c_str(), &Info) != 0 || Info.st_size > MaxFileBytes - FileBytes)
            return false;
        FileBytes += Info.st_size;
    }
    if (LoadChain().size() > 1) ++NestedLoads;
    return true;
}

void TSVGLoadScope::CountPixels(long long AWidth, long long AHeight) {
    if (AWidth > 0 && AHeight > 0) PixelBytes += AWidth * AHeight * 4;
}

} // namespace detail
