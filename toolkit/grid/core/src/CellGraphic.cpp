// Cell objects: ownership by kind, the setters and the picture size.

#include "grid/CellGraphic.h"

#include "SizeSum.h"
#include "graphics/Picture.h"
#include "gridbase/FileHelpers.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <cmath>

// Registers the property tables of the cell classes and manages one cell's state: a kind, plain
// fields whose meaning depends on that kind, and pointers to attached objects. The kind setters go
// through ChangeKind, which releases what the old kind held before the new values are stored, so
// every field write has to follow it. The typed getters test the kind before casting, because
// several kinds share FCellBitmap. GetPictureSize later reads the stretch mode and padding that
// SetPicture left in FCellAngle and FCellIndex.
const TClassInfo& TBaseCellGraphic::StaticClassInfo() {
    using P = TBaseCellGraphic;
    // A function-local static is built on the first call and then reused, so the returned
    // reference stays valid.
    static const TClassInfo Info =
        TClassBuilder<P, TPersistent>()
            .Property(u"CellType", &P::CellType, &P::SetCellType)
            .Default(ctNone)
            .Property(u"CellVAlign", &P::CellVAlign, &P::SetCellVAlign)
            .Default(vaTop)
            .Property(u"CellHAlign", &P::CellHAlign, &P::SetCellHAlign)
            .Default(haLeft)
            .Property(u"CellIndex", &P::CellIndex, &P::SetCellIndex)
            .Default(0)
            .Property(u"CellTransparent", &P::CellTransparent, &P::SetCellTransparent)
            .Default(false)
            .Property(u"CellCreated", &P::CellCreated, &P::SetCellCreated)
            .Default(false)
            .Property(u"CellBoolean", &P::CellBoolean, &P::SetCellBoolean)
            .Default(false)
            .Property(u"CellCheckBoxState", &P::CellCheckBoxState, &P::SetCellCheckBoxState)
            .Default(cbUnchecked)
            .Property(u"CellAngle", &P::CellAngle, &P::SetCellAngle)
            .Default(0)
            .Property(u"CellValue", &P::CellValue, &P::SetCellValue)
            .Stored([](const P& G) { return G.CellValue() != 0; })
            .Property(u"CellErrFrom", &P::CellErrFrom, &P::SetCellErrFrom)
            .Default(0)
            .Property(u"CellErrLen", &P::CellErrLen, &P::SetCellErrLen)
            .Default(0)
            .Property(u"CellText", &P::CellText, &P::SetCellText)
            .Build();
    return Info;
}

const TClassInfo& TCellGraphic::StaticClassInfo() {
    using P = TCellGraphic;
    static const TClassInfo Info = TClassBuilder<P, TBaseCellGraphic>()
                                       .Property(u"CellComment", &P::CellComment, &P::SetCellComment)
                                       .Property(u"CommentColor", TypeInfo_TColor(), &P::CommentColor,
                                                 &P::SetCommentColor)
                                       .Default(clNone)
                                       .Build();
    return Info;
}

TBaseCellGraphic::~TBaseCellGraphic() {
    FreeOwned();
}

// The kind tells which pointer holds the object, so this must run while FCellType still names the
// old kind. Pointers are nulled after freeing, which makes a second call harmless.
void TBaseCellGraphic::FreeOwned() {
    switch (FCellType) {
    case ctBitmap:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
    case ctInterface: // a bitmap read from a cell stream
        // Without FCellCreated the object belongs to someone else and only the pointer is dropped.
        // SetBitmap and SetPicture leave the flag false, so a caller that wants the cell to free
        // the object must set it afterwards.
        if (FCellCreated && FCellBitmap) Free(FCellBitmap);
        FCellBitmap = nullptr;
        break;
    case ctIcon:
        if (FCellCreated && FCellIcon) Free(FCellIcon);
        FCellIcon = nullptr;
        break;
    case ctImages:
    case ctBalloon:
        // These kinds own their object regardless of FCellCreated; for ctImages it is the list
        // SetMultiImage creates.
        if (FCellBitmap) Free(FCellBitmap);
        FCellBitmap = nullptr;
        break;
    default:
        break;
    }
    // The next kind starts out as not owning; SetMultiImage raises the flag again for its own
    // list.
    FCellCreated = false;
    // The balloon goes with any kind, so SetBalloon has to be called after the kind setter, or its
    // text is lost.
    RemoveBalloon();
}

void TBaseCellGraphic::ChangeKind(TCellType Kind) {
    // A kind change by a setter hands over no object: what the old kind owned
    // goes first (a rotation of a picture cell would otherwise leak it).
    FreeOwned();
    FCellBitmap = nullptr;
    FCellIcon = nullptr;
    FCellType = Kind;
}

