// Drag and drop of the grid: format reader, drop-target and drop-source
// bases, the grid's data object and its format enumerator.

#include "gridbase/OleDragDrop.h"

#include "vcl/Controls.h"
#include "windowing/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace winapi;

namespace {

// Moves grid content through OLE drag and drop in both directions. On the receiving side
// TZOIDropTarget wraps the offered data object in a TEnumFormats, decides on entry whether to
// accept it, and on drop hands the content to its Drop handlers. On the sending side BeginTextDrag
// and BeginColumnDrag fill a TSourceDataObject, which lists its formats through
// TSourceEnumFormatEtc, and run the drag with a TZOIDropSource. Both sides share the format ids,
// looked up whenever a reader or a data object is constructed, and this switch, which turns RTF on
// or off.
bool RTFSupport = false;
TGridDropFormatIds FormatIds;

// The ids are the same for the same names; they are looked up again each
// time so that a failed lookup (clipboard held open elsewhere) is retried.
void LookUpFormats() {
    // When the clipboard cannot be opened, the ids from an earlier lookup stay in place.
    if (!OpenClipboard(nullptr)) return;
    FormatIds.RTF = RegisterClipboardFormat(u"Rich Text Format");
    FormatIds.Column = RegisterClipboardFormat(u"Grid Column");
    FormatIds.GridCells = RegisterClipboardFormat(u"TZirOvararIzaz Cells");
    FormatIds.URL = RegisterClipboardFormat(u"UniformResourceLocator");
    CloseClipboard();
}

// The UTF-16 text at Offset up to its terminator or the block's end.
String WideTextAt(const std::vector<Byte>& Block, std::size_t Offset, bool* Terminated = nullptr) {
    String Result;
    if (Terminated) *Terminated = false;
    // An odd last byte is ignored, and an offset past the end gives an empty, unterminated text.
    for (std::size_t At = Offset; At + 2 <= Block.size(); At += 2) {
        char16_t Unit;
        // Copied rather than read through a pointer, since the offset may be odd, as in a file
        // list.
        std::memcpy(&Unit, Block.data() + At, 2);
        if (Unit == 0) {
            if (Terminated) *Terminated = true;
            break;
        }
        Result.push_back(Unit);
    }
    return Result;
}

// The 8-bit text at Offset up to its terminator or the block's end.
AnsiString AnsiTextAt(const std::vector<Byte>& Block, std::size_t Offset, bool* Terminated = nullptr) {
    if (Terminated) *Terminated = false;
    if (Offset >= Block.size()) return {};
    auto Begin = Block.begin() + static_cast<std::ptrdiff_t>(Offset);
    auto End = std::find(Begin, Block.end(), Byte(0));
    if (Terminated) *Terminated = End != Block.end();
    return AnsiString(Begin, End);
}

// The caller must have checked that four bytes exist at Offset; there is no range check here.
Cardinal ReadCardinal(const std::vector<Byte>& Block, std::size_t Offset) {
    Cardinal Value;
    std::memcpy(&Value, Block.data() + Offset, 4);
    return Value;
}

} // namespace

void SetOleRTFSupport(bool On) {
    RTFSupport = On;
}

bool OleRTFSupport() {
    return RTFSupport;
}

const TGridDropFormatIds& GridDropFormatIds() {
    return FormatIds;
}

