// XML export and import, JSON export.

#include "LoadTransaction.h"
#include "grid/GridError.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "os/FileUtils.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/Stream.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "xml/XMLDocument.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <libxml/xmlreader.h>
#include <memory>
#include <vector>

namespace {

// Standard XML escaping; a CR is written as a character reference so that
// it survives the parser's line-end normalisation, and every character
// beyond Latin-1 as its code point, so the text fits any declared encoding.
String EscapeXML(const String& Text) {
    String Out;
    Out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const Char Ch = Text[i];
        switch (Ch) {
        case u'&': Out += u"&amp;"; break;
        case u'>': Out += u"&gt;"; break;
        case u'<': Out += u"&lt;"; break;
        // Never "&quot;" nor "$": see TOldXMLStyle.
        case u'"':
            Out += u"&#34;";
            break;
        case u'\r': Out += u"&#13;"; break;
        case u'$':
            Out += u"&#36;";
            break;
        default:
            if (Ch >= 0xD800 && Ch <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
                const Integer Code = 0x10000 + ((Ch - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
                Out += u"&#" + IntToStr(Code) + u";";
                ++i;
            } else if (Ch >= 0xD800 && Ch <= 0xDFFF) {
                // Half of a character, which no XML file can hold.
                Out += u"&#65533;";
            } else if (Ch >= 256) {
                Out += u"&#" + IntToStr(Ch) + u";";
            } else if (Ch < 0x20 && Ch != u'\t' && Ch != u'\n') {
                // XML cannot hold the other control characters; they are left out.
            } else {
                Out += Ch;
            }
        }
    }
    return Out;
}

// Files written before standard escaping hold "$amp;" for "&", and older
// files "&quot;&quot;" (or two bare quotes) for an empty cell. The writer
// today never writes either ("$" as "&#36;", a double quote as "&#34;"), so
// a file's bytes tell which conversions it needs: a text written today
// comes back as written.
struct TOldXMLStyle {
    bool Ampersands = false;  // "$amp;" stands for "&"
    bool EmptyQuotes = false; // a text of two double quotes stands for an empty cell
};

String UnescapeOldXML(const String& Text) { return StringReplace(Text, u"$amp;", u"&", {rfReplaceAll}); }

TOldXMLStyle OldXMLStyleOf(const std::string& Bytes) {
    TOldXMLStyle Style;
    Style.Ampersands = Bytes.find("$amp;") != std::string::npos;
    Style.EmptyQuotes = Bytes.find(">&quot;&quot;<") != std::string::npos ||
                        Bytes.find(">\"\"<") != std::string::npos ||
                        Bytes.find("=\"&quot;&quot;\"") != std::string::npos;
    return Style;
}

// At most this many elements and attributes in a document a load reads:
// the document is built in memory whole before its cells are taken.
constexpr Int64 MaxXMLNodes = 2000000;

// Counts the document's elements and attributes as it streams by, without
// building it; refuses more than MaxXMLNodes. A document that is not
// well-formed is left to the parser to report.
void CheckXMLNodeCount(const std::string& Bytes) {
    xmlTextReaderPtr Reader =
        xmlReaderForMemory(Bytes.data(), int(std::min<size_t>(Bytes.size(), size_t(INT_MAX))), nullptr,
                           nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!Reader) return;
    Int64 Nodes = 0;
    while (xmlTextReaderRead(Reader) == 1) {
        if (xmlTextReaderNodeType(Reader) != XML_READER_TYPE_ELEMENT) continue;
        Nodes += 1 + std::max(xmlTextReaderAttributeCount(Reader), 0);
        if (Nodes > MaxXMLNodes) {
            xmlFreeTextReader(Reader);
            throw EKelGridError(u"XML file with more than " + IntToStr(MaxXMLNodes) +
                                u" elements and attributes is larger than a load may read");
        }
    }
    xmlFreeTextReader(Reader);
}

// The declared encoding the file is written in: Latin-1, Windows-1252 or
// UTF-8 (UTF-8 for a name not known here, declared as such).
struct TXMLFileEncoding {
    String Name;
    std::string (*Encode)(const String&);
};

std::string ToLatin1(const String& Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (Char Ch : Text) Out.push_back(Ch < 256 ? char(Ch) : '?');
    return Out;
}

TXMLFileEncoding XMLFileEncoding(const String& Declared) {
    const String Name = UpperCase(Declared);
    if (Name == u"ISO-8859-1" || Name == u"LATIN1" || Name == u"ISO_8859-1")
        return {Declared, ToLatin1};
    if (Name == u"WINDOWS-1252" || Name == u"CP1252")
        return {Declared, [](const String& T) { return std::string(ToAnsi(T)); }};
    if (Name == u"UTF-8") return {Declared, [](const String& T) { return Utf8(T); }};
    return {u"UTF-8", [](const String& T) { return Utf8(T); }};
}

// An XML 1.0 name: a name-start character (a letter, "_", ":" or a
// character of the name ranges beyond ASCII), then name characters (also
// digits, "-", ".", U+00B7 and the combining ranges).
bool IsNameStartChar(Char Ch) {
    // No colon: a prefix would need a namespace declaration the file does not
    // have, and namespace-aware readers refuse it.
    return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z') || Ch == u'_' ||
           (Ch >= 0xC0 && Ch <= 0xD6) || (Ch >= 0xD8 && Ch <= 0xF6) || (Ch >= 0xF8 && Ch <= 0x2FF) ||
           (Ch >= 0x370 && Ch <= 0x37D) || (Ch >= 0x37F && Ch <= 0x1FFF) || Ch == 0x200C || Ch == 0x200D ||
           (Ch >= 0x2070 && Ch <= 0x218F) || (Ch >= 0x2C00 && Ch <= 0x2FEF) ||
           (Ch >= 0x3001 && Ch <= 0xD7FF) || (Ch >= 0xF900 && Ch <= 0xFDCF) ||
           (Ch >= 0xFDF0 && Ch <= 0xFFFD) ||
           (Ch >= 0xD800 && Ch <= 0xDFFF); // a surrogate: part of a character beyond the basic plane
}

bool IsNameChar(Char Ch) {
    return IsNameStartChar(Ch) || (Ch >= u'0' && Ch <= u'9') || Ch == u'-' || Ch == u'.' || Ch == 0xB7 ||
           (Ch >= 0x300 && Ch <= 0x36F) || Ch == 0x203F || Ch == 0x2040;
}

void CheckXMLName(const String& Name) {
    if (Name.empty() || !IsNameStartChar(Name[0]) || !std::all_of(Name.begin() + 1, Name.end(), IsNameChar))
        throw EKelGridError(u"\"" + Name + u"\" is not a valid XML element name");
}

String EscapeJSON(const String& Text) {
    String Out;
    Out.reserve(Text.size());
    for (Char Ch : Text) {
        switch (Ch) {
        case u'"': Out += u"\\\""; break;
        case u'\\': Out += u"\\\\"; break;
        case u'\n': Out += u"\\n"; break;
        case u'\r': Out += u"\\r"; break;
        case u'\t': Out += u"\\t"; break;
        case u'\b': Out += u"\\b"; break;
        case u'\f': Out += u"\\f"; break;
        default:
            if (Ch < 0x20)
                Out += u"\\u00" + IntToHex(Integer(Ch), 2);
            else
                Out += Ch;
        }
    }
    return Out;
}

} // namespace

void TZirOvararIzaz::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                               TStrings* FieldDescr, bool ExportEmptyCells) {
    const Integer Hidden = SaveHiddenCells() ? NumHiddenColumns() : 0;
    auto FieldName = [&](Integer Index) {
        return FieldDescr && Index >= 0 && Index < FieldDescr->Count() ? FieldDescr->Strings(Index)
                                                                       : u"FIELD" + IntToStr(Index);
    };
    // Every element name is checked before anything is written.
    CheckXMLName(ListDescr);
    CheckXMLName(RecordDescr);
    for (Integer b = SaveStartCol(); b <= SaveEndCol() + Hidden; ++b) CheckXMLName(FieldName(SaveColumnIndex(b) - SaveStartCol()));

    // The old file stays until the new one is whole.
    std::unique_ptr<TReplacingFileStream> File;
    try {
        File = std::make_unique<TReplacingFileStream>(FileName);
    } catch (const Exception&) {
        throw EKelGridError(u"Cannot Create file " + FileName);
    }
    const TXMLFileEncoding Enc = XMLFileEncoding(XMLEncoding());
    String Text = u"<?xml version=\"1.0\" encoding=\"" + Enc.Name + u"\" ?>\r\n<" + ListDescr + u">\r\n";
    FLastFileProgress = -1;
    ExportNotification(esExportStart, SaveStartRow());
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        Text += u"<" + RecordDescr + u">\r\n";
        for (Integer b = SaveStartCol(); b <= SaveEndCol() + Hidden; ++b) {
            const Integer p = SaveColumnIndex(b);
            if (!IsBaseCell(p, r)) continue;
            String T;
            SaveCell(p, r, T);
            if (T.empty() && !ExportEmptyCells) continue;
            // An empty cell is an empty element.
            const String Name = FieldName(p - SaveStartCol());
            Text += u"<" + Name + u">" + EscapeXML(T) + u"</" + Name + u">\r\n";
        }
        Text += u"</" + RecordDescr + u">\r\n";
        if (OnFileProgress)
            FireFileProgress(Integer(std::lround(double(r) / std::max(1, SaveEndRow() - SaveStartRow()) * 100.0)));
    }
    Text += u"</" + ListDescr + u">\r\n";
    ExportNotification(esExportDone, -1);
    const std::string Bytes = Enc.Encode(Text);
    File->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    File->Commit();
}

