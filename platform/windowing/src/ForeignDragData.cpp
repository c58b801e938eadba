/*
 * Translates data objects between the program's clipboard formats and the type names other
 * programs use in a drag. Going out, ExportedTypes names what the object can give, and
 * ExportedBytes reads and encodes the block behind the type that was picked. Coming in,
 * TImportedData settles its formats from the offered types when it is built, and calls the fetch
 * function when GetData first needs the bytes. Both ways share the list of text types and the pair
 * OwnFormatType and OwnFormatOf, which must stay each other's inverse, or a second instance would
 * not recognise the formats of the first.
 */
#include "ForeignDragData.h"

#include "UriList.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <cstring>
#include <map>

using namespace winapi;

namespace {

// The text types, preferred first; all but STRING carry UTF-8.
const std::vector<std::string> TextTypes = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "TEXT",
                                            "STRING"};
// Compared with the type asked for to choose the encoding, so it must be spelled as in TextTypes.
constexpr char Latin1Type[] = "STRING";
constexpr char FileListType[] = "text/uri-list";
constexpr char OwnFormatPrefix[] = "application/x-vandrel-";

bool IsTextType(const std::string& type) {
    return std::find(TextTypes.begin(), TextTypes.end(), type) != TextTypes.end();
}

std::string OwnFormatType(UINT format) {
    String name;
    // Registered formats start at 0xC000 and have a name to send. A standard one such as CF_HDROP
    // (15) gives an empty string, which ExportedTypes leaves out.
    if (format < 0xC000 || GetClipboardFormatName(format, name) <= 0) return {};
    return OwnFormatPrefix + urilist::PercentEncoded(Utf8(name));
}

// The registered format an own-format type names (0: none).
UINT OwnFormatOf(const std::string& type) {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (type.rfind(OwnFormatPrefix, 0) != 0) return 0;
    auto name = urilist::PercentDecoded(type.substr(std::strlen(OwnFormatPrefix)));
    if (!name || name->empty()) return 0;
    // Registering a name that is already known gives its existing number, so both sides agree on
    // the format by name although their numbers may differ.
    return RegisterClipboardFormat(FromUtf8(*name));
}

std::string Latin1(const String& text) {
    std::string bytes;
    // Latin-1 is the first 256 code points: é (0xE9) stays one byte, while the euro sign (0x20AC)
    // becomes a question mark. A surrogate pair becomes two of them.
    for (Char c : text) bytes.push_back(c < 256 ? char(c) : '?');
    return bytes;
}

String FromLatin1(const std::string& bytes) {
    String text;
    // Without the step through unsigned char, a signed char would extend its sign and turn 0xE9
    // into 0xFFE9.
    for (char c : bytes) text.push_back(Char(static_cast<unsigned char>(c)));
    return text;
}

// Keeps the object's own order and any duplicates. An object that cannot list its formats counts
// as having none.
std::vector<UINT> FormatsOf(IDataObject& data) {
    std::vector<UINT> formats;
    std::shared_ptr<IEnumFORMATETC> list;
    if (data.EnumFormatEtc(DATADIR_GET, list) != S_OK || !list) return formats;
    FORMATETC format;
    UINT fetched = 0;
    while (list->Next(1, &format, &fetched) == S_OK && fetched == 1)
        if (format.tymed & TYMED_HGLOBAL) formats.push_back(format.cfFormat);
    return formats;
}

// No value means the data could not be had; an empty vector is a block that was read and holds
// nothing.
std::optional<std::vector<Byte>> BlockOf(IDataObject& data, UINT format) {
    FORMATETC request;
    request.cfFormat = format;
    STGMEDIUM medium;
    if (data.GetData(request, medium) != S_OK) return std::nullopt;
    std::optional<std::vector<Byte>> bytes;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const auto* first = static_cast<const Byte*>(GlobalLock(medium.hGlobal))) {
            bytes.emplace(first, first + GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
        }
    }
    // Released on success and failure alike, since the bytes have been copied out by now.
    ReleaseStgMedium(medium);
    return bytes;
}

