// Office packages over libzip and their XML parts over libxml2.

#include "OfficePackage.h"

#include "rtl/Encoding.h"

#include <cstring>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <limits>
#include <vector>
#include <zip.h>

namespace detail {

namespace {

// No part of a workbook or document an office program writes comes near
// this; a larger one is refused before anything is allocated for it.
constexpr zip_uint64_t MaxPartSize = 256u * 1024u * 1024u;

// A part this large must inflate from at least a hundredth of its size: an
// office program's XML compresses far less, a zip bomb far more.
constexpr zip_uint64_t RatioCheckedPartSize = 4u * 1024u * 1024u;
constexpr zip_uint64_t MaxInflationRatio = 100;

// Never returns, so callers such as MainPartName may end on it without a return value. What must
// be UTF-8.
[[noreturn]] void Fail(const std::string& What) { throw EOfficePackageError(FromUtf8(What)); }

} // namespace

// Without Create the package must already exist. With it, any old contents are ignored and the
// archive starts empty; the file is written only by Commit.
TOfficePackage::TOfficePackage(const std::string& Path, bool Create) : FPath(Path) {
    int Error = 0;
    FZip = zip_open(Path.c_str(), Create ? ZIP_CREATE | ZIP_TRUNCATE : 0, &Error);
    if (!FZip) {
        // zip_open gives back a bare code when there is no archive to ask, so the code is wrapped
        // in a zip_error_t to get its text.
        zip_error_t Err;
        zip_error_init_with_code(&Err, Error);
        const std::string Text = zip_error_strerror(&Err);
        zip_error_fini(&Err);
        Fail("Cannot open package " + Path + ": " + Text);
    }
}

// Drops every change not committed. FZip is null after a successful Commit, so nothing is
// discarded then.
TOfficePackage::~TOfficePackage() {
    if (FZip) zip_discard(FZip);
}

bool TOfficePackage::Has(const std::string& Name) const { return zip_name_locate(FZip, Name.c_str(), 0) >= 0; }

// Checks the sizes the archive states before opening the part. The caller owns the returned handle
// and must close it with zip_fclose before the package goes away.
zip_file* TOfficePackage::OpenPart(const std::string& Name, unsigned long long& Size) const {
    zip_stat_t St;
    zip_stat_init(&St);
    if (zip_stat(FZip, Name.c_str(), 0, &St) != 0 || !(St.valid & ZIP_STAT_SIZE)) Fail("Missing part " + Name);
    if (St.size > MaxPartSize) Fail("Part too large: " + Name);
    // The compressed size must be known for a part above 4 MiB. One of 52,428,800 bytes needs at
    // least 524,288 compressed bytes, since 52,428,800 / 100 = 524,288.
    if (St.size > RatioCheckedPartSize &&
        (!(St.valid & ZIP_STAT_COMP_SIZE) || St.size / MaxInflationRatio > St.comp_size))
        Fail("Part inflates too far: " + Name);
    zip_file_t* File = zip_fopen(FZip, Name.c_str(), 0);
    if (!File) Fail("Cannot read part " + Name);
    Size = St.size;
    return File;
}

std::string TOfficePackage::Read(const std::string& Name) const {
    unsigned long long Size = 0;
    zip_file_t* File = OpenPart(Name, Size);
    std::string Data(size_t(Size), '\0');
    // An empty part skips the read and counts as zero bytes. Otherwise anything but exactly the
    // stated size fails, after the handle is closed.
    const zip_int64_t Got = Data.empty() ? 0 : zip_fread(File, Data.data(), Size);
    zip_fclose(File);
    if (Got < 0 || zip_uint64_t(Got) != Size) Fail("Cannot read part " + Name);
    return Data;
}

namespace {
// The read callback for libxml2: zero means the end of the part, -1 an error. Got never exceeds
// Length, so it fits an int.
int ReadPartBytes(void* Context, char* Buffer, int Length) {
    const zip_int64_t Got = zip_fread(static_cast<zip_file_t*>(Context), Buffer, zip_uint64_t(Length));
    return Got < 0 ? -1 : int(Got);
}
} // namespace

// Streams the part instead of loading it whole as Read does. The package must outlive the reader,
// because the open part belongs to its archive.
TPartReader::TPartReader(const TOfficePackage& Package, const std::string& Name) {
    unsigned long long Size = 0;
    FFile = Package.OpenPart(Name, Size);
    // No close callback is passed, so FFile stays owned by this object. The destructor does not
    // run when a constructor throws, hence the zip_fclose below.
    FReader = xmlReaderForIO(ReadPartBytes, nullptr, FFile, nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!FReader) {
        zip_fclose(FFile);
        Fail("Cannot read part " + Name);
    }
}

// The reader goes first because it reads through FFile.
TPartReader::~TPartReader() {
    xmlFreeTextReader(FReader);
    zip_fclose(FFile);
}

// Moves to the next node; false means the document ended normally. Broken XML and failed reads
// throw, so a cut-off part is not taken for a finished one.
bool TPartReader::Next() {
    const int Result = xmlTextReaderRead(FReader);
    if (Result < 0) Fail("Part is not XML");
    return Result == 1;
}

// Compares the name without its prefix and ignores the namespace: both "w:p" and "p" match "p".
bool TPartReader::IsStart(const char* LocalName) const {
    return xmlTextReaderNodeType(FReader) == XML_READER_TYPE_ELEMENT &&
           xmlStrEqual(xmlTextReaderConstLocalName(FReader), X(LocalName));
}

bool TPartReader::IsEnd(const char* LocalName) const {
    return xmlTextReaderNodeType(FReader) == XML_READER_TYPE_END_ELEMENT &&
           xmlStrEqual(xmlTextReaderConstLocalName(FReader), X(LocalName));
}

// An element written as <c/> gives no end node, so a loop waiting for IsEnd must ask this first,
// while still on the start node.
bool TPartReader::IsEmptyElement() const {
    return xmlTextReaderIsEmptyElement(FReader) == 1;
}

// Whitespace nodes count as text, so a value made only of blanks is kept.
bool TPartReader::IsText() const {
    const int Type = xmlTextReaderNodeType(FReader);
    return Type == XML_READER_TYPE_TEXT || Type == XML_READER_TYPE_CDATA ||
           Type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || Type == XML_READER_TYPE_WHITESPACE;
}

// The pointer belongs to the reader and holds only until the next call of Next; copy the text to
// keep it.
const char* TPartReader::Value() const {
    const xmlChar* V = xmlTextReaderConstValue(FReader);
    return V ? reinterpret_cast<const char*>(V) : "";
}

// A missing attribute and an empty one both give an empty string. Name includes any prefix, as
// written in the part.
std::string TPartReader::Attr(const char* Name) const {
    xmlChar* Value = xmlTextReaderGetAttribute(FReader, X(Name));
    if (!Value) return {};
    std::string Out(reinterpret_cast<const char*>(Value));
    xmlFree(Value);
    return Out;
}

void TOfficePackage::Write(const std::string& Name, std::string Data) {
    // libzip does not copy the bytes and reads them only in zip_close, so strings in FBuffers must
    // stay in place until Commit is done.
    FBuffers.push_back(std::move(Data));
    const std::string& Bytes = FBuffers.back();
    zip_source_t* Source = zip_source_buffer(FZip, Bytes.data(), Bytes.size(), 0);
    if (!Source) Fail("Cannot write part " + Name);
    if (zip_file_add(FZip, Name.c_str(), Source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // The archive takes over the source only when the add succeeds; after a failure it must be
        // freed here.
        zip_source_free(Source);
        Fail("Cannot write part " + Name);
    }
}

// A name that is not in the package is ignored. The deletion reaches the file only with Commit.
void TOfficePackage::Remove(const std::string& Name) {
    const zip_int64_t Index = zip_name_locate(FZip, Name.c_str(), 0);
    if (Index >= 0) zip_delete(FZip, zip_uint64_t(Index));
}

void TOfficePackage::Commit() {
    // A failed zip_close leaves the archive open, so its error text can still be read and the
    // destructor discards it. After success FZip is null, and no other call on the archive may
    // follow.
    if (zip_close(FZip) != 0) {
        const std::string Text = zip_strerror(FZip);
        throw EWriteError(u"Cannot write file \"" + FromUtf8(FPath) + u"\". " + FromUtf8(Text));
    }
    FZip = nullptr;
    FBuffers.clear();
}

TXmlDoc ParsePart(const std::string& Bytes) {
    // xmlReadMemory takes the length as an int, so a larger size would not survive the cast.
    if (Bytes.size() > size_t(std::numeric_limits<int>::max())) Fail("Part too large");
    TXmlDoc Doc(xmlReadMemory(Bytes.data(), int(Bytes.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!Doc || !xmlDocGetRootElement(Doc.get())) Fail("Part is not XML");
    return Doc;
}

std::string DumpPart(xmlDoc* Doc) {
    xmlChar* Buffer = nullptr;
    int Size = 0;
    xmlDocDumpMemoryEnc(Doc, &Buffer, &Size, "UTF-8");
    std::string Out(reinterpret_cast<const char*>(Buffer), size_t(Size));
    xmlFree(Buffer);
    return Out;
}

bool IsElement(const xmlNode* Node, const char* LocalName) {
    return Node && Node->type == XML_ELEMENT_NODE && xmlStrEqual(Node->name, X(LocalName));
}

// Looks at direct children only and gives null when none matches. A null Parent is allowed, so
// calls can be chained without checks between them.
xmlNode* FirstChild(xmlNode* Parent, const char* LocalName) {
    if (!Parent) return nullptr;
    for (xmlNode* N = Parent->children; N; N = N->next)
        if (IsElement(N, LocalName)) return N;
    return nullptr;
}

// Without Namespace only an attribute in no namespace is found; one such as r:id needs its
// namespace URI. Missing and empty both give an empty string.
std::string Attr(const xmlNode* Node, const char* Name, const char* Namespace) {
    xmlChar* Value = Namespace ? xmlGetNsProp(Node, X(Name), X(Namespace)) : xmlGetNoNsProp(Node, X(Name));
    if (!Value) return {};
    std::string Out(reinterpret_cast<const char*>(Value));
    xmlFree(Value);
    return Out;
}

// Joins the text of the node and all its descendants, so text split over several child elements
// comes back as one string.
std::string NodeText(const xmlNode* Node) {
    xmlChar* Value = xmlNodeGetContent(Node);
    if (!Value) return {};
    std::string Out(reinterpret_cast<const char*>(Value));
    xmlFree(Value);
    return Out;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a name without a folder gets "_rels/" in
// front.
std::string RelsPartOf(const std::string& PartName) {
    const size_t Slash = PartName.rfind('/');
    if (Slash == std::string::npos) return "_rels/" + PartName + ".rels";
    return PartName.substr(0, Slash + 1) + "_rels/" + PartName.substr(Slash + 1) + ".rels";
}

// A leading slash counts from the package root, anything else from the folder of PartName. From
// "xl/worksheets/sheet1.xml", "../media/a.png" becomes "xl/media/a.png".
std::string ResolveTarget(const std::string& PartName, const std::string& Target) {
    std::string Path;
    if (!Target.empty() && Target[0] == '/') {
        Path = Target.substr(1);
    } else {
        const size_t Slash = PartName.rfind('/');
        Path = (Slash == std::string::npos ? std::string() : PartName.substr(0, Slash + 1)) + Target;
    }
    // Fold "." and ".." segments.
    std::vector<std::string> Segments;
    size_t Start = 0;
    // With <= a path ending in a slash yields one last empty segment, which is dropped, and Start
    // = End + 1 then ends the loop.
    while (Start <= Path.size()) {
        size_t End = Path.find('/', Start);
        if (End == std::string::npos) End = Path.size();
        const std::string Seg = Path.substr(Start, End - Start);
        if (Seg == "..") {
            // A ".." at the root has nothing to remove and is ignored, so the result cannot climb
            // out of the package.
            if (!Segments.empty()) Segments.pop_back();
        } else if (!Seg.empty() && Seg != ".") {
            Segments.push_back(Seg);
        }
        Start = End + 1;
    }
    std::string Out;
    for (const auto& Seg : Segments) Out += (Out.empty() ? "" : "/") + Seg;
    return Out;
}

// Takes the first relationship of the office document type, so the main part may have any name.
// Its target is resolved from the package root, hence the empty part name.
std::string MainPartName(const TOfficePackage& Package) {
    TXmlDoc Rels = ParsePart(Package.Read("_rels/.rels"));
    for (xmlNode* N = xmlDocGetRootElement(Rels.get())->children; N; N = N->next)
        if (IsElement(N, "Relationship") && Attr(N, "Type") == OfficeDocumentRel)
            return ResolveTarget("", Attr(N, "Target"));
    Fail("Package without a main part");
}

} // namespace detail
