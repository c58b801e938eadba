/*
 * Implements a drop-down edit that takes no typed text and shows the selected image item, painted
 * over the edit area. The items live in an owned collection and are copied into the pop-up's list
 * before it drops down; the list's panel then gives the pop-up its size. Picks in the list, key
 * moves and the index setters meet in SetItemIndex, which checks the range, repaints and raises
 * the events. The index from before the drop-down is kept so that cancelling can restore it. The
 * list object may not exist yet, so code that can run without it tests FItemSelector first.
 */
#include "dropdown/KelImagePickerDropDown.h"

#include "os/FilePath.h"
#include "os/FileUtils.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"
#include "DropDownScopes.h"

#include <algorithm>
#include <memory>

using namespace winapi;

// ---- TImageItem ----

const TClassInfo& TImageItem::StaticClassInfo() {
    using C = TImageItem;
    // Built once, on the first call. A Default applies to the property named just before it.
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Caption", &C::Caption, &C::SetCaption)
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Image", &C::Image, &C::SetImage)
                                       .Property(u"Hint", &C::Hint, &C::SetHint)
                                       .Build();
    return Info;
}

// Every item owns a picture object from the start, so an item without an image has an empty
// picture and not a null one.
TImageItem::TImageItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>()) {}

TImageItem::~TImageItem() = default;

// Reports to the collection's OnChange with the collection as sender. An item outside a
// TImageItems collection tells no one, because the cast gives null.
void TImageItem::Changed() {
    if (auto* Items = dynamic_cast<TImageItems*>(Collection()))
        if (Items->OnChange) Items->OnChange(Items);
}

void TImageItem::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

void TImageItem::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

// Copies another image item and leaves other sources to the base. The picture's content goes into
// this item's own picture object, since each item owns its own. Caption and image index go through
// their setters and can notify; the other fields are set directly.
void TImageItem::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TImageItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(Other->FCaption);
    SetImageIndex(Other->FImageIndex);
    FImage->Assign(Other->FImage.get());
    FEnabled = Other->FEnabled;
    FHint = Other->FHint;
}

const TClassInfo& TImageItems::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TImageItems, TOwnedCollection>().Build();
    return Info;
}

// The class information handed to the base tells the collection which item class to create in Add.
TImageItems::TImageItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TImageItem::StaticClassInfo()) {}

// ---- TKelImagePickerDropDown ----

const TClassInfo& TKelImagePickerDropDown::StaticClassInfo() {
    using C = TKelImagePickerDropDown;
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<C, TKelCustomDropDown>()
                               .Property(u"Columns", &C::Columns, &C::SetColumns)
                               .Default(1)
                               .Property(u"Items", &C::Items, &C::SetItems)
                               .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
                               .Default(-1)
                               .Property(u"Layout", &C::Layout, &C::SetLayout)
                               .Default(ilCaptionRight)
                               .Property(u"ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance)
                               .Build(),
                           {false, 0, 0, 0xFFFFFF}, true);
    return Info;
}

TKelImagePickerDropDown::TKelImagePickerDropDown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FItems(std::make_unique<TImageItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)) {
    // Changes to items are deliberately without effect here; the list is filled anew before each
    // drop-down and picks them up then.
    FItems->OnChange = [](TObject*) {};
    // With the editor disabled the inherited character rules drop typed text, and the key rules
    // let just the list and navigation keys through.
    FEditorEnabled = false;
    FDropDownEnabled = true;
    CreateListKeyTimer();
    SetCursor(crArrow);
}

// The timer and the list are owned components, freed with the others.
TKelImagePickerDropDown::~TKelImagePickerDropDown() = default;

// Any negative index means no selection. An index equal to the current one or past the end is
// ignored without an event: with 3 items, 3 does nothing and -5 clears the selection. Otherwise
// OnChange comes before OnSelect, also when program code sets the index.
void TKelImagePickerDropDown::SetItemIndex(Integer Value) {
    if (Value < 0) Value = -1;
    if (Value == FItemIndex || Value >= FItems->Count()) return;
    FItemIndex = Value;
    Invalidate();
    if (OnChange) OnChange(this);
    if (OnSelect) OnSelect(this);
}

