// Set-up and write-back of the drop-down editors, and the getters that make
// each editor on first use.

#include "grid/GridDropDownEditors.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "windowing/MessageQueue.h"

#include <cmath>

using namespace winapi;

namespace {

// Makes the grid's drop-down editors on first use, opens the one that FEditControl names over a
// cell, and stores its value when the edit ends. SetUpDropDownEditor gets the editor through
// DropDownEditorOf, fills and places it, and hands it to StartDropDownEditor, which shows it and
// records it in FEditCtrl. WriteBackDropDownEditor later reads the same cached editor, stores its
// value or puts the cell's text back, and hides the editor for the next use. One kind has no
// built-in class: its editor comes from the factory held here, and there is none until a factory
// is registered.
TKelGridDropDownFactory& KelGridFactory() {
    static TKelGridDropDownFactory Factory;
    return Factory;
}

// A new editor: owned by the grid and inside it, hidden, in the grid's style.
template <class TEditor>
TEditor* MakeDropDownEditor(TZirOvararIzazInput* Grid) {
    // The grid is passed as owner, so the cached pointers in the getters are not freed here. The
    // editor is hidden before it gets its parent, so that it does not appear before set-up has
    // placed it.
    auto* Editor = Create<TEditor>(Grid);
    Editor->SetVisible(false);
    Editor->SetParent(Grid);
    // Under tsCustom the editor keeps the style it was created with.
    if (Grid->UIStyle() != tsCustom) Editor->SetComponentStyle(Grid->UIStyle());
    return Editor;
}

} // namespace

// Replaces the factory for all grids, since it is one static object. A grid that already has its
// editor keeps it, because KelGridDropDown asks the factory only while its own pointer is null.
void RegisterKelGridDropDownFactory(TKelGridDropDownFactory Factory) {
    KelGridFactory() = std::move(Factory);
}

bool KelGridDropDownFactoryRegistered() {
    return bool(KelGridFactory());
}

// ---- The getters ---------------------------------------------------------------------

TGridTrackbarDropDown* TZirOvararIzazInput::TrackbarDropDown() {
    if (!FEditTrackBar) {
        FEditTrackBar = MakeDropDownEditor<TGridTrackbarDropDown>(this);
        FEditTrackBar->SetEditorEnabled(true);
    }
    return FEditTrackBar;
}

TGridMemoDropDown* TZirOvararIzazInput::MemoDropDown() {
    if (!FEditMemo) {
        FEditMemo = MakeDropDownEditor<TGridMemoDropDown>(this);
        // Changes in the memo go to the cell while the user types, not just at write-back. That is
        // why a cancelled memo edit has to put the old cell text back.
        FEditMemo->OnMemoChange = [this](TObject* Sender) { MemoEditorChanged(Sender); };
    }
    return FEditMemo;
}

TGridCalculatorDropDown* TZirOvararIzazInput::CalculatorDropDown() {
    if (!FEditCalculator) {
        FEditCalculator = MakeDropDownEditor<TGridCalculatorDropDown>(this);
        FEditCalculator->SetEditorEnabled(true);
    }
    return FEditCalculator;
}

TGridTimepickerDropDown* TZirOvararIzazInput::TimePickerDropDown() {
    if (!FEditTimePicker) FEditTimePicker = MakeDropDownEditor<TGridTimepickerDropDown>(this);
    return FEditTimePicker;
}

TGridDetailPickerDropDown* TZirOvararIzazInput::DetailPickerDropDown() {
    if (!FEditDetailPicker) FEditDetailPicker = MakeDropDownEditor<TGridDetailPickerDropDown>(this);
    return FEditDetailPicker;
}

TGridGridDropDown* TZirOvararIzazInput::GridDropDown() {
    if (!FEditGridPicker) FEditGridPicker = MakeDropDownEditor<TGridGridDropDown>(this);
    return FEditGridPicker;
}

