/*
 * An edit with a drop-down list whose rows show a caption, an image and word-wrapped notes. The
 * items live in a collection owned by the edit, and FillList copies their captions and images into
 * the pop-up's selector before it opens. SetItemIndex is the main path for a selection: it stores
 * the index, writes the caption into the edit and raises OnSelect. Typed characters pass from
 * WndProc through the base to Change, which completes the text from the first matching caption.
 * The index held at opening is remembered, so a cancelled drop-down can restore it.
 */
#include "dropdown/KelDetailDropDown.h"

#include "graphics/GdiText.h"
#include "gridbase/MarkupRenderer.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/SystemMetrics.h"
#include "DropDownScopes.h"

#include <cmath>

using namespace winapi;

namespace {

// An empty Prefix matches any Text, so a caller that wants no match for empty input has to test
// for that itself, as Change does.
bool StartsWith(const String& Text, const String& Prefix) {
    return Text.size() >= Prefix.size() && Text.compare(0, Prefix.size(), Prefix) == 0;
}

} // namespace

// ---- TDetailItem ----

const TClassInfo& TDetailItem::StaticClassInfo() {
    using C = TDetailItem;
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Caption", &C::Caption, &C::SetCaption)
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Image", &C::Image, &C::SetImage)
                                       .Property(u"Notes", &C::Notes, &C::SetNotes)
                                       .Property(u"Tag", &C::Tag, &C::SetTag)
                                       .Default(0)
                                       .Build();
    return Info;
}

// The picture exists from construction on, which lets Assign use FImage without a null test.
TDetailItem::TDetailItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>()) {}

TDetailItem::~TDetailItem() = default;

// Does nothing when the item sits in another kind of collection or nobody has set OnChange.
void TDetailItem::Changed() {
    if (auto* Items = dynamic_cast<TDetailItems*>(Collection()))
        if (Items->OnChange) Items->OnChange(Items);
}

void TDetailItem::SetCaption(const String& Value) {
    // Writing the same value again must not raise a change notification.
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

void TDetailItem::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

// A source of another class is handed to the base, which decides what to do with it.
void TDetailItem::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TDetailItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    // These two setters may each raise OnChange, so a handler can run while the fields below still
    // hold their old values.
    SetCaption(Other->FCaption);
    SetImageIndex(Other->FImageIndex);
    FImage->Assign(Other->FImage.get());
    // Written directly, without a change notification.
    FEnabled = Other->FEnabled;
    FNotes = Other->FNotes;
    FTag = Other->FTag;
    FItemObject = Other->FItemObject;
}

const TClassInfo& TDetailItems::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDetailItems, TOwnedCollection>().Build();
    return Info;
}

TDetailItems::TDetailItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TDetailItem::StaticClassInfo()) {}

// The comparison is exact, case included, unlike the completion in Change, which folds case. With
// duplicate captions the lowest index wins, and -1 means not found.
Integer TDetailItems::IndexOf(const String& Value) const {
    for (Integer I = 0; I < Count(); ++I)
        if (Items(I)->Caption() == Value) return I;
    return -1;
}

// ---- TKelDetailDropDown ----

const TClassInfo& TKelDetailDropDown::StaticClassInfo() {
    using C = TKelDetailDropDown;
    // Built once and then shared. The final order is the picker settings, then the shared edit
    // properties, then the ones listed here, because both helpers insert in front.
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<C, TKelCustomDropDown>()
                               .Property(u"ImageVAlign", &C::ImageVAlign, &C::SetImageVAlign)
                               .Default(taVerticalCenter)
                               .Property(u"Items", &C::Items, &C::SetItems)
                               .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
                               .Default(-1)
                               .Property(u"ItemHeight", &C::ItemHeight, &C::SetItemHeight)
                               .Default(22)
                               .Property(u"Layout", &C::Layout, &C::SetLayout)
                               .Default(ilCaptionRight)
                               .Property(u"ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance)
                               .Property(u"CaptionFont", &C::CaptionFont, &C::SetCaptionFont)
                               .Property(u"NotesFont", &C::NotesFont, &C::SetNotesFont)
                               .Build(),
                           {}, true);
    return Info;
}

TKelDetailDropDown::TKelDetailDropDown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FItems(std::make_unique<TDetailItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)), FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>()) {
    // Item changes are deliberately left without effect here: the selector works on copies, which
    // FillList renews.
    FItems->OnChange = [](TObject*) {};
    FEditorEnabled = true;
    FDropDownEnabled = true;
    CreateListKeyTimer();
    // Both fonts start as copies of the edit's font at this moment; they are separate objects and
    // may differ from it later.
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
}

