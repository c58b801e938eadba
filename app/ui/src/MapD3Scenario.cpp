/*
 * Shows one picture, D3ScenarioMap.jpg from the resources folder, in a modal window that Escape
 * closes. Execute creates the form, has LoadMap fill the image while nothing is visible yet, and
 * then stays in ShowModal until the user closes the window. The form lives no longer than that
 * call, so each opening reads the picture again.
 */
#include "ui/MapD3Scenario.h"

#include "core/Folders.h"
#include "rtl/ClassBuilder.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/Image.h"
#include "windowing/Input.h"

const TClassInfo& TfrmMapD3Scenario::StaticClassInfo() {
    using C = TfrmMapD3Scenario;
    static const TClassInfo Info = TClassBuilder<C, TForm>()
                                       .Method(u"FormActivate", &C::FormActivate)
                                       .Method(u"FormKeyDown", &C::FormKeyDown)
                                       .Build();
    return Info;
}

TfrmMapD3Scenario::TfrmMapD3Scenario(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TImage* TfrmMapD3Scenario::imgMap() const { return LayoutPart<TImage>(this, u"imgMap"); }

void TfrmMapD3Scenario::Execute() {
    TOwnedForm<TfrmMapD3Scenario> Form(Create<TfrmMapD3Scenario>(nullptr));
    // Read before the window shows: a picture error raised while it shows
    // would be reported and the window would open empty.
    Form->LoadMap();
    Form->ShowModal();
}

void TfrmMapD3Scenario::LoadMap() { imgMap()->Picture()->LoadFromFile(GetResourcesDir() + u"D3ScenarioMap.jpg"); }

void TfrmMapD3Scenario::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmMapD3Scenario::FormKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key != winapi::VK_ESCAPE) return;
    // A zeroed Key counts as handled, so nothing further acts on the same key press.
    Key = 0;
    Close();
}
