// The owner-drawn check box by mouse and keys, and the drag arrow window,
// on a headless form.

#include "gridbase/KelCheckBox.h"

#include "graphics/GdiObjects.h"
#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each test gets its own application, form and focused check box, with input sent through the
// headless backend as a user would send it. Box is created with Form as owner, so TearDown frees
// only the form and the box goes with it.
class KelCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend = &UseHeadlessBackend();
        // Application is a global pointer: the old object has to be freed before the pointer is
        // overwritten, or it would leak.
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Box = new TKelCheckBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 120, 20);
        Box->OnClick = [this](TObject*) { ++Clicks; };
        Form->Show();
        Box->SetFocus();
        Application->ProcessMessages();
    }
    // The form goes before the application it was created under. A new Application is left behind
    // because the next SetUp begins by freeing one, and code run between tests may expect the
    // global to be set.
    void TearDown() override {
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    // The point is given in client coordinates and the backend clicks on the screen, so it is
    // converted first. {5, 8} lies inside the square of a left-justified, top-aligned box, {0, 4,
    // 13, 17}.
    void ClickBox() {
        const TPoint At = Box->ClientToScreen({5, 8});
        Backend->Click(At.X, At.Y);
        Application->ProcessMessages();
    }
    // TypeKey stands for a whole keystroke, press and release. A test that needs the key held uses
    // PressKey and ReleaseKey instead.
    void Space() {
        Backend->TypeKey(winapi::VK_SPACE);
        Application->ProcessMessages();
    }

    THeadlessBackend* Backend = nullptr;
    TForm* Form = nullptr;
    TKelCheckBox* Box = nullptr;
    Integer Clicks = 0;
};

// SetUp has already resized Box to 120 by 20, so the default size is read from a second check box.
// That one has no owner and lives on the stack, so nothing else frees it.
TEST_F(KelCheckBoxTest, StartsUncheckedWithItsClassNameAndSize) {
    EXPECT_EQ(Box->Caption(), u"TKelCheckBox");
    TKelCheckBox Fresh(nullptr);
    EXPECT_EQ(Fresh.Width(), 98);
    EXPECT_EQ(Fresh.Height(), 20);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Box->State(), cbUnchecked);
}

// The count rises by exactly one per gesture: a handler fired on both press and release would give
// 2 after the first click. Down is false again because the click includes its release.
TEST_F(KelCheckBoxTest, ClicksAndSpaceToggleAndFireOnce) {
    ClickBox();
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Box->Down());
    Space();
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks, 2);
}

// Space toggles the box it was pressed on when it is released there. Held
// while the focus moves to another box (by Tab, by a click on it, by the
// program), it toggles neither: the first is no longer pressed, the second
// was never pressed.
TEST_F(KelCheckBoxTest, SpaceReleasedAfterTheFocusMovedTogglesNothing) {
    auto* Other = new TKelCheckBox(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 40, 120, 20);
    Integer OtherClicks = 0;
    // The counter is a local captured by reference, so Other must not be clicked once this test
    // body has returned, though the form keeps it alive until TearDown.
    Other->OnClick = [&](TObject*) { ++OtherClicks; };
    Application->ProcessMessages();
    const struct {
        const char* Route;
        std::function<void()> MoveFocus;
    } Routes[] = {
        {"Tab", [&] { Backend->TypeKey(winapi::VK_TAB); }},
        {"click", [&] {
             // x = 60 is well right of the 13 pixel square but within the control's width of 120,
             // so this click lands on the caption area and still toggles.
             const TPoint At = Other->ClientToScreen({60, 8});
             Backend->Click(At.X, At.Y);
         }},
        {"program", [&] { Other->SetFocus(); }},
    };
    // The routes share both boxes, and the click route leaves Other toggled for the next one.
    // Results are therefore compared with values saved at the start of each pass, not with fixed
    // ones.
    for (const auto& R : Routes) {
        Box->SetFocus();
        Application->ProcessMessages();
        const bool Before = Box->Checked(), OtherBefore = Other->Checked();
        const Integer ClicksBefore = Clicks, OtherClicksBefore = OtherClicks;
        // Only the press is sent here; the release comes after the focus has moved.
        Backend->PressKey(winapi::VK_SPACE, u" ");
        Application->ProcessMessages();
        EXPECT_TRUE(Box->Down()) << R.Route;
        R.MoveFocus();
        Application->ProcessMessages();
        // Fatal, since with the focus still on Box the release would toggle it and the checks
        // below would say nothing about a moved focus.
        ASSERT_TRUE(Other->Focused()) << R.Route;
        Backend->ReleaseKey(winapi::VK_SPACE);
        Application->ProcessMessages();
        EXPECT_FALSE(Box->Down()) << R.Route;
        EXPECT_EQ(Box->Checked(), Before) << R.Route;
        EXPECT_EQ(Clicks, ClicksBefore) << R.Route;
        // A click on the other box toggles it; Space alone does not.
        const Integer Toggles = std::string(R.Route) == "click" ? 1 : 0;
        EXPECT_EQ(Other->Checked(), Toggles ? !OtherBefore : OtherBefore) << R.Route;
        EXPECT_EQ(OtherClicks, OtherClicksBefore + Toggles) << R.Route;
    }
    // Pressed and released on the same box, Space still toggles it.
    Box->SetFocus();
    const bool Before = Box->Checked();
    Space();
    EXPECT_NE(Box->Checked(), Before);
}

