// The input layer's life: construction and destruction.

#include "grid/ZirOvararIzazInput.h"
#include "InputMouseTrack.h"

#include "rtl/ClassBuilder.h"

// Registers the input layer's class information once, on first request, and gives each grid its
// mouse tracker and balloon handler.
const TClassInfo& TZirOvararIzazInput::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TZirOvararIzazInput, TZirOvararIzazCore>().Build();
    return Info;
}

TZirOvararIzazInput::TZirOvararIzazInput(TComponent* AOwner)
    : TZirOvararIzazCore(AOwner), FMouseTrack(std::make_unique<TGridMouseTrack>()) {
    Balloon()->OnEnableChange = [this](TObject* Sender) { BalloonSettingsChanged(Sender); };
}

// Defaulted here because destroying FMouseTrack needs the complete TGridMouseTrack, which this
// source has.
TZirOvararIzazInput::~TZirOvararIzazInput() = default;
