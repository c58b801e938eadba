// The binary cell stream: a header record, then per cell a text record,
// a property record, the object record and its data record, each one a
// component stream of a wrapper of grid/GridCellStreamIO.h.

#include "LoadTransaction.h"
#include "graphics/DeviceContext.h"
#include "grid/GridCellStreamIO.h"
#include "grid/LoadLimits.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/RarEvad.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/MathUtils.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StreamData.h"
#include "rtl/TextCompare.h"
#include "vcl/FormLayout.h"

#include <cmath>
#include <cstdint>
#include <memory>

// ---- The wrappers ----

const TClassInfo& TGridPropIO::StaticClassInfo() {
    using P = TGridPropIO;
    // Built on the first call and shared by every TGridPropIO after it. The quoted names are what
    // the stream holds, so renaming one changes the format and old streams no longer match.
    static const TClassInfo Info = TClassBuilder<P, TComponent>()
                                       .Property(u"ColCount", &P::ColCount, &P::SetColCount)
                                       .Property(u"RowCount", &P::RowCount, &P::SetRowCount)
                                       .Property(u"ColWidths", &P::ColWidths, &P::SetColWidths)
                                       .Property(u"RowHeights", &P::RowHeights, &P::SetRowHeights)
                                       .Property(u"FullGrid", &P::FullGrid, &P::SetFullGrid)
                                       .Property(u"ID", &P::ID, &P::SetID)
                                       .Build();
    return Info;
}

const TClassInfo& TGridCellIO::StaticClassInfo() {
    using P = TGridCellIO;
    // HasProp is part of the format: it tells the reader whether a property record follows this
    // cell or the next cell's record does.
    static const TClassInfo Info = TClassBuilder<P, TComponent>()
                                       .Property(u"Col", &P::Col, &P::SetCol)
                                       .Property(u"Row", &P::Row, &P::SetRow)
                                       .Property(u"Cell", &P::Cell, &P::SetCell)
                                       .Property(u"HasProp", &P::HasProp, &P::SetHasProp)
                                       .Build();
    return Info;
}

// Every property without a default, so every one is written (but an empty
// font name and a control without a name).
const TClassInfo& TStreamedCellProperties::StaticClassInfo() {
    using P = TStreamedCellProperties;
    static const TClassInfo Info =
        TClassBuilder<P, TPersistent>()
            .Property(u"IsBaseCell", &P::IsBaseCell, &P::SetIsBaseCell)
            .Property(u"CellSpanX", &P::CellSpanX, &P::SetCellSpanX)
            .Property(u"CellSpanY", &P::CellSpanY, &P::SetCellSpanY)
            .Property(u"Alignment", &P::Alignment, &P::SetAlignment)
            .Property(u"BorderColor", TypeInfo_TColor(), &P::BorderColor, &P::SetBorderColor)
            .Property(u"BorderWidth", &P::BorderWidth, &P::SetBorderWidth)
            .Property(u"BrushColor", TypeInfo_TColor(), &P::BrushColor, &P::SetBrushColor)
            .Property(u"BrushColorTo", TypeInfo_TColor(), &P::BrushColorTo, &P::SetBrushColorTo)
            .Property(u"BrushStyle", &P::BrushStyle, &P::SetBrushStyle)
            .Property(u"CellObject", &P::ObjectHandle, &P::SetObjectHandle)
            .Property(u"FontColor", TypeInfo_TColor(), &P::FontColor, &P::SetFontColor)
            .Property(u"FontName", &P::FontName, &P::SetFontName)
            .Property(u"FontSize", &P::FontSize, &P::SetFontSize)
            .Property(u"FontStyle", &P::FontStyle, &P::SetFontStyle)
            .Property(u"Editor", &P::Editor, &P::SetEditor)
            .Property(u"GradientDirection", &P::GradientDirection, &P::SetGradientDirection)
            .Property(u"ReadOnly", &P::ReadOnly, &P::SetReadOnly)
            .Property(u"VAlignment", &P::VAlignment, &P::SetVAlignment)
            .Property(u"WordWrap", &P::WordWrap, &P::SetWordWrap)
            .Property(u"NodeLevel", &P::NodeLevel, &P::SetNodeLevel)
            .Property(u"Control", &P::StreamedControl, &P::SetStreamedControl)
            .Build();
    return Info;
}

// Keeps only the low 32 bits of the object's address. On a 64-bit build the upper half is lost, so
// the number can serve as a mark but can't be turned back into a pointer.
Integer TStreamedCellProperties::ObjectHandle() const {
    return Integer(std::uint32_t(reinterpret_cast<std::uintptr_t>(CellObject())));
}