// The timer and the list are owned components, freed (and so stopped) with
// the other components.
TKelDetailDropDown::~TKelDetailDropDown() = default;

// An unchanged index returns at once, so the text is not rewritten and OnSelect is not raised
// again. Callers that need the text refreshed must write it themselves, as ListItemSelected does.
void TKelDetailDropDown::SetItemIndex(Integer Value) {
    if (Value == FItemIndex) return;
    // Clearing the selection empties the text but raises no OnSelect.
    if (Value == -1) {
        FItemIndex = -1;
        WriteText(u"");
        Invalidate();
        return;
    }
    // Any other index outside the collection is ignored and the current selection stays.
    if (Value < 0 || Value >= FItems->Count()) return;
    // Stored before the text is written, so code that runs on the text change already sees the new
    // index.
    FItemIndex = Value;
    WriteText(FItems->Items(Value)->Caption());
    SelectAll();
    Invalidate();
    if (FItemSelector) FItemSelector->Invalidate();
    // Raised last, when index, text and selection agree.
    if (OnSelect) OnSelect(this);
}

void TKelDetailDropDown::SelectFirst() {
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TKelDetailDropDown::SelectLast() {
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

// With nothing selected this starts at the first item. There is no wrap-around: with three items
// and index 2, the test 2 + 1 < 3 fails and nothing moves.
void TKelDetailDropDown::SelectNext() {
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex + 1 < FItems->Count())
        SetItemIndex(FItemIndex + 1);
}

// With nothing selected this also goes to the first item, not the last; at index 0 it stays.
void TKelDetailDropDown::SelectPrevious() {
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex > 0)
        SetItemIndex(FItemIndex - 1);
}

// ---- The pop-up ----

void TKelDetailDropDown::CreateDropDownForm() {
    TKelCustomDropDown::CreateDropDownForm();
    // Noted before CreateListSelector, which can set FItemSelector; the handlers below are then
    // installed just once for a new selector.
    const bool Fresh = !FItemSelector;
    if (!CreateListSelector(stImage)) return;
    if (Fresh) {
        FItemSelector->SetDoubleBuffered(true);
        // The selector calls back for drawing and sizing its rows, so DrawItem and ItemSize read
        // the edit's current items and settings at paint time.
        FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, const TRect& R, Integer Index) {
            DrawItem(Canvas, R, Index);
        };
        FItemSelector->OnItemSize = [this](TObject*, TSize& Size) { ItemSize(Size); };
        FItemSelector->OnResize = [this](TObject*) {
            if (FItemSelector) FItemSelector->UpdateSelectorPanel();
        };
        FItemSelector->UpdateSelectorPanel();
    }
}

void TKelDetailDropDown::FillList() {
    if (!FItemSelector) return;
    // Detached during the rebuild. Otherwise restoring the index below could run ListItemSelected,
    // which would rewrite the text and close the pop-up.
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(1);
    FItemSelector->SetImages(FImages);
    FItemSelector->SetItemLayout(FLayout);
    FItemSelector->SetColor(FDropDownColor);
    FItemSelector->ItemAppearance()->Assign(FItemAppearance.get());
    TSelectorItems* List = FItemSelector->Items();
    // The update bracket keeps the list from reacting to every single row added.
    List->BeginUpdate();
    List->Clear();
    for (Integer I = 0; I < FItems->Count(); ++I) {
        const TDetailItem* Source = FItems->Items(I);
        // Rows are added in collection order, so a selector index is also an index into FItems;
        // DrawItem and ListItemSelected rely on this.
        TSelectorItem* Item = List->Add();
        Item->SetCaption(Source->Caption());
        Item->SetImage(Source->Image());
        Item->SetImageIndex(Source->ImageIndex());
    }
    List->EndUpdate();
    FItemSelector->UpdateSelectorPanel();
    // Has to follow the filling, since the index refers to the new rows. The handler comes back
    // only after it.
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = [this](TObject* Sender) { ListItemSelected(Sender); };
}

void TKelDetailDropDown::ListItemSelected(TObject*) {
    const Integer Index = FItemSelector->ItemIndex();
    // FItems may have shrunk since the list was filled, so the selector's index is checked against
    // it again.
    if (Index < 0 || Index >= FItems->Count()) return;
    SetItemIndex(Index);
    // SetItemIndex returns early when the index is unchanged, yet the user may have typed other
    // text meanwhile; writing the caption again covers picking the same row.
    WriteText(FItems->Items(Index)->Caption());
    SelectAll();
    // FInternalCall keeps the pop-up open for a selection that should not count as the final
    // choice.
    if (!FInternalCall) DoHideDropDown(false);
}

void TKelDetailDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    FillList();
    // The index to return to if the drop-down is cancelled; SettleDropUpValue reads it.
    FOldItemIndex = FItemIndex;
}

void TKelDetailDropDown::DoShowDropDown() {
    TKelCustomDropDown::DoShowDropDown();
    // The base may have left the list closed, in which case there is nothing to scroll or focus.
    if (!ListOpen()) return;
    // Scrolled once the list has its final height, so the selected item
    // opens fully in view.
    FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
    if (FItemSelector->CanFocus()) FItemSelector->SetFocus();
}

void TKelDetailDropDown::AdaptDropDownSize() {
    if (FItemSelector) {
        // Alignment is switched off so the width and height set below are kept.
        FItemSelector->SetAlign(alNone);
        // A drop-down width of zero or less means as wide as the edit; a height of zero or less
        // gives the list 100 pixels.
        if (FDropDownWidth <= 0) FItemSelector->SetWidth(Width());
        if (FDropDownHeight <= 0) FItemSelector->SetHeight(100);
        // The base sizes the pop-up from the hosted control's recorded size.
        const Single F = FDPIScale > 0 ? FDPIScale : 1.0f;
        // The recorded size is free of scaling: a list 300 pixels wide at a scale of 1.5 is stored
        // as 200. The fallback factor of 1 above avoids a division by zero.
        FOrigCtrlW = Integer(Round(FItemSelector->Width() / F));
        FOrigCtrlH = Integer(Round(FItemSelector->Height() / F));
    }
    TKelCustomDropDown::AdaptDropDownSize();
}

void TKelDetailDropDown::SettleDropUpValue(bool Cancel) {
    // The base runs first because it restores the text; restoring the index afterwards can then
    // write the matching caption over it.
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    if (!Cancel || !FItemSelector) return;
    // The index held at opening comes back, -1 too (the text the base put
    // back is then left as it was).
    if (FOldItemIndex == -1)
        FItemIndex = -1;
    else
        SetItemIndex(FOldItemIndex);
}

