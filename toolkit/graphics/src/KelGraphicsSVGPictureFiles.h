#pragma once
// Where the pictures of an SVG document may come from. An image reference is
// read only when it is a data: URI, or a relative reference to a regular file
// in the document's own folder or below it (after decoding its %XX escapes
// and following "..", symbolic links and the like). Absolute paths, other URI schemes, and any reference
// from a document with no folder are refused. A file that is being loaded
// further up the chain of nested pictures is refused as well, so documents
// naming themselves or each other end instead of recursing, and so are the
// pictures of nested documents past a count shared by one outermost load.

#include "rtl/Types.h"

#include <string>

namespace detail {

// The canonical path of the file AFile; empty when it cannot be resolved.
std::string CanonicalSVGFile(const String& AFile);

// The canonical path of the picture file AReference names, resolved against
// the canonical folder AFolder; empty when it may not be read (see above).
std::string ResolveSVGPictureFile(const std::string& AFolder, const String& AReference);

// True when AReference is a data: URI (the scheme in any letter case).
bool IsSVGDataURI(const String& AReference);

// Marks one document load on this thread, of the file ACanonicalFile (empty
// for a document with no file), for as long as the scope lives.
class TSVGLoadScope {
public:
    explicit TSVGLoadScope(std::string ACanonicalFile);
    ~TSVGLoadScope();
    TSVGLoadScope(const TSVGLoadScope&) = delete;
    TSVGLoadScope& operator=(const TSVGLoadScope&) = delete;

    // Nested pictures deeper than this are not loaded.
    static constexpr int MaxNesting = 8;
    // Pictures that the nested documents of one outermost load may load
    // together: files naming others many times over, level after level,
    // would otherwise multiply the loads (the outermost document's own
    // pictures do not count).
    static constexpr int MaxNestedLoads = 256;
    // Bytes of picture files that one outermost load may read in all: a
    // document naming one large file many times would otherwise read and
    // hold it as often.
    static constexpr long long MaxFileBytes = 32LL << 20;
    // True, and the load counted, when another picture may be loaded from
    // inside the current loads: the nesting is below MaxNesting, the nested
    // documents have loads left, ACanonicalFile (when not empty) is not one
    // of the files being loaded, and its size fits in the bytes left.
    static bool TakeLoad(const std::string& ACanonicalFile);
    // Decoded pixels that one outermost load may hold in all (4 bytes a
    // pixel): a small file that decodes to a large picture, named many
    // times, would otherwise be held as often. Once they are used up, no
    // further picture is loaded.
    static constexpr long long MaxPixelBytes = 256LL << 20;
    // Counts the pixels of a picture just loaded.
    static void CountPixels(long long AWidth, long long AHeight);
};

} // namespace detail