const TClassInfo& TGridCellPropIO::StaticClassInfo() {
    using P = TGridCellPropIO;
    // CellProperties has no setter: the reader fills the object that the getter returns, in place.
    // A property absent from a record therefore keeps the value it had before the read.
    static const TClassInfo Info = TClassBuilder<P, TComponent>()
                                       .Property(u"CellProperties", &P::CellProperties, nullptr)
                                       .Property(u"HasGraphic", &P::HasGraphic, &P::SetHasGraphic)
                                       .Build();
    return Info;
}

// The wrapper owns one properties object for its whole life. Save and load reuse it for cell after
// cell, so each must overwrite what the previous cell left in it.
TGridCellPropIO::TGridCellPropIO(TComponent* AOwner, TBaseGrid* Grid)
    : TComponent(AOwner), FCellProperties(std::make_unique<TStreamedCellProperties>(Grid)) {}
TGridCellPropIO::~TGridCellPropIO() = default;

const TClassInfo& TGridGraphicIO::StaticClassInfo() {
    using P = TGridGraphicIO;
    static const TClassInfo Info =
        TClassBuilder<P, TComponent>().Property(u"CellGraphic", &P::CellGraphic, nullptr).Build();
    return Info;
}

TGridGraphicIO::TGridGraphicIO(TComponent* AOwner)
    : TComponent(AOwner), FCellGraphic(std::make_unique<TBaseCellGraphic>()) {}
TGridGraphicIO::~TGridGraphicIO() = default;

// Swaps in a new graphic so that nothing of the previous cell's object shows through where a
// record is silent. Pointers got earlier from CellGraphic dangle after this call.
void TGridGraphicIO::Reset() {
    FCellGraphic = std::make_unique<TBaseCellGraphic>();
}

// Defines class info, constructor and destructor for a wrapper that owns a single object and
// publishes it under one read-only property. The object exists from construction on, as the reader
// needs something to fill.
#define GRID_OBJECT_IO(TWrapper, TObjectClass, Field, PropName, Getter)                                    \
    const TClassInfo& TWrapper::StaticClassInfo() {                                                          \
        static const TClassInfo Info =                                                                       \
            TClassBuilder<TWrapper, TComponent>().Property(PropName, &TWrapper::Getter, nullptr).Build();     \
        return Info;                                                                                         \
    }                                                                                                        \
    TWrapper::TWrapper(TComponent* AOwner) : TComponent(AOwner), Field(std::make_unique<TObjectClass>()) {}  \
    TWrapper::~TWrapper() = default;

GRID_OBJECT_IO(TGridIconIO, TIcon, FIcon, u"Icon", Icon)
GRID_OBJECT_IO(TGridPicIO, TPicture, FPicture, u"Picture", Picture)
GRID_OBJECT_IO(TGridFilePicIO, TFilePicture, FPicture, u"Picture", Picture)
GRID_OBJECT_IO(TGridSLIO, TStringList, FStrings, u"Strings", Strings)

#undef GRID_OBJECT_IO

const TClassInfo& TGridBMPIO::StaticClassInfo() {
    using P = TGridBMPIO;
    // Comment and CommentColor are written only when HasComment holds, so plain bitmaps, which
    // share this wrapper with bit buttons, carry neither.
    static const TClassInfo Info = TClassBuilder<P, TComponent>()
                                       .Property(u"Bitmap", &P::Bitmap, nullptr)
                                       .Property(u"Comment", &P::Comment, &P::SetComment)
                                       .Stored(&P::HasComment)
                                       .Property(u"CommentColor", TypeInfo_TColor(), &P::CommentColor, &P::SetCommentColor)
                                       .Stored(&P::HasComment)
                                       .Build();
    return Info;
}
TGridBMPIO::TGridBMPIO(TComponent* AOwner) : TComponent(AOwner), FBitmap(std::make_unique<TBitmap>()) {}
TGridBMPIO::~TGridBMPIO() = default;

