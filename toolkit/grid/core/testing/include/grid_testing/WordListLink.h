#pragma once
// An edit link for the tests of the layers from the input layer up: its
// control is a list box of three words, and its value is the chosen word.

#include "grid/EditLink.h"
#include "vcl/StdCtrls.h"

class TWordListLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    TListBox* List = nullptr;
    TWinControl* GetEditControl() override { return List; }
    void CreateEditor(TWinControl* AParent) override {
        if (!List) {
            List = Create<TListBox>(this);
            for (const char16_t* Word : {u"alpha", u"beta", u"gamma"}) List->Items()->Add(Word);
            List->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
        }
        List->SetParent(AParent);
    }
    String GetEditorValue() override {
        return List && List->ItemIndex() >= 0 ? List->Items()->Strings(List->ItemIndex()) : String();
    }
    void SetEditorValue(const String& Value) override {
        if (List) List->SetItemIndex(List->Items()->IndexOf(Value));
    }
};
