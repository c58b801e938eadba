// The button edit and the unit edit on a headless form: the unit split, the
// unit menu, F4, typing with the editor off and mask validation.

#include "gridbase/EditBtn.h"

#include "GlyphTestSupport.h"

#include "vcl/Forms.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "graphics/Graphic.h"
#include "graphics/Picture.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/Menu.h"

#include <deque>
#include <gtest/gtest.h>

using namespace winapi;

namespace {

// Drives a button edit and a unit edit through simulated keys and mouse clicks, and checks text,
// unit, focus and the events fired. SetUp builds a fresh application and form with a focused unit
// edit, whose handlers append to Clicks and Changes; the tests read those two lists. Input goes in
// through the backend, and its messages have to be processed before the result is checked. The
// unit menu holds its caller until it closes, so the keys for it come from an idle handler set
// beforehand.
class EditBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend = &UseHeadlessBackend();
        Free(Application);
        Application = Create<TApplication>(nullptr);
        Form = Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TVazUnitEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 140, 24);
        // The order matters: PickUnit counts items in it, and with m before mm a split that took
        // the first unit found in 12mm would go wrong.
        Edit->Units()->Add(u"m");
        Edit->Units()->Add(u"mm");
        Edit->Units()->Add(u"kg");
        Edit->OnClickBtn = [this](TObject* Sender) { Clicks.push_back(Sender); };
        Edit->OnUnitChanged = [this](TObject*, const String& Unit) { Changes.push_back(Unit); };
        Form->Show();
        Application->ProcessMessages();
        Edit->SetFocus();
        Application->ProcessMessages();
    }
    void TearDown() override {
        // A handler set by a test captures this fixture, so it has to go before the fixture does.
        Backend->SetIdleHandler(nullptr);
        Free(Form);
        Free(Application);
        Application = Create<TApplication>(nullptr);
    }
    // Opens the unit menu and chooses its Index-th item (1-based) by keys.
    void PickUnit(Integer Index) {
        // PickUnit(2) queues Down, Down, Return: the first Down lands on item 1, the second on
        // item 2.
        std::deque<Integer> Keys(size_t(Index), VK_DOWN);
        Keys.push_back(VK_RETURN);
        Backend->SetIdleHandler([this, Keys]() mutable {
            // Before the menu tracks, a key would go to the edit instead, so the queue waits.
            if (!IsMenuTracking() || Keys.empty()) return;
            const Integer K = Keys.front();
            Keys.pop_front();
            Backend->TypeKey(K);
        });
        // Returns once the menu has closed, which the queued Return brings about; the handler must
        // therefore be in place already.
        Edit->DoClickBtn(Edit->Host());
        Backend->SetIdleHandler(nullptr);
        Application->ProcessMessages();
    }
    void Key(Integer VirtualKey, std::initializer_list<Integer> Held = {}) {
        for (Integer H : Held) Backend->PressKey(H);
        Backend->TypeKey(VirtualKey);
        for (Integer H : Held) Backend->ReleaseKey(H);
        Application->ProcessMessages();
    }

    THeadlessBackend* Backend = nullptr;
    TForm* Form = nullptr;
    TVazUnitEditBtn* Edit = nullptr;
    std::vector<TObject*> Clicks;
    std::vector<String> Changes;
};

TEST_F(EditBtnTest, TextAndUnitSplitsAtTheUnitThatEndsTheValue) {
    struct Case {
        const char16_t* Value;
        const char16_t* Text;
        const char16_t* Unit;
    } Cases[] = {
        {u"12mm", u"12", u"mm"}, // "m" first occurs inside, not at the end
        {u"7m", u"7", u"m"},
        {u"3kg", u"3", u"kg"},
        {u"5t", u"3", u"kg"}, // no unit ends it: nothing changes
    };
    // The rows share one edit and run in order: 5t leaves 3 and kg in place because the row before
    // wrote them.
    for (const Case& C : Cases) {
        Edit->WriteTextAndUnit(C.Value);
        EXPECT_EQ(Edit->Text(), C.Text) << String(C.Value).size();
        EXPECT_EQ(Edit->UnitID(), C.Unit);
    }
    EXPECT_EQ(Edit->ReadTextAndUnit(), u"3kg");
    EXPECT_TRUE(Changes.empty()); // writing is no user's choice
}