namespace {

// A wrapper made for one save or load and freed with it.
struct TFreeObject {
    void operator()(TObject* Obj) const { Free(Obj); }
};
template <class T>
using TRecord = std::unique_ptr<T, TFreeObject>;

// The wrapper gets no owner component, so the returned pointer is the only one to free it, also
// when an exception ends the save or load. Arguments are passed by value.
template <class T, class... A>
TRecord<T> MakeRecord(A... Args) {
    return TRecord<T>(Create<T>(static_cast<TComponent*>(nullptr), Args...));
}

void WriteRecord(TStream& Stream, TComponent* Record) {
    TWriter Writer(&Stream);
    Writer.WriteRootComponent(Record);
}

// A record never brings a reference to a live component: names resolve to
// nothing.
void ReadRecord(TStream& Stream, TComponent* Record) {
    TReader Reader(&Stream);
    // Finding nothing for each name keeps a Control name in a property record from being tied to a
    // component of the running program.
    Reader.FindReference = [](const String&) -> TComponent* { return nullptr; };
    Reader.ReadRootComponent(Record);
}

// Kinds followed by a record of their own data.
bool HasDataRecord(TCellType Kind) {
    switch (Kind) {
    case ctBitmap:
    case ctBitButton:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctInterface:
        return true;
    default:
        return false;
    }
}

// Kinds whose object the grid may have made itself (then not written).
bool MayBeCreated(TCellType Kind) {
    switch (Kind) {
    case ctBitmap:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
        return true;
    default:
        return false;
    }
}

// Kinds whose comment travels in CellText and CellAngle with the kind kept:
// those with their own data (so the records stay in step), and the image
// kinds. A bit button's CellText is its caption: its comment travels in its
// bitmap record.
bool CommentInText(TCellType Kind) {
    return Kind == ctImageList || (HasDataRecord(Kind) && Kind != ctBitButton);
}

// Widths 64, 20 and 100 give "64,20,100"; an empty list gives an empty text. ParseSizes reads this
// form back.
String JoinInts(const std::vector<Integer>& Values) {
    String Text;
    for (size_t i = 0; i < Values.size(); ++i) Text += (i ? u"," : u"") + IntToStr(Values[i]);
    return Text;
}

// The comma-separated sizes of a whole-grid header: Count items, each an
// integer (EListError, EConvertError as a string list and StrToInt raise).
std::vector<Integer> ParseSizes(const String& Text, Integer Count) {
    TStringList Items;
    Items.SetCommaText(Text);
    // Too few items raise here, before any is converted: "64,20" with Count 3 fails and reports 2.
    // Items beyond Count are ignored.
    if (Items.Count() < Count) throw EListError(u"List index out of bounds (" + IntToStr(Items.Count()) + u")");
    std::vector<Integer> Sizes;
    Sizes.reserve(size_t(Count));
    for (Integer i = 0; i < Count; ++i) Sizes.push_back(StrToInt(Items.Strings(i)));
    return Sizes;
}

// Bounds the counts before anything is sized by them. Zero columns or rows pass. The product is
// taken in Int64, since 100000 by 100000 is 10,000,000,000 and would overflow an Integer.
void CheckHeader(const TGridPropIO& Header) {
    if (Header.ColCount() < 0 || Header.ColCount() > MaxStreamedColCount || Header.RowCount() < 0 ||
        Header.RowCount() > MaxStreamedRowCount || Int64(Header.ColCount()) * Header.RowCount() > MaxLoadedCellCount)
        throw EReadError(u"Invalid stream format");
}

} // namespace

// Leaves the stream just behind the header, at the first cell record. The classes are registered
// first so that names in the records can be resolved. When the check raises, Header already holds
// the rejected values.
void ReadGridStreamHeader(TStream& Stream, TGridPropIO& Header) {
    RegisterStandardClasses();
    ReadRecord(Stream, &Header);
    CheckHeader(Header);
}

// ---- Writing ----

Integer TZirOvararIzaz::GridStreamID() {
    // The condition groups as (HandleAllocated() or Parent()). A control without a parent can't
    // make its window, so asking for Handle there would raise; the object's own address stands in.
    // Either value is then cut to 32 bits, so the ID is meaningful only while this grid lives.
    void* Id = HandleAllocated() || Parent() ? static_cast<void*>(Handle()) : static_cast<void*>(this);
    return Integer(std::uint32_t(reinterpret_cast<std::uintptr_t>(Id)));
}

// Used to turn font sizes into a form free of the screen on saving and back on loading. A device
// that reports no resolution counts as 96, which also keeps the divisor in the save from being
// zero.
Integer TZirOvararIzaz::StreamDpi() {
    const Integer Dpi = winapi::GetDeviceCaps(Canvas()->Handle(), LOGPIXELSY);
    return Dpi > 0 ? Dpi : 96;
}