TGridColorDropDown* TZirOvararIzazInput::ColorPickerDropDown() {
    if (!FEditColorPicker) {
        FEditColorPicker = MakeDropDownEditor<TGridColorDropDown>(this);
        // Filled here, at creation, so that opening the editor again does not add the same colours
        // twice.
        FEditColorPicker->AddDefaultColors();
        FEditColorPicker->OnSelect = [this](TObject*) {
            DoColorSelect(FEditColorPicker->SelectedColor(), FEditColorPicker->GetSelectedColorText());
        };
    }
    return FEditColorPicker;
}

TGridImageDropDown* TZirOvararIzazInput::ImagePickerDropDown() {
    if (!FEditImagePicker) {
        FEditImagePicker = MakeDropDownEditor<TGridImageDropDown>(this);
        FEditImagePicker->OnSelect = [this](TObject*) { DoImageSelect(FEditImagePicker->ImageIndex()); };
    }
    return FEditImagePicker;
}

TKelCustomDropDown* TZirOvararIzazInput::KelGridDropDown() {
    // Unlike the other getters this one can return null: with no factory, or when the factory
    // makes nothing. The pointer then stays null, so the next call tries again and finds a factory
    // registered in the meantime.
    if (!FEditKelGridPicker && KelGridFactory()) {
        FEditKelGridPicker = KelGridFactory()(this);
        if (FEditKelGridPicker) {
            FEditKelGridPicker->SetVisible(false);
            FEditKelGridPicker->SetParent(this);
            if (UIStyle() != tsCustom) FEditKelGridPicker->SetComponentStyle(UIStyle());
        }
    }
    return FEditKelGridPicker;
}

TGridControlDropDown* TZirOvararIzazInput::ControlDropDown() {
    if (!FEditControlPicker) FEditControlPicker = MakeDropDownEditor<TGridControlDropDown>(this);
    return FEditControlPicker;
}

// ---- Events of the editors -----------------------------------------------------------

void TZirOvararIzazInput::DropDownHeaderButtonClicked(TObject* Sender, Integer ButtonIndex) {
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(Sender, Col(), Row(), ButtonIndex);
}

void TZirOvararIzazInput::DropDownFooterButtonClicked(TObject* Sender, Integer ButtonIndex) {
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(Sender, Col(), Row(), ButtonIndex);
}

void TZirOvararIzazInput::MemoEditorChanged(TObject*) {
    // Writes to the grid's current cell, as the event carries no cell of its own.
    if (FEditMemo) SetEditText(Col(), Row(), FEditMemo->MemoValue());
}

// ---- Set-up --------------------------------------------------------------------------

TKelCustomDropDown* TZirOvararIzazInput::DropDownEditorOf(TEditorType Kind) {
    // Asking for a kind creates its editor if there is none yet. Code that must not create one
    // tests IsDropDownKind or reads the fields instead.
    switch (Kind) {
    case edTrackbarDropDown: return TrackbarDropDown();
    case edMemoDropDown: return MemoDropDown();
    case edCalculatorDropDown: return CalculatorDropDown();
    case edTimePickerDropDown: return TimePickerDropDown();
    case edDetailDropDown: return DetailPickerDropDown();
    case edGridDropDown: return GridDropDown();
    case edColorPickerDropDown: return ColorPickerDropDown();
    case edImagePickerDropDown: return ImagePickerDropDown();
    case edKelGridDropDown: return KelGridDropDown();
    case edControlDropDown: return ControlDropDown();
    default: return nullptr;
    }
}

