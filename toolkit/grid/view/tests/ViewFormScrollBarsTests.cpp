// A form whose children reach past its client area shows its own scroll
// bars; the children then stay inside what is left of the client area, and
// the bars are seen whole.

#include "ViewTestSupport.h"

#include "vcl/Forms.h"
#include "vcl/Panel.h"
#include "windowing/Window.h"

namespace {

using FormScrollBarsTest = ViewTest;

TEST_F(FormScrollBarsTest, TheFormsOwnScrollBarsTakeTheirPlaceFromTheClientArea) {
    Form->SetBounds(0, 0, 400, 300);
    Grid->SetBounds(0, 0, 100, 100);
    Show();
    const Integer W0 = Form->ClientWidth();
    const Integer H0 = Form->ClientHeight();
    // A child reaching 40 pixels below and to the right of the client area.
    Grid->SetBounds(0, 0, W0 + 40, H0 + 40);
    Pump();
    ASSERT_TRUE(Form->VertScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(Form->HorzScrollBar()->IsScrollBarVisible());
    // The vertical bar takes its width from the client area and the
    // horizontal one its height, so no child is drawn over them.
    EXPECT_LT(Form->ClientWidth(), W0);
    EXPECT_LT(Form->ClientHeight(), H0);
}

} // namespace