// Read-only blocks the change of state by the user, not the event: one click and one Space leave
// the box unchecked but bring Clicks to 2.
TEST_F(KelCheckBoxTest, ReadOnlyKeepsTheStateButStillClicks) {
    Box->SetReadOnly(true);
    ClickBox();
    Space();
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Clicks, 2);
    Box->SetState(cbGrayed); // the program may still set it
    // Checked is false for the grayed state too, so only State tells it from unchecked.
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(Box->State(), cbGrayed);
}

// The square is 13 by 13 in a control of 120 by 20. On the right it ends one pixel short of the
// edge, 119 - 13 = 106; at the bottom it starts at 20 - 13 = 7. Top and centre both give 4 at this
// height.
TEST_F(KelCheckBoxTest, BoxPlacementFollowsAlignment) {
    const struct {
        TAlignment Alignment;
        TTextLayout Layout;
        TRect Expected;
    } Cases[] = {
        {taLeftJustify, tlTop, {0, 4, 13, 17}},
        {taRightJustify, tlCenter, {106, 4, 119, 17}},
        {taLeftJustify, tlBottom, {0, 7, 13, 20}},
    };
    for (const auto& C : Cases) {
        Box->SetAlignment(C.Alignment);
        Box->SetButtonVertAlign(C.Layout);
        EXPECT_EQ(Box->BoxRect(), C.Expected) << C.Alignment << "," << C.Layout;
    }
}

TEST_F(KelCheckBoxTest, ArrowWindowIsAGreenHiddenShapedPopup) {
    auto* Arrow = new TArrowWindow(Form, arrRight);
    EXPECT_EQ(Arrow->Dir(), arrRight);
    EXPECT_EQ(Arrow->Color(), 0x00FF00);
    EXPECT_FALSE(Arrow->Visible());
    EXPECT_EQ(Arrow->Arrow()[0], (TPoint{0, 5}));
    EXPECT_EQ(Arrow->Arrow()[3], (TPoint{8, 7}));
    const auto Style = winapi::GetWindowLongPtr(Arrow->Handle(), winapi::GWL_STYLE);
    EXPECT_TRUE(Style & winapi::WS_POPUP);
    EXPECT_FALSE(Style & winapi::WS_CHILD);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first. It
    // returns 0 when the window has no region, which would mean an unshaped window.
    winapi::HRGN Region = winapi::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(winapi::GetWindowRgn(Arrow->Handle(), Region), 0);
    EXPECT_TRUE(winapi::PtInRegion(Region, 6, 5));  // the shaft
    EXPECT_FALSE(winapi::PtInRegion(Region, 1, 1)); // beside the tip
    // The copy belongs to the test, not to the window, so it is deleted here.
    winapi::DeleteObject(Region);
}

} // namespace