// Writes the header, then the cells row by row. Each record announces by a flag whether the next
// kind of record follows, so the order of writes here is the format, and ReadBinStream must follow
// it step by step.
void TZirOvararIzaz::SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden) {
    RegisterStandardClasses(); // colours by their identifiers
    const Integer Left = Rect.Left, Top = Rect.Top, Bottom = Rect.Bottom;
    // With hidden columns included, the loop runs over real column indexes, so the right edge
    // moves out by their number: 9 with two hidden columns becomes 11. Without them it runs over
    // visible indexes.
    const Integer Right = Rect.Right + (SaveHidden ? NumHiddenColumns() : 0);

    auto Header = MakeRecord<TGridPropIO>();
    auto CellIO = MakeRecord<TGridCellIO>();
    auto PropIO = MakeRecord<TGridCellPropIO>(static_cast<TBaseGrid*>(this));
    auto GraphicIO = MakeRecord<TGridGraphicIO>();

    Header->SetRowCount(Bottom - Top + 1);
    Header->SetColCount(Right - Left + 1);
    // A rectangle is a whole grid when its size matches, with the fixed cells left out of the
    // count if they aren't saved: 10 rows with 2 fixed ones need 8 saved rows, and the columns
    // must match likewise. Only sizes are compared. The flag later decides whether a load may
    // replace or grow its target.
    if (SaveFixedCells)
        Header->SetFullGrid(RowCount() == Header->RowCount() && ColCount() == Header->ColCount());
    else
        Header->SetFullGrid(RowCount() - FixedRows() == Header->RowCount() &&
                            ColCount() - FixedCols() == Header->ColCount());
    Header->SetID(GridStreamID());
    std::vector<Integer> Widths, Heights;
    // The width getter has to match the kind of index in c: AllColWidths takes real columns,
    // ColWidths visible ones.
    for (Integer c = Left; c <= Right; ++c) Widths.push_back(SaveHidden ? AllColWidths(c) : ColWidths(c));
    for (Integer r = Top; r <= Bottom; ++r) Heights.push_back(RowHeights(r));
    Header->SetColWidths(JoinInts(Widths));
    Header->SetRowHeights(JoinInts(Heights));
    WriteRecord(Stream, Header.get());

    const Integer Dpi = StreamDpi();
    // A single row is saved without any export notifications; for more rows the start, each row
    // and the end are announced.
    const bool Rows = Top != Bottom;
    if (Rows) ExportNotification(esExportStart, Top);
    FLastFileProgress = -1;
    for (Integer R = Top; R <= Bottom; ++R) {
        if (Rows) ExportNotification(esExportNextRow, R);
        for (Integer C = Left; C <= Right; ++C) {
            // D is the real column, used to reach the cell's text and properties. The record gets
            // C instead, so columns in the stream run on without gaps where hidden ones were
            // skipped.
            const Integer D = SaveHidden ? C : RealColIndex(C);
            String Text;
            SaveCell(D, R, Text);
            CellIO->SetCol(C);
            CellIO->SetRow(R);
            CellIO->SetCell(Text);
            CellIO->SetHasProp(HasCellProperties(D, R));
            WriteRecord(Stream, CellIO.get());
            // A cell without properties ends here with its text record alone; the reader skips on
            // by the same flag.
            if (!CellIO->HasProp()) continue;

            const TCellProperties* Source = GetRawObject(D, R);
            TStreamedCellProperties* Props = PropIO->CellProperties();
            Props->Assign(Source);
            // The gradient's end colour and direction are set explicitly after each Assign, here
            // and in both copies of the load, so they arrive whatever Assign itself carries over.
            Props->SetBrushColorTo(Source->BrushColorTo());
            Props->SetGradientDirection(Source->GradientDirection());
            // Stores the size per 72 units with its sign turned: 12 at 96 dpi becomes -9. The load
            // reverses it with its own resolution, giving 12 again at 96 dpi and 15 at 120.
            Props->SetFontSize(-MulDiv(Source->FontSize(), 72, Dpi));
            // An object of another class, or none at all, gives a null Graphic. Kind is then
            // ctEmpty, no object record is written, and Graphic isn't touched further down.
            auto* Graphic = dynamic_cast<TCellGraphic*>(Source->GraphicObject());
            const TCellType Kind = Graphic ? Graphic->CellType() : ctEmpty;
            bool HasGraphic = Kind != ctEmpty && !IsSharedCellKind(Kind);
            if (HasGraphic && MayBeCreated(Kind)) HasGraphic = !Graphic->CellCreated();
            // The flag has to be final before the property record goes out, as it tells the reader
            // whether an object record comes next.
            PropIO->SetHasGraphic(HasGraphic);
            WriteRecord(Stream, PropIO.get());
            if (!HasGraphic) continue;

            GraphicIO->Reset();
            TBaseCellGraphic* Written = GraphicIO->CellGraphic();
            Written->Assign(Graphic);
            Written->SetCellCheckBoxState(Graphic->CellCheckBoxState());
            // The comment goes out in CellText. Kinds in CommentInText keep their kind and put the
            // colour in CellAngle; others are written as ctComment with the colour in CellIndex,
            // which gives up their own kind. None of those others has a data record, so the
            // reader, seeing ctComment, rightly expects none.
            if (!Graphic->CellComment().empty() && Kind != ctBitButton) {
                Written->SetCellText(Graphic->CellComment());
                if (CommentInText(Kind)) {
                    Written->SetCellAngle(Graphic->CommentColor());
                } else {
                    Written->SetCellType(ctComment);
                    Written->SetCellIndex(Graphic->CommentColor());
                }
            }
            WriteRecord(Stream, GraphicIO.get());

            switch (Kind) {
            case ctBitmap:
            case ctBitButton:
            case ctInterface: {
                // An interfaced cell's object travels as a bitmap when it is
                // one (copied: the cell keeps its object); any other object
                // leaves the record empty.
                auto Data = MakeRecord<TGridBMPIO>();
                // A missing bitmap still leads to a record, only an empty one, because the reader
                // expects one after each of these kinds.
                if (Kind != ctInterface && Graphic->Bitmap()) Data->Bitmap()->Assign(Graphic->Bitmap());
                if (auto* Own = dynamic_cast<TBitmap*>(Graphic->CellBitmap()); Own && Kind == ctInterface)
                    Data->Bitmap()->Assign(Own);
                if (Kind == ctBitButton) {
                    Data->SetComment(Graphic->CellComment());
                    Data->SetCommentColor(Graphic->CommentColor());
                }
                WriteRecord(Stream, Data.get());
                break;
            }
            case ctIcon: {
                auto Data = MakeRecord<TGridIconIO>();
                // The icon is copied into the wrapper's own object, so freeing the wrapper leaves
                // the cell's icon alone.
                if (Graphic->Icon()) Data->Icon()->Assign(Graphic->Icon());
                WriteRecord(Stream, Data.get());
                break;
            }
            case ctRadio:
            case ctImages: {
                auto Data = MakeRecord<TGridSLIO>();
                // Both kinds use a string list record. Radio items go in as they are; image
                // indexes are split from their comma text, so "3,7" becomes the strings "3" and
                // "7", which the load joins again through CommaText.
                if (Kind == ctRadio && Graphic->Items()) Data->Strings()->Assign(Graphic->Items());
                if (Kind == ctImages && Graphic->ImageIndexes())
                    Data->Strings()->SetCommaText(Graphic->ImageIndexes()->StrValue());
                WriteRecord(Stream, Data.get());
                break;
            }
            case ctPicture: {
                auto Data = MakeRecord<TGridPicIO>();
                if (Graphic->Picture()) Data->Picture()->Assign(Graphic->Picture());
                WriteRecord(Stream, Data.get());
                break;
            }
            case ctFilePicture: {
                auto Data = MakeRecord<TGridFilePicIO>();
                if (auto* Pic = dynamic_cast<TFilePicture*>(Graphic->CellBitmap())) Data->Picture()->Assign(Pic);
                WriteRecord(Stream, Data.get());
                break;
            }
            default:
                break;
            }
        }
        if (OnFileProgress)
            FireFileProgress(Integer(std::lround(double(R) / std::max(1, Bottom - Top) * 100.0)));
    }
    if (Rows) ExportNotification(esExportDone, -1);
}