// The text of a block of 16-bit (or 8-bit Windows-1252) characters up to its terminator.
String TextOf(const std::vector<Byte>& block, bool wide) {
    if (!wide) return FromAnsi(std::string(block.begin(), std::find(block.begin(), block.end(), Byte(0))));
    String text;
    // A block without a terminator ends at its last whole character: 5 bytes give the characters
    // at 0 and 2, and the odd byte is dropped. Copying with memcpy avoids reading a Char through a
    // byte pointer.
    for (std::size_t at = 0; at + 1 < block.size(); at += 2) {
        Char c;
        std::memcpy(&c, block.data() + at, 2);
        if (!c) break;
        text.push_back(c);
    }
    return text;
}

std::vector<Byte> WideBlock(const String& text) {
    // The zero fill supplies the terminator: two characters take (2 + 1) * 2 = 6 bytes, the last
    // two of them zero.
    std::vector<Byte> block((text.size() + 1) * sizeof(Char), 0);
    std::memcpy(block.data(), text.data(), text.size() * sizeof(Char));
    return block;
}

// Each name ends in a null and one more null ends the list: "/a" and "/b" make 3 + 3 + 1 = 7
// characters, or 14 bytes behind the header. fWide tells the reader that the names are 16-bit.
std::vector<Byte> FileListBlock(const std::vector<std::string>& paths) {
    String names;
    for (const std::string& path : paths) names += FromUtf8(path) + Char(0);
    names += Char(0);
    DROPFILES header;
    header.fWide = 1;
    std::vector<Byte> block(sizeof header + names.size() * sizeof(Char));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, names.data(), names.size() * sizeof(Char));
    return block;
}

// Walks its own copy of the formats, so it does not depend on the data object staying alive. A
// clone goes on from the same position independently.
class TFormatList : public IEnumFORMATETC {
public:
    explicit TFormatList(std::vector<UINT> formats, UINT at = 0) : FFormats(std::move(formats)), FAt(at) {}
    HRESULT Next(UINT count, FORMATETC* formats, UINT* fetched) override {
        UINT given = 0;
        for (; given < count && FAt < FFormats.size(); ++given, ++FAt) {
            formats[given] = FORMATETC();
            formats[given].cfFormat = FFormats[FAt];
        }
        if (fetched) *fetched = given;
        // S_FALSE marks a short answer: asked for 3 with 2 left, it fills 2 and reports 2 as
        // fetched.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(UINT count) override {
        FAt = std::min<std::size_t>(FAt + count, FFormats.size());
        return FAt < FFormats.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        FAt = 0;
        return S_OK;
    }
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& clone) override {
        clone = std::make_shared<TFormatList>(FFormats, UINT(FAt));
        return S_OK;
    }

private:
    std::vector<UINT> FFormats;
    std::size_t FAt;
};

