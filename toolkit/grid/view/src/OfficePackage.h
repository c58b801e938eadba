#pragma once
// Office packages (the zip files behind .xlsx and .docx) and their XML
// parts, for the workbook and document exchange. Packages come from
// anywhere: every part's size is checked before it is read, and XML is
// parsed without network access, DTD loading or entity expansion.

#include "rtl/Exception.h"

#include <libxml/tree.h>

#include <list>
#include <memory>
#include <string>

struct zip;
struct zip_file;
struct _xmlTextReader;

namespace detail {

// Texts as libxml2 takes them (UTF-8 bytes).
inline const xmlChar* X(const char* Text) { return reinterpret_cast<const xmlChar*>(Text); }
inline const xmlChar* X(const std::string& Text) { return X(Text.c_str()); }

// A package that cannot be opened or read, or a part that is not XML.
class EOfficePackageError : public Exception {
public:
    using Exception::Exception;
};

class TOfficePackage {
public:
    // Opens an existing package, or (Create) starts an empty one that
    // replaces the file on Commit.
    TOfficePackage(const std::string& Path, bool Create);
    ~TOfficePackage();
    TOfficePackage(const TOfficePackage&) = delete;
    TOfficePackage& operator=(const TOfficePackage&) = delete;

    bool Has(const std::string& Name) const;
    // Opens a part for reading after checking its declared sizes;
    // EOfficePackageError when it is missing, larger than any part an office
    // program writes, or inflates far beyond what it could hold (a zip bomb).
    zip_file* OpenPart(const std::string& Name, unsigned long long& Size) const;
    // The part's bytes; EOfficePackageError when it is missing or larger than
    // any part an office program writes.
    std::string Read(const std::string& Name) const;
    // Adds or replaces a part.
    void Write(const std::string& Name, std::string Data);
    void Remove(const std::string& Name);
    // Writes the package (to a temporary file that replaces the original).
    // A write that fails (a full disk, a folder the user cannot write) raises
    // EWriteError "Cannot write file "<path>". <reason>", not an
    // EOfficePackageError: the package is fine, the file system is not.
    void Commit();

private:
    std::string FPath;
    zip* FZip = nullptr;
    std::list<std::string> FBuffers; // the written parts' bytes, alive until Commit
};

// A part read node by node, so that memory follows what the reader keeps,
// never the part's size: for the parts that hold a sheet's cells and texts.
class TPartReader {
public:
    TPartReader(const TOfficePackage& Package, const std::string& Name);
    ~TPartReader();
    TPartReader(const TPartReader&) = delete;
    TPartReader& operator=(const TPartReader&) = delete;

    // Moves to the next node; false at the end of the part.
    // EOfficePackageError when the part is not well-formed XML.
    bool Next();
    bool IsStart(const char* LocalName) const;
    bool IsEnd(const char* LocalName) const;
    bool IsEmptyElement() const;
    // Whether the node is character data (text, CDATA or white space).
    bool IsText() const;
    // The node's text (for character data), as UTF-8 bytes.
    const char* Value() const;
    // An attribute of the current element by its name, "" when it has none.
    std::string Attr(const char* Name) const;

private:
    zip_file* FFile = nullptr;
    _xmlTextReader* FReader = nullptr;
};

struct TXmlDocFree {
    void operator()(xmlDoc* Doc) const { xmlFreeDoc(Doc); }
};
using TXmlDoc = std::unique_ptr<xmlDoc, TXmlDocFree>;

// Parses a part; EOfficePackageError when it is not well-formed.
TXmlDoc ParsePart(const std::string& Bytes);
// The document as UTF-8 bytes with its declaration.
std::string DumpPart(xmlDoc* Doc);

// Tree helpers over local names (prefixes differ between writers).
bool IsElement(const xmlNode* Node, const char* LocalName);
xmlNode* FirstChild(xmlNode* Parent, const char* LocalName);
// An attribute by local name in no namespace, or in Namespace.
std::string Attr(const xmlNode* Node, const char* Name, const char* Namespace = nullptr);
// The concatenated text of the node and its descendants.
std::string NodeText(const xmlNode* Node);

// The relationship targets of a part ("xl/workbook.xml" -> its rels part),
// resolved to package paths, by relationship id.
std::string RelsPartOf(const std::string& PartName);
std::string ResolveTarget(const std::string& PartName, const std::string& Target);

inline constexpr const char* RelNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* PackageRelNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char* ContentTypesNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr const char* OfficeDocumentRel =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

// The main part of a package, from its root relationships.
std::string MainPartName(const TOfficePackage& Package);

} // namespace detail
