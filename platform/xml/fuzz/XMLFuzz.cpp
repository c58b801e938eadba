// XML documents: bytes decoded by their byte-order mark or declaration and
// parsed, with and without keeping white space between elements; a document
// that loads is walked and written out again.

#include "rtl/Stream.h"
#include "xml/XMLDocument.h"

#include <cstdint>

namespace {

void Walk(IXMLNode& node, int depth) {
    if (depth > 64) return;
    for (Integer i = 0; i < node.ChildNodes().Count(); ++i)
        Walk(*node.ChildNodes().Nodes(i), depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Read both ways: dropping white space between elements, and keeping it.
    for (const bool preserve : {false, true}) {
        TBytesStream stream(TBytes(data, data + size));
        TXMLDocument document;
        document.SetPreserveWhiteSpace(preserve);
        try {
            document.LoadFromStream(stream);
        } catch (const EXMLDocError&) {
            return 0; // not well-formed, or refused: the expected outcome
        }
        if (IXMLNode* root = document.DocumentElement()) Walk(*root, 0);
        document.XML();
    }
    return 0;
}