void TZirOvararIzaz::LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr) {
    if (!FileExists(FileName)) throw Exception(u"XML file not found");
    // The file is read once; every step below works on these bytes.
    TMemoryStream File;
    File.LoadFromFile(FileName);
    const std::string Bytes(reinterpret_cast<const char*>(File.Memory()), size_t(File.Size()));
    CheckXMLNodeCount(Bytes);
    const TOldXMLStyle Old = OldXMLStyleOf(Bytes);
    auto Unescape = [&Old](String Text) { return Old.Ampersands ? UnescapeOldXML(Text) : Text; };
    TXMLDocument Doc;
    try {
        File.SetPosition(0);
        Doc.LoadFromStream(File);
    } catch (const EDOMParseError& E) {
        throw Exception(u"XMLDOM Parsing error " + IntToStr(E.ErrorCode()) + u" on line " + IntToStr(E.Line()));
    }
    IXMLNode* Root = Doc.DocumentElement();
    if (!Root) return;

    const Integer C0 = SaveStartCol();
    const Integer R0 = (!SaveFixedCells && !SaveFixedRows) || LoadFieldDescr ? FixedRows() : 0;
    const bool HeaderNames = SaveFixedCells || SaveFixedRows;
    Integer MaxCol = C0, MaxRow = R0, RowCounter = 0, ColCounter = 0, Level = 1;
    // The document is walked twice: first to measure the grid it makes
    // (refused when larger than a load may make), then to fill it.
    bool Apply = false;
    Int64 MostCol = C0, MostRow = R0;

    // The grid is sized once before the second walk (growing it a column at
    // a time costs the square of the columns); the walk keeps the size it
    // would have grown to so far, for the empty elements it meets.
    Integer GrownCols = 0, GrownRows = 0;
    auto Grow = [&] {
        const Integer c = C0 + ColCounter, r = R0 + RowCounter;
        MostCol = std::max<Int64>(MostCol, c);
        MostRow = std::max<Int64>(MostRow, r);
        if (!Apply) return;
        GrownCols = std::max(GrownCols, c + 1);
        GrownRows = std::max(GrownRows, r + 1);
    };
    auto Header = [&](const String& Name) {
        const Integer c = C0 + ColCounter;
        if (Apply && HeaderNames && Cells(c, 0).empty()) {
            String Value = Name;
            DoLoadCell(c, 0, Value);
        }
    };
    auto LoadValue = [&](String Value) {
        const Integer c = C0 + ColCounter, r = R0 + RowCounter;
        if (Apply) DoLoadCell(c, r, Value);
        MaxCol = std::max(MaxCol, c);
        MaxRow = std::max(MaxRow, r);
        ++ColCounter;
    };

    std::function<void(IXMLNode*)> Walk = [&](IXMLNode* Node) {
        bool Advanced = false;
        if (Node->NodeType() == ntElement) {
            IXMLNodeList& Attrs = Node->AttributeNodes();
            for (Integer a = 0; a < Attrs.Count(); ++a) {
                IXMLNode* Attr = Attrs.Nodes(a);
                Grow();
                Header(Attr->NodeName());
                LoadValue(Unescape(Attr->Text()));
            }
            if (LevelToRow && Attrs.Count() > 0) {
                ++RowCounter;
                ColCounter = Level;
                Advanced = true;
            }
        }
        IXMLNodeList& Children = Node->ChildNodes();
        if (Children.Count() > 1) {
            if (LevelToRow && !Advanced) {
                ++RowCounter;
                ColCounter = 0;
            }
            ++Level;
            for (Integer k = 0; k < Children.Count(); ++k) Walk(Children.Nodes(k));
        } else if (Children.Count() == 0) {
            String Empty;
            if (Apply && C0 + ColCounter < GrownCols && R0 + RowCounter < GrownRows)
                DoLoadCell(C0 + ColCounter, R0 + RowCounter, Empty);
            ++ColCounter;
        } else {
            Grow();
            if (LoadFieldDescr) Header(Node->NodeName());
            String Value = Unescape(Node->Text());
            if (Old.EmptyQuotes && FQuoteEmptyCells && Value == u"\"\"") Value.clear();
            LoadValue(Value);
        }
    };

    IXMLNodeList& Records = Root->ChildNodes();
    auto WalkRecords = [&] {
        MaxCol = C0, MaxRow = R0, RowCounter = 0;
        for (Integer i = 0; i < Records.Count(); ++i) {
            IXMLNode* Child = Records.Nodes(i);
            ColCounter = 0;
            Level = 1;
            if (LevelToRow && i == 0 && (Child->NodeType() != ntElement || Child->AttributeNodes().Count() == 0))
                RowCounter = -1;
            Walk(Child);
            if (!LevelToRow) ++RowCounter;
        }
    };
    WalkRecords();
    CheckLoadedGridSize(std::max<Int64>(MostCol + 1, ColCount()), std::max<Int64>(MostRow + 1, RowCount()));
    Apply = true;
    TLoadTransaction Load(*this);
    GrownCols = ColCount();
    GrownRows = RowCount();
    if (MostCol + 1 > ColCount()) SetColCount(Integer(MostCol + 1));
    if (MostRow + 1 > RowCount()) SetRowCount(Integer(MostRow + 1));
    WalkRecords();
    SetColCount(MaxCol + 1);
    SetRowCount(MaxRow + 1);
    Load.Commit();
    RecalcFooter(-1);
}

