/*
 * Loads, creates and writes XML documents on top of libxml2. Loading reads all bytes, has them
 * parsed and wraps the result in a new tree object, which takes the old one's place only once it
 * is complete. Writing goes through one serializer, which picks the encoding and returns bytes.
 * The tree pointer doubles as the active flag: it is null while the document is inactive, and
 * methods that need a tree reach it through a check that raises.
 */
#include "xml/XMLDocument.h"

#include "XMLParser.h"
#include "XMLText.h"
#include "XMLTree.h"
#include "rtl/Encoding.h"
#include "rtl/Stream.h"

#include <algorithm>
#include <libxml/encoding.h>

namespace {

constexpr const char* kDefaultEncoding = "UTF-8";

// Raises EXMLDocError "The encoding "<name>" is not supported" unless the
// platform can write text in that encoding.
void CheckEncoding(const std::string& Name) {
    detail::InitXmlLibrary();
    xmlCharEncodingHandlerPtr Handler = xmlFindCharEncodingHandler(Name.c_str());
    if (!Handler) throw EXMLDocError(u"The encoding \"%s\" is not supported", {FromUtf8(Name)});
    // The handler was wanted only for the test; closing it releases whatever the lookup opened for
    // it.
    xmlCharEncCloseFunc(Handler);
}

// The whole document as bytes in the given encoding (by default its own),
// indented wherever that adds no white space to text.
std::string Serialize(xmlDocPtr Doc, const char* ForcedEncoding = nullptr) {
    // A forced encoding wins over the document's own, and UTF-8 is the last resort. XML() forces
    // UTF-8 even for a document read as ISO-8859-1, because it decodes the bytes as UTF-8
    // afterwards.
    const std::string Encoding = ForcedEncoding  ? ForcedEncoding
                                 : Doc->encoding ? reinterpret_cast<const char*>(Doc->encoding)
                                                 : kDefaultEncoding;
    CheckEncoding(Encoding);
    xmlChar* Bytes = nullptr;
    int Size = 0;
    xmlDocDumpFormatMemoryEnc(Doc, &Bytes, &Size, Encoding.c_str(), 1);
    if (!Bytes) throw EOutOfMemory(u"Out of memory");
    std::string Result(reinterpret_cast<const char*>(Bytes), size_t(Size));
    xmlFree(Bytes);
    return Result;
}

std::string ReadToEnd(TStream& Stream) {
    // A position beyond the end gives a negative difference; without the clamp to 0 the cast to
    // size_t would ask for an enormous string.
    std::string Bytes(size_t(std::max<Int64>(0, Stream.Size() - Stream.Position())), '\0');
    Stream.ReadBuffer(Bytes.data(), Int64(Bytes.size()));
    return Bytes;
}

} // namespace

TXMLDocument::TXMLDocument() = default;

// Defined here, where TXMLTree is a complete type, as the unique_ptr needs that to delete it.
TXMLDocument::~TXMLDocument() = default;

detail::TXMLTree& TXMLDocument::Tree() const {
    if (!FTree) throw EXMLDocError(u"No active document");
    return *FTree;
}

void TXMLDocument::Replace(std::unique_ptr<detail::TXMLTree> Tree) {
    // Destroys the previous tree, so node pointers taken from it end here.
    FTree = std::move(Tree);
}

void TXMLDocument::LoadFromFile(const String& FileName) {
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream);
}

void TXMLDocument::LoadFromStream(TStream& Stream) {
    // Parsing finishes before Replace runs, so an exception leaves the old tree in place. The null
    // encoding leaves the choice to the bytes themselves.
    Replace(std::make_unique<detail::TXMLTree>(
        *this, detail::ParseXml(ReadToEnd(Stream), nullptr, FPreserveWhiteSpace)));
}

void TXMLDocument::LoadFromXML(const String& XML) {
    Replace(
        std::make_unique<detail::TXMLTree>(*this, detail::ParseXml(Utf8(XML), "UTF-8", FPreserveWhiteSpace)));
}

void TXMLDocument::SaveToFile(const String& FileName) const {
    // Serialized before the file is created, so an inactive document or an unsupported encoding
    // raises without emptying an existing file.
    const std::string Bytes = Serialize(Tree().Doc());
    TFileStream Stream(FileName, fmCreate);
    Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
}

void TXMLDocument::SaveToStream(TStream& Stream) const {
    const std::string Bytes = Serialize(Tree().Doc());
    Stream.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
}

String TXMLDocument::XML() const {
    return FTree ? FromUtf8(Serialize(FTree->Doc(), kDefaultEncoding)) : String();
}

void TXMLDocument::SetActive(bool Value) {
    // Activating an active document changes nothing; AddChild relies on this to keep the current
    // tree.
    if (Value == Active()) return;
    if (Value) {
        detail::InitXmlLibrary();
        detail::TXmlDocPtr Doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
        if (!Doc) throw EOutOfMemory(u"Out of memory");
        Replace(std::make_unique<detail::TXMLTree>(*this, std::move(Doc)));
    } else {
        Replace(nullptr);
    }
}

IXMLNode* TXMLDocument::DocumentElement() const {
    return FTree ? FTree->Wrap(xmlDocGetRootElement(FTree->Doc())) : nullptr;
}

IXMLNode& TXMLDocument::Node() const {
    detail::TXMLTree& Tree = this->Tree();
    // An xmlDoc starts with the same fields as an xmlNode, which is what allows this cast.
    return *Tree.Wrap(reinterpret_cast<xmlNodePtr>(Tree.Doc()));
}

IXMLNode* TXMLDocument::AddChild(const String& TagName) {
    SetActive(true);
    return Node().AddChild(TagName);
}

String TXMLDocument::Encoding() const {
    return FTree ? detail::FromXmlChars(FTree->Doc()->encoding) : String();
}

void TXMLDocument::SetEncoding(const String& Value) {
    xmlDocPtr Doc = Tree().Doc();
    const std::string Name = Utf8(Value);
    // Checked before the old name is freed, so a refused encoding leaves the document unchanged.
    // An empty value removes the name, and writing falls back to UTF-8.
    if (!Name.empty()) CheckEncoding(Name);
    xmlFree(const_cast<xmlChar*>(Doc->encoding));
    Doc->encoding = Name.empty() ? nullptr : xmlStrdup(detail::XmlChars(Name));
}

String TXMLDocument::Version() const {
    return FTree ? detail::FromXmlChars(FTree->Doc()->version) : String();
}