Integer TKelImagePickerDropDown::ImageIndex() const {
    // The range is tested again because removing items does not adjust FItemIndex here. The result
    // is the item's index in the image list, not its position in the collection.
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Items(FItemIndex)->ImageIndex() : -1;
}

// Selects the first item that shows the given image; if there is none the selection is cleared.
void TKelImagePickerDropDown::SetImageIndex(Integer Value) {
    for (Integer I = 0; I < FItems->Count(); ++I)
        if (FItems->Items(I)->ImageIndex() == Value) {
            SetItemIndex(I);
            return;
        }
    SetItemIndex(-1);
}

void TKelImagePickerDropDown::SelectFirst() {
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TKelImagePickerDropDown::SelectLast() {
    // Without the test an empty collection would pass -1, which SetItemIndex takes as a request to
    // clear the selection.
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

// Stops at the last item without wrapping round. With nothing selected it begins at the first one.
void TKelImagePickerDropDown::SelectNext() {
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex + 1 < FItems->Count())
        SetItemIndex(FItemIndex + 1);
}

void TKelImagePickerDropDown::SelectPrevious() {
    // With nothing selected this too begins at the first item, not at the last.
    if (FItemIndex < 0)
        SelectFirst();
    else if (FItemIndex > 0)
        SetItemIndex(FItemIndex - 1);
}

// Appends one item per image, numbered as in the list. Existing items stay, so a second call adds
// them again.
void TKelImagePickerDropDown::AddImagesFromImageList() {
    if (!FImages) return;
    for (Integer I = 0; I < FImages->Count(); ++I)
        FItems->Add()->SetImageIndex(I);
}

void TKelImagePickerDropDown::AddImagesFromFolder(const String& AFolder, bool SetImageCaption) {
    // AFolder is a search mask with its path, such as a folder followed by *.bmp. The search
    // returns bare file names, so the path part is kept for loading.
    const String Directory = ExtractFilePath(AFolder);
    TSearchRec Found;
    for (Integer Status = FindFirst(AFolder, faAnyFile, Found); Status == 0; Status = FindNext(Found)) {
        // Folders ("." and ".." among them) hold no picture.
        if (Found.Attr & faDirectory) continue;
        TImageItem* Item = FItems->Add();
        try {
            Item->Image()->LoadFromFile(Directory + Found.Name);
            if (SetImageCaption) Item->StoreCaption(Found.Name);
        } catch (const Exception&) {
            // A file that cannot be loaded does not stop the search. Its item remains in the
            // collection with an empty picture and without the file name as caption.
            Item->Image()->SetGraphic(nullptr);
        }
    }
    FindClose(Found);
}

// ---- The pop-up ----

void TKelImagePickerDropDown::CreateDropDownForm() {
    // The base has to make the pop-up form first, as the list is placed in it.
    TKelCustomDropDown::CreateDropDownForm();
    CreateListSelector(stImage);
}

// Copies settings and items into the pop-up's list from scratch, so nothing has to be kept in step
// between two drop-downs.
void TKelImagePickerDropDown::FillList() {
    if (!FItemSelector) return;
    // Detached until the index is set at the end. Otherwise that call could come back through
    // ListItemSelected as a pick by the user and close the pop-up.
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(FColumns);
    FItemSelector->SetImages(FImages);
    FItemSelector->SetItemLayout(FLayout);
    FItemSelector->SetColor(FDropDownColor);
    FItemSelector->ItemAppearance()->Assign(FItemAppearance.get());
    TSelectorItems* List = FItemSelector->Items();
    List->BeginUpdate();
    List->Clear();
    for (Integer I = 0; I < FItems->Count(); ++I) {
        const TImageItem* Source = FItems->Items(I);
        TSelectorItem* Item = List->Add();
        Item->SetCaption(Source->Caption());
        Item->SetImage(Source->Image());
        Item->SetImageIndex(Source->ImageIndex());
        Item->SetHint(Source->Hint());
    }
    List->EndUpdate();
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = [this](TObject* Sender) { ListItemSelected(Sender); };
    FItemSelector->SetShowHint(ShowHint());
}

void TKelImagePickerDropDown::ListItemSelected(TObject*) {
    SetItemIndex(FItemSelector->ItemIndex());
    // FInternalCall is raised while the arrow keys move the selection, which must leave the list
    // open; a pick by the user closes it.
    if (!FInternalCall) DoHideDropDown(false);
}

void TKelImagePickerDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    FillList();
    if (FItemSelector) {
        if (OnDrawItem)
            FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, const TRect& R, Integer Index) {
                // Tested again at the time of drawing, since the handler can be taken away while
                // the list is open. The handler gets this control as sender and not the inner
                // list.
                if (OnDrawItem) OnDrawItem(this, Canvas, R, Index);
            };
        else
            FItemSelector->OnDrawItem = nullptr;
    }
    // The index to return to if the drop-down is cancelled.
    FOldItemIndex = FItemIndex;
}