namespace {

// Names the same kinds as DropDownEditorOf, but answers without making an editor. A new kind has
// to be added to both, and to the switches of set-up and write-back.
bool IsDropDownKind(TEditorType Kind) {
    switch (Kind) {
    case edTrackbarDropDown: case edMemoDropDown: case edCalculatorDropDown: case edTimePickerDropDown:
    case edDetailDropDown: case edGridDropDown: case edColorPickerDropDown: case edImagePickerDropDown:
    case edKelGridDropDown: case edControlDropDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TZirOvararIzazInput::SetUpDropDownEditor(const TSpecialEditorPlace& Place) {
    // False means the kind is not a drop-down and the caller may look elsewhere; true means it was
    // dealt with here, even if nothing is shown.
    if (!IsDropDownKind(FEditControl)) return false;
    TKelCustomDropDown* Editor = DropDownEditorOf(FEditControl);
    // Without its editor the kind is granted with nothing shown.
    if (!Editor) return true;
    // The editor is reused, so a cancel from its last edit would still be set and make write-back
    // drop the new value.
    if (auto* Keys = dynamic_cast<TGridDropDownKeys*>(Editor)) Keys->SetCancelled(false);
    const Integer C = Place.C, ARow = Place.Row;
    String Start;
    {
        // The flag holds just for this one read of the text and ends with the block.
        TFlagScope Align(FGetEditTextAlign, true);
        // C is a real column, as Cells takes it, while GetEditText wants the displayed one, hence
        // the conversion.
        Start = GetEditText(RealToDisplColumn(C), ARow);
    }

    // The pop-up's bars in the grid's look; their buttons report to the grid.
    if (auto* Header = dynamic_cast<const THeaderAppearance*>(ControlLook()->DropDownHeader()))
        Editor->SetDropDownHeader(Header);
    if (auto* Footer = dynamic_cast<const TFooterAppearance*>(ControlLook()->DropDownFooter()))
        Editor->SetDropDownFooter(Footer);
    // Set again at each opening, because the grid's style may have changed since the editor was
    // made.
    if (UIStyle() != tsCustom) Editor->SetComponentStyle(UIStyle());
    Editor->OnDropDownHeaderButtonClick = [this](TObject* Sender, Integer Index) {
        DropDownHeaderButtonClicked(Sender, Index);
    };
    Editor->OnDropDownFooterButtonClick = [this](TObject* Sender, Integer Index) {
        DropDownFooterButtonClicked(Sender, Index);
    };

    // What some kinds need before the cell's editor properties are asked.
    if (FEditControl == edGridDropDown || FEditControl == edControlDropDown) {
        // Coloured before DoGetEditorProp, so that a colour chosen there stays; ColourStep is
        // turned off for these kinds below for the same reason.
        Editor->SetColor(Place.Colour);
        Editor->SetEditorEnabled(true);
    } else if (FEditControl == edKelGridDropDown) {
        if (auto* External = dynamic_cast<IGridKelGridDropDown*>(Editor)) External->PrepareForCell(Place.Colour);
    } else if (FEditControl == edColorPickerDropDown) {
        // Paired with the EndUpdate in the colour case of the switch below. A return added between
        // the two would leave the picker locked.
        FEditColorPicker->BeginUpdate();
    }

    // What is set during this call for bounds, enabled state, border or start value is overwritten
    // by the steps that follow.
    DoGetEditorProp(C, ARow, nullptr);

    Editor->SetBounds(Place.R.Left, Place.R.Top, 0, 0);
    Editor->SetEnabled(true);
    Editor->SetBorderStyle(bsNone);
    Editor->SetBoundsRect(SpecialEditorBounds(Editor, Place));

    // The start value of the kind.
    bool ColourStep = true;
    // The fields can be used without a null test here: DropDownEditorOf has just returned the one
    // that belongs to this kind.
    switch (FEditControl) {
    case edTrackbarDropDown:
        // Text that is no whole number starts the bar at 0: " 42 " gives 42, "abc" and an empty
        // cell give 0.
        FEditTrackBar->SetPosition(StrToIntDef(Trim(Start), 0));
        break;
    case edMemoDropDown:
        FEditMemo->SetMemoValue(Start);
        break;
    case edCalculatorDropDown:
        FEditCalculator->SetText(Start);
        break;
    case edTimePickerDropDown:
        FEditTimePicker->SetText(Start);
        FEditTimePicker->SetEditorEnabled(true);
        break;
    case edDetailDropDown:
        FEditDetailPicker->SetText(Start);
        FEditDetailPicker->SetEditorEnabled(true);
        break;
    case edGridDropDown:
        FEditGridPicker->BeginUpdate();
        FEditGridPicker->EndUpdate();
        // An empty cell starts on the first item. The text is set after the index, so the editor
        // shows the cell's own text even where the item differs or none matches.
        FEditGridPicker->SetItemIndex(Start.empty() ? 0 : FEditGridPicker->GetItemIndex(Start));
        FEditGridPicker->SetText(Start);
        ColourStep = false;
        break;
    case edColorPickerDropDown: {
        FEditColorPicker->ItemAppearance()->Font()->Assign(Font());
        // Height and width are divided by the DPI scale to give the picker unscaled values: at a
        // scale of 1.5 a font height of -18 becomes -12, and a column 150 wide gives a drop-down
        // width of 100.
        FEditColorPicker->ItemAppearance()->Font()->SetHeight(
            Integer(std::lround(Font()->Height() / Double(DPIScale()))));
        FEditColorPicker->SetDropDownWidth(Integer(std::lround(ColWidths(RealToDisplColumn(C)) / Double(DPIScale()))));
        // The shape's colour comes first, then the cell's own colour unless it is clNone, and last
        // the grid's colour.
        TColor StartColour = Color();
        if (HasShape(C, ARow))
            StartColour = GetShapeColor(C, ARow);
        else if (Colors(C, ARow) != clNone)
            StartColour = Colors(C, ARow);
        FEditColorPicker->SetSelectedColor(StartColour);
        FEditColorPicker->EndUpdate();
        ColourStep = false;
        break;
    }
    case edImagePickerDropDown: {
        const TCellType Type = GetCellType(C, ARow);
        if (Type == ctImageList || Type == ctDataImage) {
            FEditImagePicker->SetImages(GridImages());
            // The items are built from the image list once; later openings find them there and
            // skip this.
            if (FEditImagePicker->Items()->Count() == 0) FEditImagePicker->AddImagesFromImageList();
            // -1 stands for no image. A ctDataImage cell keeps its index as text, so "7" selects
            // image 7 and text that is no number leaves -1.
            Integer Index = -1;
            if (Type == ctImageList)
                GetImageIdx(C, ARow, Index);
            else
                Index = StrToIntDef(Trim(Cells(C, ARow)), -1);
            FEditImagePicker->SetImageIndex(Index);
            const Integer Item = FEditImagePicker->ItemIndex();
            FEditImagePicker->SetText(Item >= 0 ? FEditImagePicker->Items()->Items(Item)->Caption() : String());
        }
        ColourStep = false;
        break;
    }
    case edKelGridDropDown:
        if (auto* External = dynamic_cast<IGridKelGridDropDown*>(Editor)) External->StartWithText(Start);
        ColourStep = false;
        break;
    case edControlDropDown:
        FEditControlPicker->SetText(Start);
        ColourStep = false;
        break;
    default:
        break;
    }
    // Trackbar, memo, calculator, time and detail editors get the cell's colour here. The grid,
    // control and factory-made editors were given it earlier, and the colour and image pickers are
    // not given it at all.
    if (ColourStep) Editor->SetColor(Place.Colour);

    StartDropDownEditor(Editor, Place);
    return true;
}

void TZirOvararIzazInput::StartDropDownEditor(TKelCustomDropDown* Editor, const TSpecialEditorPlace&) {
    // A hidden control cannot take the focus, so showing comes first.
    Editor->SetVisible(true);
    if (Editor->CanFocus()) Editor->SetFocus();
    if (FEditControl == edDetailDropDown) {
        // Text that is not among the items leaves the selection as it is.
        const Integer Index = FEditDetailPicker->Items()->IndexOf(FEditDetailPicker->Text());
        if (Index >= 0) FEditDetailPicker->SetItemIndex(Index);
    }
    const bool Drop = MouseActions()->Settings().DirectComboDrop;
    // The grid drop-down opens before the typed character reaches it.
    if (FEditControl == edGridDropDown && Drop) Editor->ShowDropDown();
    PostStartEditChar(Editor);
    if (FEditControl != edGridDropDown && Drop) Editor->ShowDropDown();
    if (FEditControl == edMemoDropDown) {
        // The caret goes to the start with nothing selected, so that further typing does not
        // replace the whole memo.
        Editor->SetSelStart(0);
        Editor->SetSelLength(0);
    }
    FEditCtrl = Editor;
}

// ---- Write-back ----------------------------------------------------------------------

bool TZirOvararIzazInput::WriteBackDropDownEditor(Integer C, Integer ARow) {
    if (!IsDropDownKind(FEditControl)) return false;
    TKelCustomDropDown* Editor = nullptr;
    // Reads the fields rather than the getters, so that ending an edit never creates an editor.
    switch (FEditControl) {
    case edTrackbarDropDown: Editor = FEditTrackBar; break;
    case edMemoDropDown: Editor = FEditMemo; break;
    case edCalculatorDropDown: Editor = FEditCalculator; break;
    case edTimePickerDropDown: Editor = FEditTimePicker; break;
    case edDetailDropDown: Editor = FEditDetailPicker; break;
    case edGridDropDown: Editor = FEditGridPicker; break;
    case edColorPickerDropDown: Editor = FEditColorPicker; break;
    case edImagePickerDropDown: Editor = FEditImagePicker; break;
    case edKelGridDropDown: Editor = FEditKelGridPicker; break;
    case edControlDropDown: Editor = FEditControlPicker; break;
    default: break;
    }
    // An edit that is already over, or an editor that was not shown, counts as dealt with and
    // stores nothing.
    if (!Editor || !FEditMode || !Editor->Visible()) return true;
    // Cleared before anything is stored or hidden: if an event handler or a focus change below
    // leads back here, that call stops at the test above and the value is not stored twice.
    FEditMode = false;
    // Null for an editor without this interface; it then counts as not cancelled by key and its
    // text as fit to store.
    auto* Keys = dynamic_cast<TGridDropDownKeys*>(Editor);
    // Escape, or an editor left as it opened: the cell keeps its text.
    const bool Cancelled = (Keys && Keys->Cancelled()) || FSpecialUntouched;
    if (FEditControl == edColorPickerDropDown) {
        // A cancelled pick leaves the cell and its colour as they were.
        if (!Cancelled) {
            TColor Value = FEditColorPicker->SelectedColor();
            String Text = FEditColorPicker->GetSelectedColorText();
            if (OnColorSelected) OnColorSelected(this, C, ARow, Value, Text);
            // In a shape cell the pick recolours the shape and the colour's text is not stored. A
            // cell that was empty before the edit is made empty again.
            if (HasShape(C, ARow)) {
                SetShapeColor(C, ARow, Value);
                if (OriginalCellValue().empty()) SetCells(C, ARow, String());
            } else {
                StoreEditValue(C, ARow, Text);
                SetColors(C, ARow, Value);
            }
        }
    } else if (FEditControl == edImagePickerDropDown) {
        // Cells of other types store nothing, matching set-up, which gives the picker no image for
        // them.
        const TCellType Type = GetCellType(C, ARow);
        if (!Cancelled && (Type == ctImageList || Type == ctDataImage)) {
            Integer Index = FEditImagePicker->ImageIndex();
            if (OnImageSelected) OnImageSelected(this, C, ARow, Index);
            if (Type == ctImageList)
                SetImageIdx(C, ARow, Index);
            else
                StoreEditValue(C, ARow, IntToStr(Index));
        }
    } else if (Keys && !Keys->HoldsValue()) {
        // A text the editor cannot hold is not stored: the cell keeps its
        // text, and the editor takes it back, so that leaving it finds
        // nothing left to refuse.
        if (Cells(C, ARow) != FSpecialCancelText) SetCells(C, ARow, FSpecialCancelText);
        Keys->ShowCellText(FSpecialCancelText);
    } else if (!Cancelled) {
        // The memo is read through MemoValue, the counterpart of the SetMemoValue used at set-up.
        const String Value = FEditControl == edMemoDropDown ? FEditMemo->MemoValue() : Editor->Text();
        StoreEditValue(C, ARow, Value);
    } else if (Cells(C, ARow) != FSpecialCancelText) {
        // A change written as it was typed goes back too.
        SetCells(C, ARow, FSpecialCancelText);
    }
    // A pop-up still open goes with its editor.
    if (Editor->DroppedDown()) Editor->HideDropDown(true);
    // Hidden and disabled but not freed: the getter returns the same editor next time, and set-up
    // enables it again.
    Editor->SetVisible(false);
    Editor->SetEnabled(false);
    return true;
}