void TKelDetailDropDown::DropDownResized() {
    TKelCustomDropDown::DropDownResized();
    if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

// A closed list moves the selection itself, an open one moves the selector's row. The open case
// does not clamp here: from the last of five rows MoveListTo receives 5.
void TKelDetailDropDown::MoveToNextItem() {
    if (!ListOpen()) {
        SelectNext();
    } else {
        const Integer I = FItemSelector->ItemIndex();
        MoveListTo(I < 0 ? 0 : I + 1);
    }
    Invalidate();
}

void TKelDetailDropDown::MoveToPreviousItem() {
    if (!ListOpen()) {
        SelectPrevious();
    } else {
        const Integer I = FItemSelector->ItemIndex();
        // From row 0 this passes -1; without a current row it starts at row 0.
        MoveListTo(I < 0 ? 0 : I - 1);
    }
    Invalidate();
}

void TKelDetailDropDown::DoSetComponentStyle(TKelStyle AStyle) {
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    if (FItemAppearance) SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

// ---- Cells ----

void TKelDetailDropDown::ItemSize(TSize& Size) {
    // Before the form exists, the edit's own width stands in for it.
    const Integer FormWidth = FDropDownForm ? FDropDownForm->Width() : Width();
    // A width of 200 with one-pixel borders gives 200 - 2 - 4 = 194 for the row, less the scroll
    // bar's width while that is visible.
    Integer W = (FDropDownWidth >= 1 ? FDropDownWidth : FormWidth) - 2 * GetSystemMetrics(SM_CXBORDER) - 4;
    if (FItemSelector && FItemSelector->VertScrollBar()->IsScrollBarVisible())
        W -= GetSystemMetrics(SM_CXVSCROLL);
    Size.cx = W;
    // The item height is kept unscaled; 22 at a scale of 1.5 gives rows of 33 pixels.
    Size.cy = Integer(Round(FItemHeight * FDPIScale));
}

void TKelDetailDropDown::DrawItem(TCanvas* Canvas, TRect R, Integer Index) {
    // A handler replaces the whole drawing of the row, caption and notes included, and runs before
    // the index is checked.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, Canvas, R);
        return;
    }
    if (Index < 0 || Index >= FItems->Count()) return;
    const TDetailItem* Item = FItems->Items(Index);
    // Vertical offset of an image of height H. In a row of 22 a 16-pixel image starts at 0 for
    // top, 6 for bottom and 3 for centred.
    const auto OffsetY = [&](Integer H) {
        switch (FImageVAlign) {
        case taAlignTop:
            return 0;
        case taAlignBottom:
            return R.Height() - H;
        default:
            return (R.Height() - H) / 2;
        }
    };
    // The item's own picture wins over the image list.
    TGraphic* Picture = Item->Image()->Graphic();
    if (Picture && !Picture->Empty()) {
        // Without a caption the image is centred across the row; with one it sits at the left and
        // the text starts after it.
        const Integer X = Item->Caption().empty() ? R.Left + (R.Width() - Picture->Width()) / 2 : R.Left + 2;
        if (auto* Bitmap = dynamic_cast<TBitmap*>(Picture)) {
            // These flags are set on the item's own bitmap and stay set after drawing.
            Bitmap->SetTransparentMode(tmAuto);
            Bitmap->SetTransparent(true);
        }
        Canvas->Draw(X, R.Top + OffsetY(Picture->Height()), Picture);
        R.Left += Picture->Width() + 4;
    } else if (FImages && Item->ImageIndex() >= 0) {
        const Integer X = Item->Caption().empty() ? R.Left + (R.Width() - FImages->Width()) / 2 : R.Left + 2;
        FImages->Draw(Canvas, X, R.Top + OffsetY(FImages->Height()), Item->ImageIndex(), true);
        R.Left += FImages->Width() + 4;
    }
    const bool Hot = FItemSelector && FItemSelector->ItemHot() == Index;
    const bool Selected = FItemSelector && FItemSelector->ItemIndex() == Index;
    // The height is computed from the source font, not from the canvas, so repeated use does not
    // scale it twice. The selected colour is set last and wins over the hot one.
    const auto UseFont = [&](const TFont* Source) {
        Canvas->Font()->Assign(Source);
        Canvas->Font()->SetHeight(Integer(Round(Source->Height() * FDPIScale)));
        if (Hot) Canvas->Font()->SetColor(FItemAppearance->ColorHotText());
        if (Selected) Canvas->Font()->SetColor(FItemAppearance->ColorSelectedText());
    };
    UseFont(FCaptionFont.get());
    // A clear brush lets the row's background show behind the text; it is set back to solid at the
    // end.
    Canvas->Brush()->SetStyle(bsClear);
    R.Left += 4;
    R.Top += 2;
    R.Right -= 4;
    TRect TextRect = R;
    // DT_NOPREFIX shows an ampersand in a caption as it is; a caption that is too long ends in an
    // ellipsis.
    DrawText(Canvas->Handle(), Item->Caption(), TextRect, DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!Item->Notes().empty()) {
        // Measured while the caption font is still on the canvas, so it must stay ahead of the
        // switch to the notes font.
        R.Top += Canvas->TextHeight(u"gh");
        UseFont(FNotesFont.get());
        TMarkupDrawParams Params;
        Params.Canvas = Canvas;
        Params.Text = Item->Notes();
        Params.Rect = R;
        Params.Images = FImages;
        Params.ShadowOffset = 2;
        Params.ShadowColor = 0x808080;
        Params.AnchorColor = 0xFF0000;
        Params.HoverBackColor = clNone;
        Params.HoverTextColor = clNone;
        Params.WordWrap = true;
        Params.ControlScale = 1.0f;
        TMarkupDrawResult Result;
        DrawMarkupOnCanvas(Params, Result);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

// ---- Typing ----

void TKelDetailDropDown::Change() {
    // Any change of text drops a pending completion. The completion below sets the flag again
    // after its own WriteText, because that write passes through here too.
    FItemChange = false;
    TKelCustomDropDown::Change();
    // FWorkMode is off after Backspace, Delete or Escape, so deleted text is not completed
    // straight back.
    if (ComponentState().Contains(csDesigning) || !FWorkMode) return;
    const String Text = ReadText();
    MarkModified(!Text.empty());
    // Only a typed character completes: Home, an arrow, a cut or a text set
    // by a program leave the text as it is. The text written below changes
    // it again, which then does not complete a second time.
    if (!FTypedChar) return;
    FTypedChar = false;
    const Integer P = std::clamp(SelStart(), 0, Integer(Text.size()));
    // Just the part before the caret counts as typed; what follows may be the tail of an earlier
    // completion.
    const String Typed = Text.substr(0, size_t(P));
    if (Typed.empty()) return;
    const String Search = CaseFold(Typed, false);
    for (Integer I = 0; I < FItems->Count(); ++I) {
        const String& Caption = FItems->Items(I)->Caption();
        if (!StartsWith(CaseFold(Caption, false), Search)) continue;
        // Keeps the typed letters and adds the rest of the caption, up to 255 characters: "be"
        // with "Berlin" becomes "berlin". This relies on CaseFold keeping the length, since
        // Search.size() indexes both strings.
        const String Completed = Text.substr(0, Search.size()) + Caption.substr(Search.size(), 255);
        WriteText(Completed);
        // Set directly, as SetItemIndex would write the caption and select all of it instead of
        // just the added tail.
        FItemIndex = I;
        FItemIdx = I;
        FItemSel = Integer(Search.size());
        FItemChange = true;
        // In the example the caret goes to 2 and 4 characters are selected, so the next typed
        // letter replaces "rlin".
        SetSelStart(FItemSel);
        SetSelLength(Integer(Completed.size()) - FItemSel);
        return;
    }
    // No caption matches: the text behind the caret is dropped, and the caret is put at the end.
    if (Text != Typed) WriteText(Typed);
    SetSelStart(Integer(Typed.size()));
}

void TKelDetailDropDown::KeyDown(Word& Key, TShiftState Shift) {
    // Without items there is nothing to look up, so the key takes the plain path.
    if (FItems->Count() == 0) {
        TKelCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    switch (Key) {
    case VK_BACK:
    case VK_ESCAPE:
    case VK_DELETE:
        FWorkMode = false;
        break;
    case VK_RETURN: {
        // Return selects an item when the text equals its caption exactly; other text is left
        // alone.
        const Integer Index = FItems->IndexOf(ReadText());
        if (Index >= 0) {
            WriteText(FItems->Items(Index)->Caption());
            SetItemIndex(Index);
        }
        break;
    }
    default:
        FWorkMode = true;
        break;
    }
    // Key is passed by reference and the base may change it, so the pressed key is kept for the
    // test below.
    const Word Pressed = Key;
    TKelCustomDropDown::KeyDown(Key, Shift);
    if (Pressed == VK_ESCAPE) {
        // Looked up after the base has handled Escape, so the index follows the text the edit
        // holds by then.
        const Integer Index = FItems->IndexOf(ReadText());
        if (Index >= 0) SetItemIndex(Index);
    }
}

void TKelDetailDropDown::KeyUp(Word& Key, TShiftState Shift) {
    TKelCustomDropDown::KeyUp(Key, Shift);
    if (FItemChange) SetItemIndex(FItemIdx);
    FItemChange = false;
}

void TKelDetailDropDown::ForwardControlKeyPress(TObject* Sender, Char& Key) {
    // The list's characters look items up; they do not type into the edit.
    if (ListOpen() && Key >= 32 && Key != 127 && !KeyHeld(VK_CONTROL)) {
        ListTypeAhead(Key);
        return;
    }
    TKelCustomDropDown::ForwardControlKeyPress(Sender, Key);
}

void TKelDetailDropDown::WndProc(TMessage& Message) {
    if (Message.Msg == WM_CHAR) {
        const Char C = Char(Message.WParam);
        const bool Printable = C >= 32 && C != 127 && !KeyHeld(VK_CONTROL);
        // With the editor off the characters only look items up.
        if (!FEditorEnabled && Printable && FItemSelector) {
            ListTypeAhead(C);
            Message.Result = 0;
            return;
        }
        TFlagSet Typed(FTypedChar);
        // Change reads this flag while the base handles the character, so it must be set before
        // the call. Backspace arrives as 8, is not printable and therefore starts no completion.
        FTypedChar = Printable;
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    // A disabled edit and combinations with Alt skip the list navigation below.
    if (Message.Msg != WM_KEYDOWN || !Enabled() || KeyHeld(VK_MENU)) {
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    const Word Key = Word(Message.WParam);
    // Read before the key is handled, since handling it may open or close the list.
    const bool Open = ListOpen();
    // A key HandleListKey has dealt with becomes 0 here and matches no case.
    switch (HandleListKey(Key, FItems->Count(), [this] { FillList(); }) ? 0 : Key) {
    case VK_END:
        // With the editor on, Home and End belong to the caret.
        if (!FEditorEnabled) SelectLast();
        break;
    case VK_HOME:
        if (!FEditorEnabled) SelectFirst();
        break;
    case VK_UP:
        MoveToPreviousItem();
        break;
    case VK_DOWN:
        MoveToNextItem();
        break;
    default:
        break;
    }
    // While the list is open these keys are used up here, so they do not also move the caret in
    // the edit.
    if (Open && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT ||
                 Key == VK_DOWN)) {
        Message.WParam = 0;
        Message.Result = 1;
        return;
    }
    TKelCustomDropDown::WndProc(Message);
}
