#pragma once
// The floating button that shows a dragged header while the grid moves a
// column or row with the enhanced move: a bordered pop-up in the button
// face colour with the header cell's look and caption.

#include "vcl/Controls.h"

class TZirOvararIzazInput;

class THeaderDragButton : public TCustomControl {
    RTL_CLASS(THeaderDragButton)
public:
    explicit THeaderDragButton(TComponent* AOwner);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    TZirOvararIzazInput* Grid() const { return FGrid; }
    void SetGrid(TZirOvararIzazInput* Value) { FGrid = Value; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    TZirOvararIzazInput* FGrid = nullptr;
    String FCaption;
    bool FFlat = false;
};