void TZirOvararIzaz::SaveToBinStream(TStream& Stream) {
    SaveRectToBinStream(TRect(SaveStartCol(), SaveStartRow(), SaveEndCol(), SaveEndRow()), Stream,
                        SaveHiddenCells());
}

void TZirOvararIzaz::SaveToBinFile(const String& FileName) {
    // The whole stream is built in memory first, so a save that raises halfway never reaches the
    // file.
    TMemoryStream Stream;
    SaveToBinStream(Stream);
    ReplaceFileContents(
        FileName, std::string_view(reinterpret_cast<const char*>(Stream.Memory()), size_t(Stream.Size())));
}

// ---- Reading ----

namespace {

// A merge read from a stream that would reach outside the grid becomes no
// merge.
void KeepMergeInside(TCellProperties& Props, Integer C, Integer R, Integer Cols, Integer Rows) {
    // A base cell's spans count the extra cells, with -1 for no merge: column 3 with CellSpanX 2
    // reaches column 5 and needs at least 6 columns. Any other cell must have its base at or
    // before itself in both directions, and not at a negative index.
    bool Inside;
    if (Props.IsBaseCell()) {
        Inside = Props.CellSpanX() >= -1 && Props.CellSpanY() >= -1 && C + Props.CellSpanX() < Cols &&
                 R + Props.CellSpanY() < Rows;
    } else {
        const TPoint Base = Props.BaseCellOf(C, R);
        Inside = Base.X >= 0 && Base.X <= C && Base.Y >= 0 && Base.Y <= R;
    }
    if (Inside) return;
    // The cell becomes its own base with no spans, so later code doesn't follow it to a cell
    // outside the grid.
    Props.SetIsBaseCell(true);
    Props.SetCellSpanX(-1);
    Props.SetCellSpanY(-1);
}

} // namespace

// Passing false means the grid is never cleared, even for a whole-grid stream; such a stream can
// only make it grow.
void TZirOvararIzaz::LoadAtPointFromBinStream(TPoint Point, TStream& Stream) {
    ReadBinStream(Point, Stream, false);
}

void TZirOvararIzaz::LoadFromBinStream(TStream& Stream) {
    ReadBinStream(TPoint(0, 0), Stream, true);
    // Nodes are counted only once the load is committed; a load that raises doesn't get here.
    RecountNodes();
}