// Fits the list to its panel before the base sizes the pop-up around it. A drop-down width or
// height of 0 or less means automatic; a positive one leaves that side of the list as it is.
void TKelImagePickerDropDown::AdaptDropDownSize() {
    if (!FItemSelector) {
        TKelCustomDropDown::AdaptDropDownSize();
        return;
    }
    // An aligned control has its size set by its parent, which would override the width and height
    // given below.
    FItemSelector->SetAlign(alNone);
    TSize Panel{0, 0};
    FItemSelector->GetPanelSize(Panel);
    if (FDropDownWidth <= 0) FItemSelector->SetWidth(Panel.cx + 4);
    if (FDropDownHeight <= 0) FItemSelector->SetHeight(Panel.cy + 4);
    // The base sizes the pop-up from the hosted control's recorded size.
    const Single F = FDPIScale > 0 ? FDPIScale : 1.0f;
    // The recorded size is unscaled: a list 300 pixels wide at a scale of 1.5 is noted as 200. A
    // scale that is not positive counts as 1, which avoids dividing by zero.
    FOrigCtrlW = Integer(Round(FItemSelector->Width() / F));
    FOrigCtrlH = Integer(Round(FItemSelector->Height() / F));
    TKelCustomDropDown::AdaptDropDownSize();
    // Whether a scroll bar is needed shows only after the base has set the size; the pop-up then
    // grows by its width so that it does not cover the images.
    if (FItemSelector->VertScrollBar()->IsScrollBarVisible() && FDropDownForm)
        FDropDownForm->SetWidth(FDropDownForm->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

void TKelImagePickerDropDown::SettleDropUpValue(bool Cancel) {
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    // Goes through SetItemIndex, so the events are raised again if the selection had moved while
    // the list was open, and nothing happens if it had not.
    if (Cancel && FItemSelector) SetItemIndex(FOldItemIndex);
}

void TKelImagePickerDropDown::MoveToNextItem() {
    if (!Enabled() || ReadOnly()) return;
    // The open list gets the step first; only if it does not take it does the selection move.
    if (!ListWheelStep(true)) SelectNext();
}

void TKelImagePickerDropDown::MoveToPreviousItem() {
    if (!Enabled() || ReadOnly()) return;
    if (!ListWheelStep(false)) SelectPrevious();
}

void TKelImagePickerDropDown::DoSetComponentStyle(TKelStyle AStyle) {
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    if (FItemAppearance) SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

// ---- Painting ----

namespace {

// Where an image of W x H goes in R: centred, and scaled down (keeping its
// proportions) when it is larger than R, so it never spills over the edit.
TRect FitCentred(const TRect& R, Integer W, Integer H) {
    // The 1.0 keeps small images from being enlarged, and the max calls prevent a division by
    // zero. An image of 40 x 20 in a 20 x 20 area gets scale 0.5, becomes 20 x 10 and is placed 5
    // pixels down.
    const double Scale = std::min({1.0, double(R.Width()) / std::max(W, 1), double(R.Height()) / std::max(H, 1)});
    const Integer SW = std::max(1, Integer(W * Scale)), SH = std::max(1, Integer(H * Scale));
    const Integer L = R.Left + (R.Width() - SW) / 2, T = R.Top + (R.Height() - SH) / 2;
    return TRect(L, T, L + SW, T + SH);
}

} // namespace

// The image is drawn after the base so that its painting does not cover it.
void TKelImagePickerDropDown::PaintFocusRect() {
    TKelCustomDropDown::PaintFocusRect();
    DrawSelectedImage();
}

void TKelImagePickerDropDown::DrawSelectedImage() {
    // Painting must not bring the window into being, which asking for Handle() would do.
    if (!HandleAllocated()) return;
    const HDC DC = GetDC(Handle());
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    const TRect R = GetEditRect();
    // The edit rectangle reaches one pixel below the client area.
    const TRect Visible(R.Left, R.Top, R.Right, std::min(R.Bottom, ClientHeight()));
    if (OnDrawSelectedImage) {
        // The handler replaces the built-in drawing and is called even when nothing is selected.
        // It gets the full edit rectangle, not the clipped one.
        OnDrawSelectedImage(this, &Canvas, R);
    } else if (FItemIndex >= 0 && FItemIndex < FItems->Count()) {
        const TImageItem* Item = FItems->Items(FItemIndex);
        TGraphic* Picture = Item->Image()->Graphic();
        // An item's own picture takes precedence over its entry in the image list. Drawing at full
        // size avoids the stretch when no scaling is needed.
        if (Picture && !Picture->Empty()) {
            const TRect Place = FitCentred(Visible, Picture->Width(), Picture->Height());
            if (Place.Width() == Picture->Width() && Place.Height() == Picture->Height())
                Canvas.Draw(Place.Left, Place.Top, Picture);
            else
                Canvas.StretchDraw(Place, Picture);
        } else if (FImages && Item->ImageIndex() >= 0) {
            const TRect Place = FitCentred(Visible, FImages->Width(), FImages->Height());
            if (Place.Width() == FImages->Width() && Place.Height() == FImages->Height()) {
                FImages->Draw(&Canvas, Place.Left, Place.Top, Item->ImageIndex(), true);
            } else {
                // The list draws at its own size: through a bitmap on the
                // edit's colour, scaled down.
                auto Image = std::make_unique<TBitmap>();
                Image->SetSize(FImages->Width(), FImages->Height());
                Image->Canvas()->Brush()->SetColor(Color());
                Image->Canvas()->FillRect(TRect(0, 0, FImages->Width(), FImages->Height()));
                FImages->Draw(Image->Canvas(), 0, 0, Item->ImageIndex(), true);
                Canvas.StretchDraw(Place, Image.get());
            }
        }
    }
    // The canvas lets go of the device context before it is released, so its destructor does not
    // work with one that is no longer valid.
    Canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

// ---- Keys ----

void TKelImagePickerDropDown::WndProc(TMessage& Message) {
    if (Message.Msg == WM_CHAR) {
        // The character a key produced looks the items up.
        ListTypeAheadChar(Char(Message.WParam));
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    if (Message.Msg != WM_KEYDOWN) {
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    // Read before the base call, because the inherited key rules can set WParam to 0.
    const Word Key = Word(Message.WParam);
    bool EnterHandled = false;
    // The item under highlight is taken before the base sees Return, since the base closes the
    // list on that key. EnterHandled then keeps the switch below from raising OnSelect itself.
    if (Enabled() && Key == VK_RETURN && ListOpen() && FItemSelector->ItemHot() >= 0) {
        FItemSelector->SetItemIndex(FItemSelector->ItemHot());
        EnterHandled = true;
    }
    TKelCustomDropDown::WndProc(Message);
    // With Alt held, Up and Down have already opened or closed the list in the base and must not
    // move the selection as well.
    if (!Enabled() || KeyHeld(VK_MENU)) return;
    if (HandleListKey(Key, FItems->Count(), [this] { FillList(); })) return;
    switch (Key) {
    case VK_RETURN:
        // Return confirms the present selection, so OnSelect is raised although the index has not
        // changed.
        if (!EnterHandled && OnSelect) OnSelect(this);
        break;
    case VK_END:
        SelectLast();
        break;
    case VK_HOME:
        SelectFirst();
        break;
    case VK_UP:
    case VK_DOWN: {
        // Raised until the end of this case, so that setting the list's index below does not reach
        // ListItemSelected as a pick and close the list.
        TFlagSet Internal(FInternalCall);
        if (Key == VK_UP)
            SelectPrevious();
        else
            SelectNext();
        if (FItemSelector) FItemSelector->SetItemIndex(FItemIndex);
        break;
    }
    default:
        break;
    }
}