void TZirOvararIzaz::SaveToJSON(const String& RecordDescr, TStrings* FieldDescr, String& JSON) {
    const Integer Cols = SaveEndCol() - SaveStartCol() + 1;
    const bool Named = FieldDescr && FieldDescr->Count() >= Cols;
    String Out;
    bool First = true;
    for (Integer r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        if (IsSuppressedRow(r)) continue;
        String Row;
        for (Integer a = SaveStartCol(); a <= SaveEndCol(); ++a) {
            if (a > SaveStartCol()) Row += u",";
            String T;
            SaveCell(a, r, T);
            if (Named)
                Row += u"{\"" + EscapeJSON(FieldDescr->Strings(a - SaveStartCol())) + u"\":\"" + EscapeJSON(T) + u"\"}";
            else
                Row += u"\"" + EscapeJSON(T) + u"\"";
        }
        Row = RecordDescr.empty() ? u"[" + Row + u"]" : u"{\"" + EscapeJSON(RecordDescr) + u"\":[" + Row + u"]}";
        Out += (First ? u"{\"grid\":[" : u",") + Row + u"\r\n";
        First = false;
    }
    // Without rows the document is still a whole object.
    Out += First ? u"{\"grid\":[]}\r\n" : u"]}\r\n";
    JSON = Out;
}

void TZirOvararIzaz::SaveToJSON(const String& FileName, const String& RecordDescr, TStrings* FieldDescr) {
    String JSON;
    SaveToJSON(RecordDescr, FieldDescr, JSON);
    TReplacingFileStream File(FileName);
    const std::string Bytes = Utf8(JSON);
    File.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    File.Commit();
}