TEST_F(EditBtnTest, UnitsGlyphAndButtonColoursAreStoredInAForm) {
    // Written alone and inside a form, the unit edit reads back into a fresh
    // edit (which makes its own host button) with everything it stored.
    Edit->SetName(u"Amount");
    Edit->SetUnitID(u"mm");
    Edit->Host()->SetButtonTextColor(clRed);
    Edit->Host()->SetButtonBorderColor(clBlue);
    Edit->SetButtonCaption(u"u");
    // The bitmap dies at the end of this statement, so the comparison in Check relies on the edit
    // holding a copy of its own.
    Edit->SetGlyph(PatternGlyph(10, 12, clRed, clLime, clBlack).get());
    auto* Speed = new TVazSpeedButton(Form);
    Speed->SetName(u"Speed");
    Speed->SetParent(Form);
    auto Picture = std::make_unique<TPicture>();
    Picture->SetGraphic(PatternGlyph(7, 5, clYellow, clNavy, clWhite).get());
    Speed->SetPicture(Picture.get());

    auto Check = [&](TVazUnitEditBtn* Copy, TVazSpeedButton* SpeedCopy) {
        EXPECT_EQ(Copy->UnitID(), u"mm");
        EXPECT_EQ(Copy->Units()->Text(), u"m\r\nmm\r\nkg\r\n");
        EXPECT_EQ(Copy->Host()->ButtonTextColor(), clRed);
        EXPECT_EQ(Copy->Host()->ButtonBorderColor(), clBlue);
        EXPECT_EQ(Copy->ButtonCaption(), u"u");
        EXPECT_TRUE(SamePixels(*Edit->Glyph(), *Copy->Glyph()));
        // One host button, the edit's own, still its only child.
        EXPECT_EQ(Copy->ControlCount(), 1);
        EXPECT_EQ(Copy->Controls(0), Copy->Host());
        if (SpeedCopy) {
            ASSERT_NE(SpeedCopy->Picture()->Graphic(), nullptr);
            EXPECT_TRUE(SamePixels(*static_cast<const TRasterGraphic*>(Speed->Picture()->Graphic()),
                                   *static_cast<const TRasterGraphic*>(SpeedCopy->Picture()->Graphic())));
        }
    };

    TMemoryStream Alone;
    WriteComponent(Alone, Edit);
    Alone.SetPosition(0);
    const String Listing = ObjectBinaryToText(Alone);
    EXPECT_NE(Listing.find(u"  Button.ButtonTextColor = "), String::npos) << Utf8(Listing);
    EXPECT_EQ(Listing.find(u"object"), Listing.rfind(u"object")) << Utf8(Listing); // no child object
    // Listing the stream moved its position, so it is wound back before the same bytes are read as
    // a component.
    Alone.SetPosition(0);
    auto* Copy = new TVazUnitEditBtn(Form);
    Copy->SetParent(Form);
    ReadComponent(Alone, Copy);
    Check(Copy, nullptr);

    // Reading the form creates its children from the class names in the stream, which needs the
    // classes registered; the lone edit was read into an object that existed.
    RegisterClass<TVazUnitEditBtn>();
    RegisterClass<TVazSpeedButton>();
    // Still a child of the form, the copy would otherwise be written with it as a second unit
    // edit.
    Free(Copy);
    TMemoryStream Whole;
    WriteComponent(Whole, Form);
    Whole.SetPosition(0);
    auto* FormCopy = Create<TForm>(nullptr);
    ReadComponent(Whole, FormCopy);
    auto* EditCopy = dynamic_cast<TVazUnitEditBtn*>(FormCopy->FindComponent(u"Amount"));
    auto* SpeedCopy = dynamic_cast<TVazSpeedButton*>(FormCopy->FindComponent(u"Speed"));
    ASSERT_NE(EditCopy, nullptr);
    ASSERT_NE(SpeedCopy, nullptr);
    Check(EditCopy, SpeedCopy);
    Free(FormCopy);

    EXPECT_NE(GetPropInfo(Edit, u"OnUnitChanged"), nullptr);
    EXPECT_NE(GetPropInfo(Edit->Host(), u"Glyph"), nullptr);
    EXPECT_NE(GetPropInfo(Speed, u"Images"), nullptr);
}