void TBaseCellGraphic::Assign(const TPersistent* Source) {
    const auto* Src = dynamic_cast<const TBaseCellGraphic*>(Source);
    // A null source or one of another class fails the cast and leaves this cell unchanged.
    if (!Src) return;
    FCellType = Src->FCellType;
    FCellVAlign = Src->FCellVAlign;
    FCellHAlign = Src->FCellHAlign;
    FCellIndex = Src->FCellIndex;
    FCellTransparent = Src->FCellTransparent;
    FCellValue = Src->FCellValue;
    FCellAngle = Src->FCellAngle;
    FCellBoolean = Src->FCellBoolean;
    FCellErrFrom = Src->FCellErrFrom;
    FCellErrLen = Src->FCellErrLen;
    FCellText = Src->FCellText;
    FCellCreated = Src->FCellCreated;
}

// A source that is only a TBaseCellGraphic still passes on the base fields, while the comment and
// its color keep their present values.
void TCellGraphic::Assign(const TPersistent* Source) {
    TBaseCellGraphic::Assign(Source);
    if (const auto* Src = dynamic_cast<const TCellGraphic*>(Source)) {
        FCellComment = Src->FCellComment;
        FCommentColor = Src->FCommentColor;
    }
}

void TBaseCellGraphic::SetBalloon(const String& Title, const String& Text, TBalloonIcon Icon) {
    if (!FBalloon) FBalloon = Create<TStringList>();
    // The list is reused between calls, so it is emptied first to keep the title at index 0 and
    // the text at index 1.
    FBalloon->Clear();
    FBalloon->Add(Title);
    FBalloon->Add(Text);
    FBalloonIcon = Icon;
}

void TBaseCellGraphic::RemoveBalloon() {
    if (FBalloon) Free(FBalloon);
    FBalloon = nullptr;
    FBalloonIcon = biNone;
}

void TBaseCellGraphic::SetInterfacedCell(TObject* AObject) {
    ChangeKind(ctInterface);
    FCellBitmap = AObject;
}

void TBaseCellGraphic::SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctBitmap);
    FCellBitmap = ABmp;
    FCellTransparent = Transparent;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetButton(Integer bw, Integer bh, const String& Caption, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctButton);
    // Height goes into the upper 16 bits and width into the lower 16: 75 by 25 gives 25 * 65536 +
    // 75 = 1638475. The mask keeps a negative or oversized width from spilling into the height.
    FCellIndex = Integer(uint32_t(bh) << 16 | (uint32_t(bw) & 0xFFFFu));
    FCellBoolean = false;
    FCellText = Caption;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetBitButton(Integer bw, Integer bh, const String& Caption, TBitmap* Glyph,
                                    TCellHAlign hal, TCellVAlign val) {
    SetButton(bw, bh, Caption, hal, val);
    // SetButton has already released the old object and cleared the pointers, so the kind can be
    // overwritten directly. It must be ctBitButton for Bitmap() to return the glyph.
    FCellType = ctBitButton;
    FCellBitmap = Glyph;
}

void TBaseCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, Integer Padding,
                                  TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctPicture);
    FCellBitmap = APicture;
    FCellTransparent = Transparent;
    // No angle here: the field carries the stretch mode, and FCellIndex below carries the padding.
    FCellAngle = Integer(StretchMode);
    FCellIndex = Padding;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetFilePicture(TObject* APicture, bool Transparent, TStretchMode StretchMode,
                                      Integer Padding, TCellHAlign hal, TCellVAlign val) {
    // The object is a plain TObject and doesn't fit SetPicture's parameter, so null is passed and
    // the pointer stored afterwards. PictureExtent finds out the actual class.
    SetPicture(nullptr, Transparent, StretchMode, Padding, hal, val);
    FCellType = ctFilePicture;
    FCellBitmap = APicture;
}

void TBaseCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(Data ? ctDataCheckBox : ctCheckBox);
    // Clears what another kind may have left here, such as a radio button group or a stretch mode.
    FCellAngle = 0;
    FCellBoolean = Value;
    FCellTransparent = Flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctTriStateCheckBox);
    // The three-way state has its own field; FCellBoolean is cleared so that no earlier two-way
    // value lingers.
    FCellCheckBoxState = Value;
    FCellBoolean = false;
    FCellTransparent = Flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val,
                                      TRadioButtonGroup Group) {
    ChangeKind(ctRadioButton);
    FCellAngle = Integer(Group);
    FCellBoolean = Value;
    FCellTransparent = Flat;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetIcon(TIcon* AIcon, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctIcon);
    FCellIcon = AIcon;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetDataImage(Integer Idx, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctDataImage);
    FCellIndex = Idx;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetDataPicture(TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctDataPicture);
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetMultiImage(Integer Col, Integer Row, Integer Dir, TCellHAlign hal, TCellVAlign val,
                                     TImageChangeEvent Notifier) {
    ChangeKind(ctImages);
    // Direction 0 is stored as true, any other value as false.
    FCellBoolean = Dir == 0;
    auto* List = Create<TIntList>(Col, Row);
    List->SetOnChange(std::move(Notifier));
    FCellBitmap = List;
    // Has to follow ChangeKind, which resets the flag.
    FCellCreated = true;
    FCellHAlign = hal;
    FCellVAlign = val;
}

void TBaseCellGraphic::SetImageIdx(Integer Idx, TCellHAlign hal, TCellVAlign val) {
    ChangeKind(ctImageList);
    FCellIndex = Idx;
    FCellHAlign = hal;
    FCellVAlign = val;
}

// Whole turns are added or removed until the angle lies in 0 to 360, both included: -90 becomes
// 270, 450 becomes 90, and 360 stays 360.
void TBaseCellGraphic::SetAngle(Integer AAngle) {
    ChangeKind(ctRotated);
    while (AAngle < 0) AAngle += 360;
    while (AAngle > 360) AAngle -= 360;
    FCellAngle = AAngle;
}

TBitmap* TBaseCellGraphic::Bitmap() const {
    return FCellType == ctBitmap || FCellType == ctBitButton ? dynamic_cast<TBitmap*>(FCellBitmap) : nullptr;
}

TIcon* TBaseCellGraphic::Icon() const {
    return FCellType == ctIcon ? dynamic_cast<TIcon*>(FCellIcon) : nullptr;
}

TPicture* TBaseCellGraphic::Picture() const {
    return FCellType == ctPicture ? dynamic_cast<TPicture*>(FCellBitmap) : nullptr;
}

TIntList* TBaseCellGraphic::ImageIndexes() const {
    return FCellType == ctImages ? dynamic_cast<TIntList*>(FCellBitmap) : nullptr;
}

TStringList* TBaseCellGraphic::Items() const {
    return FCellType == ctRadio ? dynamic_cast<TStringList*>(FCellBitmap) : nullptr;
}

// Tries the classes each kind may hold and yields 0 by 0 when the pointer is null or of another
// class.
TPoint TBaseCellGraphic::PictureExtent() const {
    if (FCellType == ctPicture) {
        if (const auto* Pic = dynamic_cast<const TPicture*>(FCellBitmap)) return TPoint(Pic->Width(), Pic->Height());
        if (const auto* Graphic = dynamic_cast<const TGraphic*>(FCellBitmap))
            return TPoint(Graphic->Width(), Graphic->Height());
    } else if (FCellType == ctFilePicture) {
        if (const auto* Pic = dynamic_cast<const TFilePicture*>(FCellBitmap))
            return TPoint(Pic->Width(), Pic->Height());
        if (const auto* Pic = dynamic_cast<const TPicture*>(FCellBitmap)) return TPoint(Pic->Width(), Pic->Height());
    }
    return TPoint(0, 0);
}

TPoint TBaseCellGraphic::GetPictureSize(Integer cw, Integer rh, bool HasText) const {
    (void)HasText;
    // For other kinds FCellAngle and FCellIndex hold unrelated values, so they must not be read as
    // mode and padding.
    if (FCellType != ctPicture && FCellType != ctFilePicture) return TPoint(0, 0);
    const TPoint Ext = PictureExtent();
    const Integer W = Ext.X, H = Ext.Y;
    // The padding is taken off once per dimension, not once per side. Widening to Int64 before
    // negating avoids overflow at the lowest Integer.
    cw = SizeSum({cw, -Int64(FCellIndex)});
    rh = SizeSum({rh, -Int64(FCellIndex)});
    // The smaller factor wins, so the picture fits both ways. A 200 by 100 picture in a 100 by 100
    // area has factors 0.5 and 1.0 and becomes 100 by 50.
    auto Ratio = [&](bool Limit) {
        // An empty dimension gets factor 1.0 instead of a division by zero.
        Double rw = W > 0 ? Double(cw) / W : 1.0;
        Double rr = H > 0 ? Double(rh) / H : 1.0;
        if (Limit) rw = std::min(rw, 1.0), rr = std::min(rr, 1.0);
        if (rr > rw) return TPoint(cw, RoundToInt(H * rw));
        return TPoint(RoundToInt(W * rr), rh);
    };
    switch (TStretchMode(FCellAngle)) {
    case Stretch:
        return TPoint(cw, rh);
    case StretchWithAspectRatio:
        return Ratio(false);
    case Shrink:
        // Both sides take the area's size once either is too large, so proportions may change: 200
        // by 50 in 100 by 100 becomes 100 by 100.
        return W > cw || H > rh ? TPoint(cw, rh) : TPoint(W, H);
    case ShrinkWithAspectRatio:
        // The same picture keeps its proportions here: factors 0.5 and 2.0, the latter capped to
        // 1.0, give 100 by 25.
        return W > cw || H > rh ? Ratio(true) : TPoint(W, H);
    // Any other stored mode leaves the picture at its own size, even if it exceeds the cell.
    default:
        return TPoint(W, H);
    }
}
