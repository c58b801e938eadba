// The grid drop-down as the string grid's in-place editor.

#include "dropdowngrid/GridKelGridDropDown.h"

#include "rtl/ClassBuilder.h"

const TClassInfo& TGridKelGridDropDown::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TGridKelGridDropDown, ZedArudorIdudIvudAriz::TCustomKelGridDropDown>().Build();
    return Info;
}

void TGridKelGridDropDown::PrepareForCell(TColor Colour) {
    SetColor(Colour);
    SetEditorEnabled(true);
    if (DropDownGrid()) DropDownGrid()->SetFixedRowAlways(true);
}

void TGridKelGridDropDown::StartWithText(const String& Text) {
    BeginUpdate();
    EndUpdate();
    if (UseItems()) {
        // Empty text starts on the first item when there is one. Other text is looked up, and -1
        // means that no entry matches.
        Integer Index = Text.empty() && Items()->Count() > 0 ? 0 : -1;
        if (!Text.empty()) Index = LookupItems()->IndexOf(Text);
        SetItemIndex(Index);
    }
    // The text goes in last because SetItemIndex writes the item's own text: an unlisted "Ab"
    // gives index -1, which blanks the edit before "Ab" is put back.
    SetText(Text);
}

void RegisterGridKelGridDropDown() {
    RegisterKelGridDropDownFactory(
        [](TZirOvararIzazInput* Grid) -> TKelCustomDropDown* { return Create<TGridKelGridDropDown>(Grid); });
}