TEST_F(EditBtnTest, UnitMenuFiresOnlyOnChange) {
    // A known start makes the first pick a change from m to mm; the second picks mm again and
    // leaves Changes at one entry.
    Edit->WriteUnitID(u"m");
    PickUnit(2);
    EXPECT_EQ(Edit->UnitID(), u"mm");
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], u"mm");
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], Edit);
    PickUnit(2); // the unit already chosen
    EXPECT_EQ(Edit->UnitID(), u"mm");
    EXPECT_EQ(Changes.size(), 1u);
}

TEST_F(EditBtnTest, F4ClicksOnlyWithoutCtrl) {
    auto* Plain = new TVazEditBtn(Form);
    Plain->SetParent(Form);
    Plain->SetBounds(10, 60, 140, 24);
    std::vector<TObject*> PlainClicks;
    Plain->OnClickBtn = [&](TObject* Sender) { PlainClicks.push_back(Sender); };
    Plain->SetFocus();
    Application->ProcessMessages();
    // (Alt+F4 is the form's close key; the Alt rule is the same test.)
    Key(VK_F4, {VK_CONTROL});
    EXPECT_TRUE(PlainClicks.empty());
    Key(VK_F4);
    ASSERT_EQ(PlainClicks.size(), 1u);
    EXPECT_EQ(PlainClicks[0], Plain);
    // A click on the button comes from the host.
    TKelSpeedButton* B = Plain->Host()->Button();
    const TPoint At = B->ClientToScreen({B->Width() / 2, B->Height() / 2});
    Backend->Click(At.X, At.Y);
    Application->ProcessMessages();
    ASSERT_EQ(PlainClicks.size(), 2u);
    // Sender tells the two ways apart: F4 names the edit, the mouse names its host.
    EXPECT_EQ(PlainClicks[1], Plain->Host());
    EXPECT_TRUE(Plain->Focused());
}

TEST_F(EditBtnTest, EditorOffDropsTypingButTheButtonWorks) {
    Edit->SetEditorEnabled(false);
    Edit->SetText(u"5");
    // With the caret behind the 5, an accepted 9 would show as 59.
    Edit->SetSelStart(1);
    Backend->TypeText(u"9");
    Application->ProcessMessages();
    EXPECT_EQ(Edit->Text(), u"5");
    // F4 still offers the units; Escape closes the menu.
    Backend->SetIdleHandler([this] {
        if (IsMenuTracking()) Backend->TypeKey(VK_ESCAPE);
    });
    Key(VK_F4);
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(EditBtnTest, ValidateEditNeverRaises) {
    auto* Masked = new TVazEditBtn(Form);
    Masked->SetParent(Form);
    Masked->SetBounds(10, 60, 140, 24);
    Masked->SetEditMask(u"000;1;_");
    Masked->SetFocus();
    Application->ProcessMessages();
    // One digit of the three the mask requires leaves the text incomplete, which is what
    // validation has to bear.
    Backend->TypeText(u"1");
    Application->ProcessMessages();
    ASSERT_TRUE(Masked->Modified());
    EXPECT_NO_THROW(Masked->ValidateEdit());
    // Leaving the edit is the second way in: no exception may appear there, and the focus must
    // really move.
    EXPECT_NO_THROW({
        Edit->SetFocus();
        Application->ProcessMessages();
    });
    EXPECT_TRUE(Edit->Focused());
}

} // namespace