// Another program's drag: each format stands for one of its types and is
// fetched at most once.
class TImportedData : public IDataObject {
public:
    // Text is offered once, under the best type present: STRING and text/plain together give
    // CF_UNICODETEXT fetched as text/plain, whatever their order. The other formats follow in the
    // order offered, and unknown types are dropped.
    TImportedData(const std::vector<std::string>& types, foreigndrag::TFetch fetch) : FFetch(std::move(fetch)) {
        for (const std::string& wanted : TextTypes)
            if (std::find(types.begin(), types.end(), wanted) != types.end()) {
                FTypes.emplace_back(CF_UNICODETEXT, wanted);
                break;
            }
        for (const std::string& type : types) {
            if (type == FileListType)
                FTypes.emplace_back(CF_HDROP, type);
            else if (UINT own = OwnFormatOf(type))
                FTypes.emplace_back(own, type);
        }
    }

    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        auto cached = FCache.find(format.cfFormat);
        // A failed fetch is stored as well, so the other program is not asked again and later
        // calls fail at once.
        if (cached == FCache.end()) cached = FCache.emplace(format.cfFormat, Fetch(format.cfFormat)).first;
        if (!cached->second) return E_FAIL;
        const std::vector<Byte>& bytes = *cached->second;
        // Each call hands out a new block, so the receiver can free it without touching the cached
        // bytes.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!block) return E_OUTOFMEMORY;
        if (!bytes.empty()) {
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        medium = STGMEDIUM();
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC& format) override {
        if (!(format.tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
        for (const auto& [id, type] : FTypes)
            if (id == format.cfFormat) return S_OK;
        return DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& canonical) override {
        canonical.ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD direction, std::shared_ptr<IEnumFORMATETC>& enumerator) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<UINT> formats;
        for (const auto& [id, type] : FTypes) formats.push_back(id);
        enumerator = std::make_shared<TFormatList>(std::move(formats));
        return S_OK;
    }

private:
    // Expects a format that QueryGetData has accepted, so a type is found for it. Text and file
    // lists are rebuilt as the blocks Windows programs expect; a registered format passes through
    // byte for byte.
    std::optional<std::vector<Byte>> Fetch(UINT format) {
        std::string type;
        for (const auto& [id, name] : FTypes)
            if (id == format) type = name;
        const std::optional<std::string> bytes = FFetch(type);
        if (!bytes) return std::nullopt;
        if (format == CF_UNICODETEXT) return WideBlock(type == Latin1Type ? FromLatin1(*bytes) : FromUtf8(*bytes));
        if (format == CF_HDROP) {
            const std::vector<std::string> paths = urilist::LocalPaths(*bytes);
            // A list that names no local file counts as no data, so GetData fails rather than
            // giving an empty CF_HDROP.
            if (paths.empty()) return std::nullopt;
            return FileListBlock(paths);
        }
        return std::vector<Byte>(bytes->begin(), bytes->end());
    }

    std::vector<std::pair<UINT, std::string>> FTypes;
    foreigndrag::TFetch FFetch;
    std::map<UINT, std::optional<std::vector<Byte>>> FCache;
};

} // namespace

namespace foreigndrag {

std::vector<std::string> ExportedTypes(IDataObject& data) {
    std::vector<std::string> types;
    for (UINT format : FormatsOf(data)) {
        if (format == CF_UNICODETEXT || format == CF_TEXT) {
            // The text types go in as one group, so finding the first shows that all are there. An
            // object with both CF_TEXT and CF_UNICODETEXT lists them once.
            if (std::find(types.begin(), types.end(), TextTypes.front()) == types.end())
                types.insert(types.end(), TextTypes.begin(), TextTypes.end());
        } else if (std::string own = OwnFormatType(format); !own.empty()) {
            types.push_back(own);
        }
    }
    return types;
}

std::optional<std::string> ExportedBytes(IDataObject& data, const std::string& type) {
    if (IsTextType(type)) {
        const std::vector<UINT> formats = FormatsOf(data);
        // The wide form is preferred because CF_TEXT holds just the characters of the 8-bit code
        // page.
        const bool wide = std::find(formats.begin(), formats.end(), CF_UNICODETEXT) != formats.end();
        const auto block = BlockOf(data, wide ? CF_UNICODETEXT : CF_TEXT);
        if (!block) return std::nullopt;
        const String text = TextOf(*block, wide);
        return type == Latin1Type ? Latin1(text) : Utf8(text);
    }
    if (UINT own = OwnFormatOf(type)) {
        const auto block = BlockOf(data, own);
        if (!block) return std::nullopt;
        return std::string(block->begin(), block->end());
    }
    return std::nullopt;
}

// The fetch function is kept and called later, so whatever it refers to must live as long as the
// object.
std::shared_ptr<IDataObject> ImportedData(const std::vector<std::string>& types, TFetch fetch) {
    return std::make_shared<TImportedData>(types, std::move(fetch));
}

} // namespace foreigndrag