void TZirOvararIzaz::ReadBinStream(TPoint Point, TStream& Stream, bool ReplaceGrid) {
    auto Header = MakeRecord<TGridPropIO>();
    auto CellIO = MakeRecord<TGridCellIO>();
    auto PropIO = MakeRecord<TGridCellPropIO>(static_cast<TBaseGrid*>(this));
    auto GraphicIO = MakeRecord<TGridGraphicIO>();

    ReadGridStreamHeader(Stream, *Header);
    const bool Full = Header->FullGrid();
    // Replacing needs both a caller that asks for it and a stream marked as a whole grid.
    // LoadFromBinStream with a partial stream therefore pastes at 0,0.
    const bool Replace = Full && ReplaceGrid;
    // Every size is checked before the grid changes.
    std::vector<Integer> Widths, Heights;
    if (Replace) {
        Widths = ParseSizes(Header->ColWidths(), Header->ColCount());
        Heights = ParseSizes(Header->RowHeights(), Header->RowCount());
    }
    // Each later pass rewinds to this position, so the stream must be seekable.
    const Int64 RecordsStart = Stream.Position();
    const Integer Dpi = StreamDpi();

    // Three passes over the records: the first reads them all and changes
    // nothing (a damaged stream raises before the grid changes, and the
    // extent of the cells is known); the second stores the texts, where the
    // cell handler runs and may raise (the load transaction then puts the
    // texts back); only then the third clears what a whole grid replaces and
    // stores texts, properties and objects, which cannot fail halfway. A
    // whole grid read in its place keeps its indexes; anything else lands
    // with its first cell at Point.
    enum TPass { Scan, Texts, Looks };
    // Cells landing at Point stop at the footer rows.
    const auto RowsEnd = [&] { return Replace ? RowCount() : PasteEndRow(Point.Y); };
    // Int64 keeps the sum of a target point and a column or row from the stream from overflowing.
    // With no cell records both stay -1, so that adding one gives a count of 0.
    Int64 LastCol = -1, LastRow = -1;
    // Holds the texts from the second pass for the third, which takes them out in the same order
    // through Next. Both passes must find the same cells inside the grid, or texts would shift to
    // other cells.
    std::vector<String> Loaded;
    auto ReadRecords = [&](TPass Pass) {
        const bool Apply = Pass != Scan;
        size_t Next = 0;
        bool First = true;
        TPoint Origin(0, 0);
        const TPoint At = Replace ? TPoint(0, 0) : Point;
        Integer PrevRow = -1;
        FLastFileProgress = -1;
        // At least two bytes must be left for another cell; a single trailing byte ends the loop
        // quietly.
        while (Stream.Position() < Stream.Size() - 1) {
            // The wrapper is reused, so the text is emptied first: a record that leaves out an
            // empty text would otherwise repeat the previous cell's.
            CellIO->SetCell(String());
            ReadRecord(Stream, CellIO.get());
            // The first record's position is the zero point of a paste: with a first cell at 2,5
            // and Point 4,1, the cell recorded at 3,7 lands at 5,3.
            if (First && !Replace) Origin = TPoint(CellIO->Col(), CellIO->Row());
            First = false;
            const Int64 TargetCol = Int64(At.X) + CellIO->Col() - Origin.X;
            const Int64 TargetRow = Int64(At.Y) + CellIO->Row() - Origin.Y;
            LastCol = std::max(LastCol, TargetCol);
            LastRow = std::max(LastRow, TargetRow);
            const bool Inside =
                Apply && TargetCol >= 0 && TargetCol < ColCount() && TargetRow >= 0 && TargetRow < RowsEnd();
            // Narrowed to Integer only after the range check. The zeros for a cell outside are
            // placeholders; nothing is stored through them.
            const Integer C = Integer(Inside ? TargetCol : 0), R = Integer(Inside ? TargetRow : 0);
            if (Inside && Pass == Texts) {
                // The handler gets a copy it may change, and the value after the call is what is
                // kept. The third pass stores that result directly and so doesn't run the handler
                // a second time.
                String Value = CellIO->Cell();
                DoLoadCell(C, R, Value);
                Loaded.push_back(std::move(Value));
                if (R != PrevRow && OnFileProgress)
                    FireFileProgress(Integer(std::lround(double(R) / std::max(1, RowCount()) * 100.0)));
                PrevRow = R;
            } else if (Inside && Next < Loaded.size()) {
                SetGridCells(C, R, Loaded[Next++]);
            }
            if (!CellIO->HasProp()) continue;

            // Properties and objects are read in every pass, stored in the last.
            const bool Store = Inside && Pass == Looks;
            TStreamedCellProperties* Props = PropIO->CellProperties();
            // Starts from the target cell's present properties, so whatever the record leaves out,
            // such as an empty font name, keeps the cell's own value.
            if (Store) {
                const TCellProperties* Current = CellProperties(C, R);
                Props->Assign(Current);
                Props->SetBrushColorTo(Current->BrushColorTo());
                Props->SetGradientDirection(Current->GradientDirection());
            }
            // Cleared because the wrapper still holds the previous cell's flag; a stale true would
            // make the loop read an object record that isn't there.
            PropIO->SetHasGraphic(false);
            ReadRecord(Stream, PropIO.get());
            if (Store) {
                // The record has no owner position, so the cell takes the place it lands on, which
                // may differ from where it was saved.
                Props->SetOwnerCol(C);
                Props->SetOwnerRow(R);
                Props->SetFontSize(-MulDiv(Props->FontSize(), Dpi, 72));
                // Has to come before the copy to the target, so that a merge reaching outside
                // never gets into the grid.
                KeepMergeInside(*Props, C, R, ColCount(), RowsEnd());
                TCellProperties* Target = CellProperties(C, R);
                Target->Assign(Props);
                Target->SetBrushColorTo(Props->BrushColorTo());
                Target->SetGradientDirection(Props->GradientDirection());
            }
            if (!PropIO->HasGraphic()) continue;

            GraphicIO->Reset();
            ReadRecord(Stream, GraphicIO.get());
            const TBaseCellGraphic* Read = GraphicIO->CellGraphic();
            // Kind comes from the record and steers the switch below in every pass. The later
            // changes to the type of G don't touch it, so the matching data record is still read.
            TCellType Kind = Read->CellType();
            // Stays null in the first two passes and for cells outside the grid. Their data
            // records are still read, to keep the stream in step, and then dropped.
            TCellGraphic* G = nullptr;
            if (Store) {
                G = CreateCellGraphic(C, R);
                G->Assign(Read);
                G->SetCellCheckBoxState(Read->CellCheckBoxState());
                // Whatever the object owns, the reader makes below.
                G->SetCellCreated(false);
                // The counterpart of the save's ctComment form: the cell ends up with no kind of
                // its own, only the comment from CellText and its colour from CellIndex.
                if (Kind == ctComment) {
                    G->SetCellType(ctNone);
                    G->SetCellComment(Read->CellText());
                    G->SetCommentColor(Read->CellIndex());
                    G->SetCellText(String());
                } else if ((CommentInText(Kind) || Kind == ctPicture) && !Read->CellText().empty()) {
                    G->SetCellComment(Read->CellText());
                    G->SetCommentColor(Read->CellAngle());
                    // For the other kinds the text and angle were only carriers of the comment and
                    // are emptied; these three keep both fields beside the comment.
                    if (Kind != ctImageList && Kind != ctImages && Kind != ctPicture) {
                        G->SetCellText(String());
                        G->SetCellAngle(0);
                    }
                }
                // Kinds that point at objects no record carries hold nothing.
                if (IsSharedCellKind(Kind) || Kind == ctBalloon || Kind == ctEmpty) G->SetCellType(ctNone);
            }
            switch (Kind) {
            case ctBitmap:
            case ctBitButton:
            case ctInterface: {
                auto Data = MakeRecord<TGridBMPIO>();
                ReadRecord(Stream, Data.get());
                // A bit button's CellText is its caption and stays as it is; the comment comes
                // from this record.
                if (G && Kind == ctBitButton && Data->HasComment()) {
                    G->SetCellComment(Data->Comment());
                    G->SetCommentColor(Data->CommentColor());
                }
                // An interfaced cell without a bitmap has nothing left to show.
                if (G && Kind == ctInterface && Data->Bitmap()->Empty()) {
                    G->SetCellType(ctNone);
                } else if (G) {
                    // The pointer owns the new bitmap until it is filled, so a failing Assign
                    // frees it. After release the graphic holds it, and CellCreated marks it as
                    // made for the cell. The other kinds below follow the same steps.
                    auto Bitmap = std::make_unique<TBitmap>();
                    Bitmap->Assign(Data->Bitmap());
                    G->SetCellBitmap(Bitmap.release());
                    G->SetCellCreated(true);
                }
                break;
            }
            case ctIcon: {
                auto Data = MakeRecord<TGridIconIO>();
                ReadRecord(Stream, Data.get());
                if (G) {
                    auto Icon = std::make_unique<TIcon>();
                    Icon->Assign(Data->Icon());
                    G->SetCellIcon(Icon.release());
                    G->SetCellCreated(true);
                }
                break;
            }
            case ctRadio: {
                auto Data = MakeRecord<TGridSLIO>();
                ReadRecord(Stream, Data.get());
                if (G) {
                    auto Items = std::make_unique<TStringList>();
                    Items->Assign(Data->Strings());
                    G->SetCellBitmap(Items.release());
                    G->SetCellCreated(true);
                }
                break;
            }
            case ctImages: {
                auto Data = MakeRecord<TGridSLIO>();
                ReadRecord(Stream, Data.get());
                if (G) {
                    auto* Indexes = Create<TIntList>(C, R);
                    // Attached before it is filled, so the list already has an owner if setting
                    // its values raises.
                    G->SetCellBitmap(Indexes); // the object always owns its index list
                    Indexes->SetStrValue(Data->Strings()->CommaText());
                }
                break;
            }
            case ctPicture: {
                auto Data = MakeRecord<TGridPicIO>();
                ReadRecord(Stream, Data.get());
                if (G) {
                    auto Picture = std::make_unique<TPicture>();
                    Picture->Assign(Data->Picture());
                    G->SetCellBitmap(Picture.release());
                    G->SetCellCreated(true);
                }
                break;
            }
            case ctFilePicture: {
                auto Data = MakeRecord<TGridFilePicIO>();
                ReadRecord(Stream, Data.get());
                if (G) {
                    auto Picture = std::make_unique<TFilePicture>();
                    Picture->Assign(Data->Picture());
                    G->SetCellBitmap(Picture.release());
                    G->SetCellCreated(true);
                }
                break;
            }
            // No data record belongs to this kind, so nothing is read here.
            case ctScrollbar:
                if (G && Read->CellBoolean()) CellChanged(C, R);
                break;
            default:
                break;
            }
        }
    };
    ReadRecords(Scan);

    // Opened after the scan, so a damaged stream never starts a transaction, and before the first
    // change of size, so that change is covered. Leaving by an exception before Commit undoes the
    // load.
    TLoadTransaction Load(*this, Replace ? TLoadTransaction::Anywhere : TLoadTransaction::GrowsOnly);
    // Records past the header's size (its fixed cells not counted) grow
    // the grid.
    const Int64 Cols = std::max<Int64>(Header->ColCount(), LastCol + 1);
    // Adding one turns the last index into a count: a header of 10 rows and a last cell in row 11
    // give 12 rows.
    const Int64 Rows = std::max<Int64>(Header->RowCount(), LastRow + 1);
    if (Replace) {
        // Checked again because cell positions may go past the header's size, which was all that
        // CheckHeader saw.
        CheckLoadedGridSize(Cols, Rows);
        SetRowCount(Integer(Rows));
        SetColCount(Integer(Cols));
    } else if (Full) {
        // A whole grid pasted or dropped grows the target to hold it, and
        // never shrinks it; its rows come in above the footer rows.
        const Int64 GrownCols = std::max<Int64>(ColCount(), LastCol + 1);
        // Grows by just the rows lacking above the footer: with 10 rows, RowsEnd at 9 and a last
        // cell in row 11, 12 - 9 = 3 rows are added, making 13. A partial stream skips this
        // branch, and its cells outside the grid are dropped.
        const Int64 GrownRows = RowCount() + std::max<Int64>(0, LastRow + 1 - RowsEnd());
        if (GrownCols > ColCount() || GrownRows > RowCount()) {
            CheckLoadedGridSize(GrownCols, GrownRows);
            SetColCount(Integer(GrownCols));
            SetRowCount(Integer(GrownRows));
        }
    }
    Stream.SetPosition(RecordsStart);
    ReadRecords(Texts);
    if (Replace) {
        Clear();
        // The sizes are set again after Clear, so the widths, heights and last pass below work on
        // the loaded size whatever Clear leaves.
        SetRowCount(Integer(Rows));
        SetColCount(Integer(Cols));
        {
            // The inner block ends the column batch before the row batch starts.
            TColWidthsBatch Batch(*this);
            // Bounded by both counts, since records past the header can make the grid wider than
            // the list of widths; the extra columns get no width from the stream.
            for (Integer c = 0; c < ColCount() && c < Integer(Widths.size()); ++c)
                SetColWidths(c, Widths[size_t(c)]);
        }
        TRowHeightsBatch Batch(*this);
        for (Integer r = 0; r < RowCount() && r < Integer(Heights.size()); ++r)
            SetRowHeights(r, Heights[size_t(r)]);
    }
    Stream.SetPosition(RecordsStart);
    ReadRecords(Looks);
    // Reached only when the last pass has stored everything; until then the transaction can still
    // take the load back.
    Load.Commit();
}

void TZirOvararIzaz::LoadFromBinFile(const String& FileName) {
    TMemoryStream Stream;
    // The file is read whole before the grid is touched, so one that can't be read changes
    // nothing.
    Stream.LoadFromFile(FileName);
    LoadFromBinStream(Stream);
    // Runs after the committed load, so the footer is worked out from the new cells.
    RecalcFooter(-1);
}