// Ctrl picks copy without consulting AllowedEffects. Without Ctrl, move wins wherever it is
// allowed, so a source that allows copy and move gets a move.
DWORD EffectFromKeyState(TShiftState Shift, DWORD AllowedEffects) {
    if (Shift.Contains(ssCtrl)) return DROPEFFECT_COPY;
    return (AllowedEffects & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

namespace {
DWORD EffectFromKeys(DWORD KeyState, DWORD AllowedEffects) {
    return EffectFromKeyState(KeysToShiftState(static_cast<Word>(KeyState)), AllowedEffects);
}
} // namespace

// ---- TEnumFormats ----

TEnumFormats::TEnumFormats(IDataObject& DataObject) : FDataObject(DataObject) {
    // DragEnter and Drop both catch this exception and answer with no effect.
    if (FDataObject.EnumFormatEtc(DATADIR_GET, FEnumerator) != S_OK || !FEnumerator)
        throw Exception(u"Cannot get the format enumerator");
    Reset();
    FFiles = std::make_unique<TStringList>();
    // Must come before formats are looked for, because HasFormat compares against these ids.
    LookUpFormats();
}

TEnumFormats::~TEnumFormats() {
    ReleaseStgMedium(FMedium);
}

// FValid tells whether FFormatEtc describes a real entry; Handle and ReadFileDropList rely on it.
// FCount also counts the attempt that finds the end.
bool TEnumFormats::Next() {
    ++FCount;
    UINT Fetched = 0;
    FValid = FEnumerator->Next(1, &FFormatEtc, &Fetched) == S_OK && Fetched == 1;
    return FValid;
}

bool TEnumFormats::Reset() {
    FValid = false;
    FCount = 0;
    return FEnumerator->Reset() == S_OK;
}

// Leaves the enumerator standing on the entry found, and Block depends on that position when it
// fetches the data. After a miss no entry is current.
bool TEnumFormats::HasFormat(UINT Format) {
    Reset();
    // An id of 0 stands for a format that could not be registered.
    if (Format == 0) return false;
    while (Next())
        if (FFormatEtc.cfFormat == Format) return true;
    return false;
}

// The handle belongs to FMedium: it is valid until the next call or the reader's destruction, and
// the caller must not free it.
HGLOBAL TEnumFormats::Handle(DWORD Tymed) {
    ReleaseStgMedium(FMedium);
    if (!FValid || (FFormatEtc.tymed & Tymed) != Tymed) return nullptr;
    // An entry may list several media, but the source is asked for exactly one; TSourceDataObject,
    // for instance, refuses a request that combines them.
    FORMATETC Request = FFormatEtc;
    Request.tymed = Tymed;
    if (FDataObject.GetData(Request, FMedium) != S_OK) {
        ReleaseStgMedium(FMedium);
        return nullptr;
    }
    return FMedium.hGlobal;
}

// Returns a copy, so the result outlives the medium. GlobalSize may report more than was asked for
// at allocation, so readers go by a terminator or a stored count and not by the block's size. A
// missing format or a failed lock gives an empty block.
std::vector<Byte> TEnumFormats::Block(UINT Format) {
    std::vector<Byte> Result;
    if (!HasFormat(Format)) return Result;
    HGLOBAL Handle = GlobalHandle();
    if (const void* Bytes = GlobalLock(Handle)) {
        const auto* First = static_cast<const Byte*>(Bytes);
        Result.assign(First, First + GlobalSize(Handle));
        GlobalUnlock(Handle);
    }
    return Result;
}

String TEnumFormats::Text() {
    return WideTextAt(Block(CF_UNICODETEXT), 0);
}

String TEnumFormats::RTF() {
    return FromAnsi(AnsiTextAt(Block(GridDropFormatIds().RTF), 0));
}

String TEnumFormats::URI() {
    return FromAnsi(ToAnsi(WideTextAt(Block(GridDropFormatIds().URL), 0)));
}

// -1 means no column, as it does for the source's scolidx.
Integer TEnumFormats::Col() {
    std::vector<Byte> Data = Block(GridDropFormatIds().Column);
    if (Data.size() < 4) return -1;
    return static_cast<Integer>(ReadCardinal(Data, 0));
}

std::unique_ptr<TMemoryStream> TEnumFormats::Stream() {
    std::vector<Byte> Data = Block(GridDropFormatIds().GridCells);
    // Layout: a four-byte count, four bytes that are not read, then the data. This check also
    // keeps the subtraction below from wrapping.
    if (Data.size() < 8) return nullptr;
    Cardinal Count = ReadCardinal(Data, 0);
    // A longer block is fine, a shorter one is not: a count of 5 needs at least 13 bytes.
    if (Count > Data.size() - 8) return nullptr;
    auto Result = std::make_unique<TMemoryStream>();
    Result->WriteBuffer(Data.data() + 8, Count);
    Result->SetPosition(0);
    return Result;
}

// The enumerator must already stand on the CF_HDROP entry, which is why Drop asks HasFile first.
// List is cleared even when the result is false.
bool TEnumFormats::ReadFileDropList(TStrings& List) {
    List.Clear();
    if (!FValid || FFormatEtc.cfFormat != CF_HDROP) return false;
    std::vector<Byte> Data;
    HGLOBAL Handle = GlobalHandle();
    if (const void* Bytes = GlobalLock(Handle)) {
        const auto* First = static_cast<const Byte*>(Bytes);
        Data.assign(First, First + GlobalSize(Handle));
        GlobalUnlock(Handle);
    }
    if (Data.size() < sizeof(DROPFILES)) return false;
    DROPFILES Header;
    std::memcpy(&Header, Data.data(), sizeof Header);
    // The names must begin after the header and inside the block, as the offset comes from the
    // other program.
    if (Header.pFiles < sizeof(DROPFILES) || Header.pFiles >= Data.size()) return false;
    std::size_t At = Header.pFiles;
    for (;;) {
        bool Terminated = false;
        String Name;
        if (Header.fWide) {
            Name = WideTextAt(Data, At, &Terminated);
            // Steps over the name and its terminator in bytes: a wide name of 3 characters takes 2
            // * (3 + 1) = 8.
            At += 2 * (Name.size() + 1);
        } else {
            AnsiString Bytes = AnsiTextAt(Data, At, &Terminated);
            At += Bytes.size() + 1;
            Name = FromAnsi(Bytes);
        }
        // An empty name closes the list. A name cut off by the block's end is discarded, while
        // those before it are kept.
        if (!Terminated || Name.empty()) break;
        List.Add(Name);
    }
    return List.Count() > 0;
}

// ---- TZOIDropTarget ----

HRESULT TZOIDropTarget::DragEnter(IDataObject& Data, DWORD KeyState, TPoint Point, DWORD& Effect) {
    // Clears what the previous drag left. DragOver receives no data object, so it works from the
    // three values set here.
    FIsURI = false;
    FOk = false;
    FDropFormats = TDropFormats();
    try {
        TEnumFormats Reader(Data);
        bool Text = Reader.HasText(), Files = Reader.HasFile(), RTF = Reader.HasRTF(), Col = Reader.HasCol(),
             URL = Reader.HasURL(), Cells = Reader.HasGridCells();
        // Grid cells are accepted without a flag of their own; RTF needs both the global switch
        // and the acceptance of text.
        FOk = (Text && FAcceptText) || (Files && FAcceptFiles) || (RTF && RTFSupport && FAcceptText) ||
              (Col && FAcceptCols) || (URL && FAcceptURLs) || Cells;
        // Records what the drag carries, not what is accepted; links are the exception and need
        // FAcceptURLs.
        if (Text) FDropFormats.Include(dfText);
        if (Files) FDropFormats.Include(dfFile);
        if (RTF) FDropFormats.Include(dfRTF);
        if (Col) FDropFormats.Include(dfCol);
        if (URL && FAcceptURLs) FDropFormats.Include(dfURL).Include(dfURI);
        if (Cells) FDropFormats.Include(dfGridCells);
    } catch (const Exception&) {
        // A data object that cannot list its formats offers nothing we can
        // take: the drag is refused over this window.
        FOk = false;
    }
    if (!FOk)
        Effect = DROPEFFECT_NONE;
    else if (FDropFormats.Contains(dfURI)) {
        FIsURI = true;
        Effect = DROPEFFECT_LINK;
    } else
        Effect = EffectFromKeys(KeyState, Effect);
    (void)Point;
    DragMouseEnter();
    return S_OK;
}

HRESULT TZOIDropTarget::DragOver(DWORD KeyState, TPoint Point, DWORD& Effect) {
    if (!FOk)
        Effect = DROPEFFECT_NONE;
    else if (FIsURI)
        Effect = DROPEFFECT_LINK;
    else
        Effect = EffectFromKeys(KeyState, Effect);
    bool Allow = Effect != DROPEFFECT_NONE;
    // The handler can veto this position by clearing Allow, but it cannot turn a refused drag into
    // an accepted one, because Effect is never raised afterwards.
    DragMouseMove(Point, Allow, FDropFormats);
    if (!Allow) Effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TZOIDropTarget::DragLeave() {
    FIsURI = false;
    DragMouseLeave();
    return S_OK;
}

HRESULT TZOIDropTarget::Drop(IDataObject& Data, DWORD KeyState, TPoint Point, DWORD& Effect) {
    // The decision made on entry still holds; the formats themselves are read afresh below.
    if (!FOk) {
        Effect = DROPEFFECT_NONE;
        return S_OK;
    }
    std::unique_ptr<TEnumFormats> Reader;
    try {
        Reader = std::make_unique<TEnumFormats>(Data);
    } catch (const Exception&) {
        // As on entry: nothing can be read, so nothing is dropped.
        Effect = DROPEFFECT_NONE;
        return S_OK;
    }
    bool Refused = false;
    // The order sets the priority: a link, then a column, then the cell contents. Within the last
    // branch cells win over RTF and RTF over plain text, so content offered in several formats is
    // inserted once.
    if (FAcceptURLs && Reader->HasURL())
        DropURL(Point, Reader->Text());
    else if (Reader->HasCol() && FAcceptCols)
        DropCol(Point, Reader->Col());
    else {
        if (Reader->HasGridCells()) {
            if (std::unique_ptr<TMemoryStream> Cells = Reader->Stream()) Refused = !DropStream(Point, *Cells);
        } else if (RTFSupport && Reader->HasRTF())
            DropRTF(Point, Reader->RTF());
        else if (Reader->HasText())
            Refused = !DropText(Point, Reader->Text());
        // Files are delivered in addition to cells or text, not instead of them.
        if (Reader->HasFile() && Reader->ReadFileDropList(Reader->Files())) DropFiles(Point, Reader->Files());
        // A link reaches DropURL only when links are accepted, and then it
        // has gone there in the first branch already.
    }
    // A refusal by DropStream or DropText is reported as no effect, so the source does not take
    // the data as moved.
    Effect = Refused ? DROPEFFECT_NONE : EffectFromKeys(KeyState, Effect);
    return S_OK;
}

void TZOIDropTarget::DragMouseMove(TPoint, bool&, TDropFormats) {}

// ---- TSourceEnumFormatEtc ----

TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool HasText, bool HasCol, bool HasGridCells, UINT Index)
    : FIndex(Index), FHasText(HasText), FHasCol(HasCol), FHasGridCells(HasGridCells) {
    // Only what the drag carries: a column drag that listed text would be
    // taken by a target that accepts text but not columns.
    const TGridDropFormatIds& Ids = GridDropFormatIds();
    if (HasText) FFormats.insert(FFormats.end(), {UINT(CF_TEXT), UINT(CF_UNICODETEXT), Ids.RTF});
    if (HasCol) FFormats.push_back(Ids.Column);
    if (HasGridCells) FFormats.push_back(Ids.GridCells);
}

// S_OK requires the full count: with three entries left, a request for five fills three and
// returns S_FALSE.
HRESULT TSourceEnumFormatEtc::Next(UINT Count, FORMATETC* Formats, UINT* Fetched) {
    UINT Filled = 0;
    while (Filled < Count && FIndex < EntryCount()) {
        FORMATETC Entry;
        Entry.ptd = nullptr;
        Entry.dwAspect = DVASPECT_CONTENT;
        Entry.lindex = -1;
        Entry.tymed = TYMED_HGLOBAL;
        Entry.cfFormat = FFormats[FIndex];
        Formats[Filled++] = Entry;
        ++FIndex;
    }
    if (Fetched) *Fetched = Filled;
    return Filled == Count ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(UINT Count) {
    // Compared with what remains, because FIndex + Count could overflow.
    if (Count > EntryCount() - FIndex) {
        FIndex = EntryCount();
        return S_FALSE;
    }
    FIndex += Count;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset() {
    FIndex = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(std::shared_ptr<IEnumFORMATETC>& Clone) {
    // The copy continues from the current position, not from the start.
    Clone = std::make_shared<TSourceEnumFormatEtc>(FHasText, FHasCol, FHasGridCells, FIndex);
    return S_OK;
}

// ---- TSourceDataObject ----

TSourceDataObject::TSourceDataObject(const String& Text, const String& RTF, Integer Column,
                                     TMemoryStream* Cells)
    : textdata(Text), rtfdata(RTF), scolidx(Column), memstr(Cells) {
    // The formats are offered under their ids, so they must be known even
    // when no drop has been read yet.
    LookUpFormats();
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& Format) {
    // The medium must be global memory alone; a request that combines it with others is refused.
    if (Format.dwAspect != DVASPECT_CONTENT || Format.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    const TGridDropFormatIds& Ids = GridDropFormatIds();
    UINT Id = Format.cfFormat;
    // Without this, 0 would match a format whose registration failed.
    if (Id == 0) return DV_E_FORMATETC;
    if ((Id == CF_TEXT || Id == CF_UNICODETEXT) && !textdata.empty()) return S_OK;
    if (Id == Ids.RTF && !textdata.empty() && RTFSupport) return S_OK;
    if (Id == Ids.GridCells && memstr) return S_OK;
    if (Id == Ids.Column && scolidx != -1) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& Format, STGMEDIUM& Medium) {
    // Emptied first, so that after a failure the caller has nothing to release.
    Medium = STGMEDIUM();
    // After this check the last branch below can only be the grid cells, and memstr is set there.
    if (QueryGetData(Format) != S_OK) return DV_E_FORMATETC;
    const TGridDropFormatIds& Ids = GridDropFormatIds();
    std::vector<Byte> Bytes;
    if (Format.cfFormat == CF_TEXT || Format.cfFormat == Ids.RTF) {
        AnsiString Text = ToAnsi(Format.cfFormat == CF_TEXT ? textdata : rtfdata);
        Bytes.assign(Text.begin(), Text.end());
        Bytes.push_back(0);
    } else if (Format.cfFormat == CF_UNICODETEXT) {
        // The two extra bytes stay zero and form the terminator: "ab" takes 6 bytes.
        Bytes.resize(2 * textdata.size() + 2);
        std::memcpy(Bytes.data(), textdata.data(), 2 * textdata.size());
    } else if (Format.cfFormat == Ids.Column) {
        Bytes.resize(4);
        std::memcpy(Bytes.data(), &scolidx, 4);
    } else {
        Int64 Size = memstr->Size();
        // Count + 8 must still fit into a Cardinal.
        if (Size > Int64(std::numeric_limits<Cardinal>::max()) - 8) return DV_E_FORMATETC;
        Cardinal Count = static_cast<Cardinal>(Size);
        // Same layout as TEnumFormats::Stream reads: a stream of 5 bytes makes a block of 13, with
        // bytes 4 to 7 left zero.
        Bytes.resize(Count + 8);
        std::memcpy(Bytes.data(), &Count, 4);
        if (Count) std::memcpy(Bytes.data() + 8, memstr->Memory(), Count);
    }
    HGLOBAL Block = GlobalAlloc(GHND, Bytes.size());
    if (!Block) return DV_E_FORMATETC;
    std::memcpy(GlobalLock(Block), Bytes.data(), Bytes.size());
    GlobalUnlock(Block);
    Medium.tymed = TYMED_HGLOBAL;
    Medium.hGlobal = Block;
    // With no release object, the block passes to the receiver, who frees it through
    // ReleaseStgMedium.
    Medium.pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TSourceDataObject::GetDataHere(const FORMATETC&, STGMEDIUM&) {
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& Canonical) {
    Canonical.ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::SetData(const FORMATETC&, STGMEDIUM&, bool) {
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD Direction, std::shared_ptr<IEnumFORMATETC>& Enumerator) {
    if (Direction != DATADIR_GET) {
        Enumerator.reset();
        return E_NOTIMPL;
    }
    // The flags follow the same conditions as QueryGetData; change them together, or formats will
    // be listed that cannot be fetched.
    Enumerator = std::make_shared<TSourceEnumFormatEtc>(!textdata.empty(), scolidx != -1, memstr != nullptr);
    return S_OK;
}

// ---- TZOIDropSource ----

HRESULT TZOIDropSource::QueryContinueDrag(bool EscapePressed, DWORD KeyState) {
    QueryDrag();
    // Escape is tested first and so wins when the button is released at the same moment. DragEnded
    // runs before either ending is reported.
    if (EscapePressed) {
        DragEnded();
        return DRAGDROP_S_CANCEL;
    }
    if (!(KeyState & MK_LBUTTON)) {
        DragEnded();
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}

HRESULT TZOIDropSource::GiveFeedback(DWORD Effect) {
    // Remembers the latest feedback, from which RunDrag learns whether the drag ended where
    // nothing was accepted.
    FNoAccept = Effect == DROPEFFECT_NONE;
    CurrentEffect(Effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- Starting a drag ----

namespace {
// Reports a cancelled drag when the last target accepted nothing, even if DoDragDrop itself
// returned a drop.
HRESULT RunDrag(TSourceDataObject& Data, TZOIDropSource& DropSource, DWORD AllowedEffects, DWORD& Effect) {
    HRESULT Result = DoDragDrop(Data, DropSource, AllowedEffects, Effect);
    return DropSource.NoAccept() ? DRAGDROP_S_CANCEL : Result;
}
} // namespace

HRESULT BeginTextDrag(TZOIDropSource& DropSource, const String& Text, const String& RTF, TMemoryStream* Cells,
                      DWORD AllowedEffects, DWORD& Effect) {
    TSourceDataObject Data(Text, RTF, -1, Cells);
    return RunDrag(Data, DropSource, AllowedEffects, Effect);
}

HRESULT BeginColumnDrag(TZOIDropSource& DropSource, Integer Column, DWORD AllowedEffects, DWORD& Effect) {
    // Empty texts and no cells leave the column as the sole format on offer.
    TSourceDataObject Data(String(), String(), Column, nullptr);
    return RunDrag(Data, DropSource, AllowedEffects, Effect);
}
