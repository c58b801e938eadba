// Cell objects: ownership by kind, the setters, picture and object sizes,
// display-text links; check boxes, three-state boxes, radio buttons and
// radio lists with their events, veto and undo.

#include "CoreTestSupport.h"
#include "graphics/Picture.h"
#include "grid/CellGraphic.h"
#include "gridbase/FileHelpers.h"
#include "gridbase/UndoRedo.h"
#include "kel/PictureContainer.h"
#include "vcl/RichEdit.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

// Joins the fixture directory and the name with a slash and converts the result for the grid's
// string type. Name is not limited to plain file names: the rich text test passes a path that
// climbs out of the directory with "../".
String Fixture(const char* Name) {
    return FromUtf8(std::string(VANDREL_FIXTURES) + "/" + Name);
}

class CellObjectTest : public CoreTest {
protected:
    // The base set-up runs first because it supplies Grid. The tests then count on columns 0 to 4
    // and rows 0 to 7, with row 0 as the fixed header row; a test that needs another size sets it
    // itself.
    void SetUp() override {
        CoreTest::SetUp();
        Grid->SetColCount(5);
        Grid->SetRowCount(8);
    }
};

} // namespace

// ---- Ownership ----

TEST_F(CellObjectTest, EveryOwningKindIsFreedOnReplaceRemoveAndWithTheGrid) {
    // Each maker gives the cell an object that owns something; LSan reports
    // whatever a path forgets.
    using TMaker = std::function<void(TCellGraphic*, Integer c, Integer r)>;
    // SetCellCreated(true) is what hands the object over to the cell;
    // ObjectsHandedInStayTheCallers shows the same setter without it. The last four makers don't
    // set the flag: there the kind itself or the call (SetMultiImage, SetBalloon) brings in what
    // has to be freed.
    const std::vector<std::pair<const char*, TMaker>> Makers = {
        {"bitmap", [](TCellGraphic* G, Integer, Integer) { G->SetBitmap(Create<TBitmap>(), false, haLeft, vaTop); G->SetCellCreated(true); }},
        {"icon", [](TCellGraphic* G, Integer, Integer) { G->SetIcon(Create<TIcon>(), haLeft, vaTop); G->SetCellCreated(true); }},
        {"picture", [](TCellGraphic* G, Integer, Integer) { G->SetPicture(Create<TPicture>(), false, Stretch, 0, haLeft, vaTop); G->SetCellCreated(true); }},
        {"file picture", [](TCellGraphic* G, Integer, Integer) { G->SetFilePicture(Create<TFilePicture>(), false, Stretch, 0, haLeft, vaTop); G->SetCellCreated(true); }},
        {"glyph", [](TCellGraphic* G, Integer, Integer) { G->SetBitButton(20, 10, u"Go", Create<TBitmap>(), haLeft, vaTop); G->SetCellCreated(true); }},
        {"radio list", [](TCellGraphic* G, Integer, Integer) { G->SetCellType(ctRadio); G->SetCellBitmap(Create<TStringList>()); G->SetCellCreated(true); }},
        {"images", [](TCellGraphic* G, Integer c, Integer r) { G->SetMultiImage(c, r, 0, haLeft, vaTop, nullptr); }},
        {"balloon kind", [](TCellGraphic* G, Integer, Integer) { G->SetCellType(ctBalloon); G->SetCellBitmap(Create<TStringList>()); }},
        {"check box balloon", [](TCellGraphic* G, Integer, Integer) { G->SetCheckBox(true, false, true, haLeft, vaTop); G->SetBalloon(u"T", u"x", biInfo); }},
        {"radio balloon", [](TCellGraphic* G, Integer, Integer) { G->SetRadioButton(true, true, haLeft, vaTop, rgRow); G->SetBalloon(u"T", u"x", biInfo); }},
    };
    // Cells (2, 6) and (3, 2) are not cleared between makers, so from the second round on each
    // maker there replaces an object of another kind, while cell (1, 1) sees the same kind
    // replaced by itself.
    for (const auto& [Name, Make] : Makers) {
        SCOPED_TRACE(Name);
        Make(Grid->CreateCellGraphic(1, 1), 1, 1);
        // Replaced by a second object: the first and what it owns go.
        Make(Grid->CreateCellGraphic(1, 1), 1, 1);
        // The first removal succeeds and leaves the cell without an object, so a second one finds
        // nothing and has to answer false instead of freeing again.
        EXPECT_TRUE(Grid->RemoveCellGraphic(1, 1));
        EXPECT_EQ(Grid->GetCellGraphic(1, 1), nullptr);
        EXPECT_FALSE(Grid->RemoveCellGraphic(1, 1));
        // Left in a row and a column that are then hidden, for the grid to free.
        Make(Grid->CreateCellGraphic(2, 6), 2, 6);
        Make(Grid->CreateCellGraphic(3, 2), 3, 2);
    }
    Grid->HideRow(6);
    Grid->HideColumn(3);
    // Freeing the form takes the grid with it while row 6 and column 3 are still hidden, so
    // objects stored away by the hiding must be released too. Both pointers are cleared because
    // they dangle, and a new form goes into the member so that code running after the test body
    // still finds one.
    Free(Form);
    Form = nullptr;
    Grid = nullptr;
    Form = Create<TForm>(nullptr);
}

TEST_F(CellObjectTest, ObjectsHandedInStayTheCallers) {
    auto* Bmp = Create<TBitmap>();
    // SetCellCreated is left out on purpose: without it the cell only refers to the bitmap, and
    // removing the cell object must not free it. The resize and the Free below would hit released
    // memory if it did.
    Grid->CreateCellGraphic(1, 1)->SetBitmap(Bmp, false, haLeft, vaTop);
    Grid->RemoveCellGraphic(1, 1);
    Bmp->SetSize(3, 3); // still alive
    Free(Bmp);
}

TEST_F(CellObjectTest, RotatingAPictureCellFreesThePicture) {
    TCellGraphic* G = Grid->CreateCellGraphic(1, 1);
    // The picture belongs to the cell before the angle is set. SetAngle turns the kind into
    // ctRotated, which has no use for a picture, so the reference must be released and cleared at
    // that moment; afterwards nothing would point to it any more.
    G->SetPicture(Create<TPicture>(), false, noStretch, 0, haLeft, vaTop);
    G->SetCellCreated(true);
    G->SetAngle(90); // LSan reports the picture if the kind change leaks it
    EXPECT_EQ(G->CellType(), ctRotated);
    EXPECT_EQ(G->CellBitmap(), nullptr);
}

TEST_F(CellObjectTest, TextOfTheCellIsKeptAndOneObjectStays) {
    Grid->SetCells(2, 2, u"abc");
    TCellGraphic* First = Grid->CreateCellGraphic(1, 1);
    EXPECT_EQ(Grid->Cells(1, 1), u"");
    Grid->CreateCellGraphic(2, 2);
    EXPECT_EQ(Grid->Cells(2, 2), u"abc");
    // Creating an object on an occupied cell replaces the old one, so First dangles from here on
    // and may only be compared, not used. The comparison also relies on the new object being
    // allocated before the old one is freed, as otherwise the same address could come back.
    TCellGraphic* Second = Grid->CreateCellGraphic(1, 1);
    EXPECT_NE(First, Second);
    EXPECT_EQ(Grid->GetCellGraphic(1, 1), Second);
    // ctNone is a cell object without a kind yet, ctEmpty below means no object or no such cell. A
    // bare ctNone object still counts as empty; a comment is enough to make the cell non-empty
    // although its text is "".
    EXPECT_EQ(Grid->GetCellType(1, 1), ctNone);
    EXPECT_TRUE(Grid->GetCellEmpty(1, 1));
    Second->SetCellComment(u"note");
    EXPECT_FALSE(Grid->GetCellEmpty(1, 1));
    EXPECT_EQ(Grid->GetCellType(-1, 1), ctEmpty);
    EXPECT_EQ(Grid->GetCellType(3, 3), ctEmpty);
    // Removal by kind acts only if the kind matches: asking for an icon leaves the ctNone object
    // in place, which the next line proves by removing it.
    EXPECT_FALSE(Grid->RemoveCellGraphicOfKind(1, 1, ctIcon));
    EXPECT_TRUE(Grid->RemoveCellGraphicOfKind(1, 1, ctNone));
}

TEST_F(CellObjectTest, AssignCopiesFieldsButNotReferences) {
    TCellGraphic Src;
    Src.SetButton(30, 20, u"Go", haCenter, vaBottom);
    Src.SetCellComment(u"c");
    Src.SetCellCheckBoxState(cbGrayed);
    TCellGraphic Dst;
    Dst.Assign(&Src);
    EXPECT_EQ(Dst.CellType(), ctButton);
    // A button keeps both measures in the one index field: the second argument in the upper 16
    // bits, the first in the lower. For SetButton(30, 20) that is 20 * 65536 + 30 = 1310750.
    EXPECT_EQ(Dst.CellIndex(), 20 * 65536 + 30);
    EXPECT_EQ(Dst.CellText(), u"Go");
    EXPECT_EQ(Dst.CellHAlign(), haCenter);
    EXPECT_EQ(Dst.CellComment(), u"c");
    // The check state is left out of Assign: the source is grayed, yet the target keeps its
    // initial cbUnchecked.
    EXPECT_EQ(Dst.CellCheckBoxState(), cbUnchecked);
}

TEST(CellGraphic, SetAngleBringsTheAngleIntoRange) {
    // Both ends of the range 0 to 360 are valid results, so 360 stays 360 and is not folded to 0.
    // Whole turns are added or taken off only until the value is in range: -90 + 360 = 270, 720 -
    // 360 = 360, -360 + 360 = 0.
    const std::vector<std::pair<Integer, Integer>> Cases = {{-90, 270}, {720, 360}, {360, 360}, {45, 45}, {-360, 0}};
    for (const auto& [In, Out] : Cases) {
        TCellGraphic G;
        G.SetAngle(In);
        EXPECT_EQ(G.CellAngle(), Out) << In;
        EXPECT_EQ(G.CellType(), ctRotated);
    }
}

TEST(CellGraphic, PictureSizeFollowsTheStretchMode) {
    struct Case {
        Integer W, H;
        TStretchMode Mode;
        Integer Padding;
        TPoint Size;
    };
    // The box is always 100 x 100. With the aspect ratio kept, 200 x 100 is halved to 100 x 50.
    // Plain Shrink leaves a picture that fits alone, but once one side is too large it fills the
    // box both ways, so 200 x 50 becomes 100 x 100 and even grows in height. Padding comes off
    // each side once: 100 - 10 = 90, and 50 x 100 scaled by 0.9 gives 45 x 90.
    const std::vector<Case> Cases = {
        {200, 100, StretchWithAspectRatio, 0, TPoint(100, 50)},
        {200, 100, ShrinkWithAspectRatio, 0, TPoint(100, 50)},
        {50, 50, ShrinkWithAspectRatio, 0, TPoint(50, 50)},
        {50, 50, Stretch, 0, TPoint(100, 100)},
        {50, 50, noStretch, 0, TPoint(50, 50)},
        {200, 50, Shrink, 0, TPoint(100, 100)},
        {50, 50, Shrink, 0, TPoint(50, 50)},
        {50, 100, StretchWithAspectRatio, 10, TPoint(45, 90)},
    };
    for (const Case& C : Cases) {
        auto* Bmp = Create<TBitmap>();
        Bmp->SetSize(C.W, C.H);
        auto* Pic = Create<TPicture>();
        Pic->SetGraphic(Bmp);
        // The bitmap goes before the picture is measured, so the picture must hold its own copy of
        // it. The picture in turn belongs to G through SetCellCreated and goes with it at the end
        // of each round.
        Free(Bmp);
        TCellGraphic G;
        G.SetPicture(Pic, false, C.Mode, C.Padding, haLeft, vaTop);
        G.SetCellCreated(true);
        EXPECT_EQ(G.GetPictureSize(100, 100), C.Size) << C.W << "x" << C.H << " mode " << Integer(C.Mode);
    }
}

TEST_F(CellObjectTest, RealPictureFilesMeasureTheirSize) {
    const std::vector<std::pair<const char*, TPoint>> Files = {{"pic40x20.png", TPoint(40, 20)},
                                                               {"pic30x50.jpg", TPoint(30, 50)},
                                                               {"pic24x12.gif", TPoint(24, 12)},
                                                               {"pic16x32.bmp", TPoint(16, 32)},
                                                               {"pic32x32.ico", TPoint(32, 32)}};
    // The cell is larger than each of the pictures, and noStretch is used, so the expected size is
    // that of the file itself and not one limited by the cell.
    Grid->SetColWidths(1, 200);
    Grid->SetRowHeights(1, 100);
    for (const auto& [Name, Size] : Files) {
        SCOPED_TRACE(Name);
        auto* Pic = Create<TPicture>();
        Pic->LoadFromFile(Fixture(Name));
        TCellGraphic* G = Grid->CreateCellGraphic(1, 1);
        G->SetPicture(Pic, false, noStretch, 0, haLeft, vaTop);
        G->SetCellCreated(true);
        EXPECT_EQ(G->GetPictureSize(200, 100), Size);
        EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), Size);
        // A file picture takes its stored size from the file.
        auto* FilePic = Create<TFilePicture>();
        // Only the file name is set; no picture is loaded by the test. The size the grid reports
        // must therefore have been read from the file when the name was assigned or when it was
        // asked for.
        FilePic->SetFilename(Fixture(Name));
        G = Grid->CreateCellGraphic(1, 1);
        G->SetFilePicture(FilePic, false, noStretch, 0, haLeft, vaTop);
        G->SetCellCreated(true);
        EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), Size);
    }
}

TEST_F(CellObjectTest, RadioListAndControlSizes) {
    TCellGraphic* G = Grid->CreateCellGraphic(1, 1);
    G->SetCellType(ctRadio);
    auto* Items = Create<TStringList>();
    G->SetCellBitmap(Items);
    G->SetCellCreated(true);
    // An empty list.
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), TPoint(12, 16));
    // The list now belongs to the cell but can still be filled through the old pointer. The size
    // is worked out anew on each query, so the added items count at once.
    Items->Add(u"A");
    Items->Add(u"B");
    Items->Add(u"C");
    const Integer LineH = Grid->Canvas()->TextExtent(u"gh").cy;
    // Each item takes one text line plus 3 pixels, and the total never falls below 16. With a line
    // height of 13, for example, three items give (13 + 3) * 3 = 48.
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1).Y, std::max(16, (LineH + 3) * 3));
    Grid->AddCheckBox(2, 2, true, false);
    const Integer S = Grid->ControlLook()->CheckSize();
    EXPECT_EQ(Grid->GetCellGraphicSize(2, 2), TPoint(S, S));
    Grid->CreateCellGraphic(3, 3)->SetCellType(ctRating);
    Grid->GetCellGraphic(3, 3)->SetCellAngle(5);
    EXPECT_EQ(Grid->GetCellGraphicSize(3, 3), TPoint(90, 16));
    // At a scale of 1.0 the print size of a check box equals its screen size; the 100 x 100
    // offered to it does not enlarge it.
    EXPECT_EQ(Grid->CalcPrintGraphicSize(2, 2, 100, 100, 1.0), TPoint(S, S));
}

TEST_F(CellObjectTest, ImageIdentityAndImageIndex) {
    auto* Bmp = Create<TBitmap>();
    Grid->CreateCellGraphic(1, 1)->SetBitmap(Bmp, false, haLeft, vaTop);
    Grid->CreateCellGraphic(1, 2)->SetBitmap(Bmp, false, haLeft, vaTop);
    // The image index identifies the bitmap object and not the cell: two cells that refer to the
    // same bitmap answer the same value. A check box has no image and gives -1.
    EXPECT_EQ(Grid->GetCellImageIdx(1, 1), Grid->GetCellImageIdx(1, 2));
    Grid->AddCheckBox(2, 2, false, false);
    EXPECT_EQ(Grid->GetCellImageIdx(2, 2), -1);
    Grid->CreateCellGraphic(3, 3)->SetImageIdx(4, haLeft, vaTop);
    Integer Idx = -1;
    EXPECT_FALSE(Grid->GetImageIdx(3, 3, Idx)); // no image list
    auto* Images = Create<TCustomImageList>(Form);
    Grid->SetGridImages(Images);
    // The list holds no images here, yet index 4 is returned. GetImageIdx needs a list to be set
    // but does not compare the index with the number of images in it.
    EXPECT_TRUE(Grid->GetImageIdx(3, 3, Idx));
    EXPECT_EQ(Idx, 4);
    // The removed list is forgotten.
    Free(Images);
    EXPECT_EQ(Grid->GridImages(), nullptr);
    // The cells only refer to the bitmap, so they are removed before it is freed; in the other
    // order they would be left pointing to released memory.
    Grid->RemoveCellGraphic(1, 1);
    Grid->RemoveCellGraphic(1, 2);
    Free(Bmp);
}

TEST_F(CellObjectTest, LinksStartAtTheSchemeBeforeWWW) {
    Grid->SetURLShowInText(true);
    // Both the scheme and "www" are found whatever their case, and the text keeps its case in the
    // link. In the third text the link must begin at the scheme; starting at the "WWW" after it
    // would cut the address in two.
    const std::vector<std::pair<String, String>> Cases = {
        {u"see www.x.org now", u"www.x.org"},
        {u"see WWW.x.org now", u"WWW.x.org"},
        {u"go HTTPS://WWW.x.org now", u"HTTPS://WWW.x.org"},
    };
    for (const auto& [Text, Link] : Cases) {
        Grid->SetCells(1, 1, Text);
        String Shown = Grid->Cells(1, 1);
        // Shown goes in as the cell's text and comes back rewritten with link markup. The search
        // for ">" + Link + "</" pins down both ends of the link text, so the words before and
        // after it must stay outside the anchor.
        Grid->GetDisplText(1, 1, Shown);
        EXPECT_NE(Shown.find(u">" + Link + u"</"), String::npos) << Utf8(Shown);
    }
}

// ---- Check boxes and radio buttons ----

TEST_F(CellObjectTest, AddCheckBoxChecksTheDisplayedGrid) {
    // The limits below are read after the hiding, so they are the counts of the displayed grid. A
    // real row or column beyond them still exists, but may not be addressed by the Add methods.
    Grid->HideRow(3);
    Grid->HideColumn(2);
    // Beyond the displayed grid: "Invalid cell", whatever is hidden.
    const std::vector<std::pair<Integer, Integer>> Bad = {{0, Grid->RowCount()}, {Grid->ColCount(), 0}, {-1, 1}};
    for (const auto& [c, r] : Bad) {
        // The message is checked as well as the type, which EXPECT_THROW cannot do; ADD_FAILURE
        // covers the case where nothing is thrown. The calls after it check the type only.
        try {
            Grid->AddCheckBox(c, r, true, false);
            ADD_FAILURE() << c << "," << r;
        } catch (const EKelGridError& E) {
            EXPECT_EQ(E.Message(), u"Invalid cell");
        }
        EXPECT_THROW(Grid->AddRadioButton(c, r), EKelGridError);
        EXPECT_THROW(Grid->AddRadioButtonGroup(c, r, rgRow), EKelGridError);
        EXPECT_THROW(Grid->AddCheckBox(c, r, cbGrayed), EKelGridError);
    }
    Grid->AddCheckBox(Grid->ColCount() - 1, Grid->RowCount() - 1, true, false);
    EXPECT_TRUE(Grid->HasCheckBox(Grid->ColCount() - 1, Grid->RowCount() - 1));
}

// With rows hidden the state operations address real rows: a hidden row
// answers from its own stored cell, and one without a box has none, whatever
// the displayed row its index falls on holds. Every row is read after every
// refused write, hidden or shown, and again once all rows are back.
TEST_F(CellObjectTest, CheckBoxStatesWithHiddenRowsStayOnTheirOwnRows) {
    Grid->SetRowCount(11);
    enum TBox { None, Unchecked, Checked, DataUnchecked, DataChecked };
    // The index is the real row. Rows 2, 3, 6 and 10 get hidden, so displayed rows 0 to 6 are real
    // rows 0, 1, 4, 5, 7, 8 and 9. Hidden row 2 has no box while displayed index 2 falls on real
    // row 4, which is checked: mixing up the two numberings gives a wrong answer there. Hidden row
    // 3 does have a box, so hidden rows are tested both ways.
    const TBox Boxes[] = {None, Checked,     None, DataUnchecked, Checked, Unchecked,
                          None, DataChecked, None, Unchecked,     None};
    for (Integer r = 0; r < 11; ++r)
        if (const TBox B = Boxes[r]; B != None)
            Grid->AddCheckBox(2, r, B == Checked || B == DataChecked, B == DataUnchecked || B == DataChecked);
    // HideRow takes real row numbers: by the time row 10 is hidden only eight rows are still
    // displayed.
    for (const Integer r : {2, 3, 6, 10})
        Grid->HideRow(r);
    // For a row without a box both overloads must return false, and the Boolean must stay false
    // and agree with IsChecked. The three-state value is not compared, only whether a box was
    // found.
    const auto ExpectAsBuilt = [&](const char* When) {
        for (Integer r = 0; r < 11; ++r) {
            SCOPED_TRACE(std::string(When) + ", row " + std::to_string(r));
            bool State = false;
            TCheckBoxState Tri = cbGrayed;
            EXPECT_EQ(Grid->GetCheckBoxState(2, r, State), Boxes[r] != None);
            EXPECT_EQ(State, Boxes[r] == Checked || Boxes[r] == DataChecked);
            EXPECT_EQ(Grid->GetCheckBoxState(2, r, Tri), Boxes[r] != None);
            EXPECT_EQ(Grid->IsChecked(2, r), State);
        }
    };
    ExpectAsBuilt("hidden");
    // Only rows without a box are written, through both overloads, and both must refuse. Reading
    // everything again afterwards catches a write that was refused for this row but landed on
    // another.
    for (Integer r = 0; r < 11; ++r)
        if (Boxes[r] == None) {
            EXPECT_FALSE(Grid->SetCheckBoxState(2, r, true)) << r;
            EXPECT_FALSE(Grid->SetCheckBoxState(2, r, cbChecked)) << r;
        }
    ExpectAsBuilt("after the refused writes");
    Grid->UnHideRowsAll();
    ExpectAsBuilt("shown again");
}

TEST_F(CellObjectTest, DataCheckBoxTextAndToggle) {
    Grid->SetCells(1, 1, u"N");
    // A data check box keeps its state in the cell's text, "Y" or "N". An existing check text wins
    // over the requested state, so "N" stays although true is passed. A text that is neither is
    // overwritten from the state, which turns "other" into "N" below.
    Grid->AddCheckBox(1, 1, true, true);
    EXPECT_EQ(Grid->Cells(1, 1), u"N"); // a check text stays
    Grid->SetCells(1, 2, u"other");
    Grid->AddCheckBox(1, 2, false, true);
    EXPECT_EQ(Grid->Cells(1, 2), u"N");
    Grid->SetCells(1, 2, u"other");
    EXPECT_TRUE(Grid->ToggleCheckBox(1, 2)); // neither text: becomes checked
    EXPECT_TRUE(Grid->IsChecked(1, 2));
    EXPECT_EQ(Grid->Cells(1, 2), u"Y");
    EXPECT_TRUE(Grid->Modified());
}

TEST_F(CellObjectTest, TriStateCycleInBothToggleModes) {
    struct Step {
        TToggleTriStateCheck Mode;
        TCheckBoxState From, To;
        bool Reported;
    };
    // With tsAllStates the cycle is unchecked, grayed, checked, unchecked; tsCheckUnCheck goes
    // from unchecked straight to checked. The event carries only a Boolean, true just when the new
    // state is checked, so the step to grayed is reported as false.
    const std::vector<Step> Steps = {{tsAllStates, cbUnchecked, cbGrayed, false},
                                     {tsCheckUnCheck, cbUnchecked, cbChecked, true},
                                     {tsAllStates, cbChecked, cbUnchecked, false},
                                     {tsAllStates, cbGrayed, cbChecked, true}};
    for (const Step& S : Steps) {
        Grid->Navigation()->PlainSettings().ToggleTriStateCheck = S.Mode;
        // Adding the box again resets the cell to the state this step starts from. Reports is new
        // in each round, so exactly one event per toggle is expected.
        Grid->AddCheckBox(1, 1, S.From);
        std::vector<bool> Reports;
        Grid->OnCheckBoxChange = [&](TObject*, Integer, Integer, bool State) { Reports.push_back(State); };
        EXPECT_TRUE(Grid->ToggleCheckBox(1, 1));
        TCheckBoxState Now = cbUnchecked;
        EXPECT_TRUE(Grid->GetCheckBoxState(1, 1, Now));
        EXPECT_EQ(Now, S.To);
        ASSERT_EQ(Reports.size(), 1u);
        EXPECT_EQ(Reports[0], S.Reported);
        // The Boolean form answers True exactly for a checked box.
        bool Checked = !S.Reported;
        EXPECT_TRUE(Grid->GetCheckBoxState(1, 1, Checked));
        EXPECT_EQ(Checked, S.To == cbChecked);
    }
    // With hidden rows too.
    Grid->AddCheckBox(1, 5, cbChecked);
    Grid->HideRow(2);
    EXPECT_TRUE(Grid->IsChecked(1, 5));
}

TEST_F(CellObjectTest, VetoedToggleChangesNothing) {
    auto* Undo = Create<TKelGridUndoRedo>(Form);
    Grid->SetUndoRedo(Undo);
    Grid->AddCheckBox(1, 1, false, false);
    bool Fired = false;
    Grid->OnCheckBoxChange = [&](TObject*, Integer, Integer, bool) { Fired = true; };
    // The veto has to come before everything else the toggle does: no new state, no change event,
    // no undo step and no modified mark. The last two checks also need AddCheckBox to leave
    // neither an undo step nor the mark behind.
    Grid->OnCheckBoxCanToggle = [](TObject*, Integer, Integer, bool, bool& Allow) { Allow = false; };
    EXPECT_FALSE(Grid->ToggleCheckBox(1, 1));
    EXPECT_FALSE(Grid->IsChecked(1, 1));
    EXPECT_FALSE(Fired);
    EXPECT_FALSE(Undo->CanUndo());
    EXPECT_FALSE(Grid->Modified());
}

TEST_F(CellObjectTest, UndoAfterAToggleRestoresTheState) {
    auto* Undo = Create<TKelGridUndoRedo>(Form);
    Grid->SetUndoRedo(Undo);
    Grid->AddCheckBox(1, 1, false, false);
    // The two boxes store their state in different places, the first in the cell object and this
    // one in the cell's text, so undo has to bring back both kinds. Each toggle is one undo step.
    Grid->AddCheckBox(2, 1, true, true);
    EXPECT_TRUE(Grid->ToggleCheckBox(1, 1));
    EXPECT_TRUE(Grid->IsChecked(1, 1));
    Undo->Undo();
    EXPECT_FALSE(Grid->IsChecked(1, 1));
    EXPECT_TRUE(Grid->ToggleCheckBox(2, 1));
    EXPECT_FALSE(Grid->IsChecked(2, 1));
    Undo->Undo();
    EXPECT_TRUE(Grid->IsChecked(2, 1));
}

TEST_F(CellObjectTest, ApplyCheckBoxStateFiresOnChangeOnly) {
    Grid->AddCheckBoxColumn(1, false, false);
    Integer Fired = 0;
    Grid->OnCheckBoxChange = [&](TObject*, Integer, Integer, bool) { ++Fired; };
    Grid->CheckAll(1);
    // The first CheckAll changes each box below the header, 8 - 1 = 7 events. The second finds
    // them checked already and must add none, so the count stays at 7.
    EXPECT_EQ(Fired, Grid->RowCount() - Grid->FixedRows());
    Grid->CheckAll(1);
    EXPECT_EQ(Fired, Grid->RowCount() - Grid->FixedRows());
    for (Integer r = 1; r < Grid->RowCount(); ++r) EXPECT_TRUE(Grid->IsChecked(1, r));
    EXPECT_FALSE(Grid->HasCheckBox(1, 0));
    Grid->RemoveCheckBoxColumn(1);
    EXPECT_FALSE(Grid->HasCheckBox(1, 3));
}

TEST_F(CellObjectTest, RadioButtonWalkStopsAtTheFirstCellWithoutOne) {
    // Toggling row 5 clears the other buttons of its unbroken run. With row 4 filled the run is 2
    // to 5 and row 2 loses its check; with a gap at row 4 the walk ends there and row 2 keeps it.
    // The order matters: the last check of the test needs the round with the gap to come last.
    for (bool RowFourHasOne : {true, false}) {
        // Clears the column first, so that the button placed in row 4 in the first round is not
        // still there in the second.
        for (Integer r = 1; r < Grid->RowCount(); ++r) Grid->RemoveCellGraphic(1, r);
        for (Integer r : {2, 3, 5}) Grid->AddRadioButton(1, r, false);
        if (RowFourHasOne) Grid->AddRadioButton(1, 4, false);
        Grid->SetRadioButtonState(1, 2, true);
        EXPECT_TRUE(Grid->ToggleRadioButton(1, 5));
        EXPECT_TRUE(Grid->IsRadioButtonChecked(1, 5));
        EXPECT_EQ(Grid->IsRadioButtonChecked(1, 2), !RowFourHasOne);
    }
    // A row group walks along the row.
    Grid->AddRadioButtonGroup(1, 6, rgRow, true);
    Grid->AddRadioButtonGroup(2, 6, rgRow, false);
    EXPECT_TRUE(Grid->ToggleRadioButton(2, 6));
    EXPECT_FALSE(Grid->IsRadioButtonChecked(1, 6));
    // Rows 2 and 5 are both checked at this point, as they belong to separate runs; the answer is
    // the first one from the top.
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(1), 2); // row 2 kept its check in the last round
}

TEST_F(CellObjectTest, RadioListCyclesToTheFirstItem) {
    TCellGraphic* G = Grid->CreateCellGraphic(1, 1);
    G->SetCellType(ctRadio);
    auto* Items = Create<TStringList>();
    for (const Char* S : {u"A", u"B", u"C"}) Items->Add(S);
    G->SetCellBitmap(Items);
    G->SetCellCreated(true);
    // Index 2 is the last of three items, so the next step wraps to 0. The call returns false, yet
    // index and text have both moved to "A"; its result must not be read as "nothing changed".
    G->SetCellIndex(2);
    EXPECT_FALSE(Grid->CycleRadio(1, 1, false));
    EXPECT_EQ(G->CellIndex(), 0);
    EXPECT_EQ(Grid->Cells(1, 1), u"A");
    // Without an index the text gives the position.
    G->SetCellIndex(-1);
    Grid->SetCells(1, 1, u"B");
    Grid->CycleRadio(1, 1, false);
    EXPECT_EQ(Grid->Cells(1, 1), u"C");
}

TEST_F(CellObjectTest, PreciseCheckBoxHitBox) {
    Grid->MouseActions()->PlainSettings().PreciseCheckBoxCheck = true;
    Grid->ControlLook()->SetCheckSize(16);
    Grid->AddCheckBox(1, 1, false, false);
    const TRect R = Grid->CellRect(1, 1);
    // The box is drawn 2 pixels in from the cell's left and top edges. With a size of 16 the
    // offsets 0 to 15 hit and 16 misses, so the right and bottom edges are exclusive; Left - 2 is
    // the cell's own edge and misses too.
    const Integer Left = R.Left + 2, Top = R.Top + 2;
    struct Hit {
        Integer X, Y;
        bool In;
    };
    for (const Hit& H : std::vector<Hit>{{Left - 2, Top, false}, {Left, Top, true}, {Left + 15, Top + 15, true},
                                         {Left + 16, Top, false}, {Left, Top + 16, false}})
        EXPECT_EQ(Grid->IsInCheckBox(1, 1, H.X, H.Y), H.In) << H.X - Left << "," << H.Y - Top;
    // Without the precise setting the whole cell counts, down to its last pixel, but only if it
    // has a check box: cell (2, 2) has none and never hits.
    Grid->MouseActions()->PlainSettings().PreciseCheckBoxCheck = false;
    EXPECT_TRUE(Grid->IsInCheckBox(1, 1, R.Right - 1, R.Bottom - 1));
    EXPECT_FALSE(Grid->IsInCheckBox(2, 2, R.Left, R.Top));
}

// ---- Accessors ----

namespace {

// Binary mode keeps the line ends as they are in the file. A file that can't be opened gives an
// empty string and no error, which is why the caller asserts that the text is not empty.
std::string ReadBytes(const String& Path) {
    std::ifstream In(Utf8(Path), std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Buffer.str();
}

} // namespace

TEST_F(CellObjectTest, StrippedCellOfARichTextDocumentGivesItsText) {
    const String Rtf = FromUtf8(ReadBytes(Fixture("../../../../../platform/vcl/tests/fixtures/libreoffice.rtf")));
    ASSERT_FALSE(Rtf.empty());
    Grid->SetCells(1, 1, Rtf);
    // The cell holds the whole document source. What comes back is plain text with CR LF between
    // paragraphs and the accented letter and euro sign decoded, compared here as UTF-8 bytes. The
    // cell after it shows that HTML tags are stripped by the same call.
    EXPECT_EQ(Utf8(Grid->GetStrippedCell(1, 1)),
              "Vandrel risk report\r\nRed text and plain\r\nCaf\xC3\xA9 5 \xE2\x82\xAC");
    Grid->SetCells(1, 2, u"<b>bold</b> text");
    EXPECT_EQ(Grid->GetStrippedCell(1, 2), u"bold text");
    // Round trip through the grid's rich edit.
    Grid->CellToRich(1, 1, Grid->RichEdit());
    Grid->RichToCell(2, 2, Grid->RichEdit());
    EXPECT_EQ(Grid->GetStrippedCell(2, 2), Grid->GetStrippedCell(1, 1));
}

TEST_F(CellObjectTest, HyperlinksKeepTheirCase) {
    Grid->SetCells(1, 1, u"<a href=\"http://Example.org/Path/File.html\">Word</a>");
    EXPECT_EQ(Grid->GetHyperlink(1, 1), u"http://Example.org/Path/File.html");
    String URL, Text;
    EXPECT_TRUE(Grid->GetHyperlinkDetails(1, 1, URL, Text));
    EXPECT_EQ(URL, u"http://Example.org/Path/File.html");
    EXPECT_EQ(Text, u"Word");
    // Without an anchor the link is taken from the scheme to the end of the cell's text, so the
    // trailing word belongs to the result. The scheme is recognised in upper case and returned
    // unchanged.
    Grid->SetCells(1, 2, u"mail MAILTO:Someone@x.org now");
    EXPECT_EQ(Grid->GetHyperlink(1, 2), u"MAILTO:Someone@x.org now");
    EXPECT_TRUE(Grid->HasHyperlink(1, 1));
    EXPECT_EQ(Grid->GetHyperlink(1, 3), u"");
}

TEST_F(CellObjectTest, PerCellSettingsAndRowColourReset) {
    EXPECT_EQ(Grid->Colors(1, 1), clNone);
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    Grid->SetFontSizes(1, 1, 10);
    // The size is set in points but stored as a negative pixel height, as Windows fonts do: 10 *
    // 96 / 72 = 13.3, stored as -13. Reading it back gives 13 * 72 / 96 = 9.75, rounded to 10.
    EXPECT_EQ(Grid->CellProperties(1, 1)->FontSize(), -13);
    EXPECT_EQ(Grid->FontSizes(1, 1), 10);
    Grid->SetAlignments(2, 1, taRightJustify);
    Grid->SetReadOnly(2, 1, true);
    Grid->SetRowColor(1, 0xFF);
    Grid->AddCheckBox(3, 1, true, false);
    EXPECT_EQ(Grid->Colors(2, 1), TColor(0xFF));
    // Setting clNone takes the colour back from each cell of the row. The cells carry other
    // settings in the same place, so the reset must not simply drop their properties.
    Grid->SetRowColor(1, clNone);
    // Only the colour goes: alignment, read-only, fonts and the check box stay.
    EXPECT_EQ(Grid->Colors(2, 1), clNone);
    EXPECT_EQ(Grid->Alignments(2, 1), taRightJustify);
    EXPECT_TRUE(Grid->ReadOnly(2, 1));
    EXPECT_EQ(Grid->FontSizes(1, 1), 10);
    EXPECT_TRUE(Grid->HasCheckBox(3, 1));
    Grid->SetRowFontColor(1, 0xFF00);
    EXPECT_EQ(Grid->FontColors(1, 1), TColor(0xFF00));
    Grid->SetRowFontColor(1, clNone);
    EXPECT_EQ(Grid->FontColors(1, 1), clNone);
}

TEST_F(CellObjectTest, ZoomStaysWithinTwentyAndSparesNarrowColumns) {
    // A column of 3 pixels stands for one the user has made almost invisible. Zooming out by 5 at
    // the end must leave it at 3.
    Grid->SetColWidths(2, 3);
    std::vector<Integer> Widths, Heights;
    for (Integer c = 0; c < Grid->ColCount(); ++c) Widths.push_back(Grid->ColWidths(c));
    for (Integer r = 0; r < Grid->RowCount(); ++r) Heights.push_back(Grid->RowHeights(r));
    // Four steps of 5 reach the limit of 20. The fifth, below, must change neither the factor nor
    // the widths: if the widths still moved, ZoomReset could not lead back to the saved sizes.
    for (Integer i = 0; i < 4; ++i) Grid->Zoom(5);
    EXPECT_EQ(Grid->ZoomFactor(), 20);
    const Integer Wide = Grid->ColWidths(1);
    Grid->Zoom(5);
    EXPECT_EQ(Grid->ZoomFactor(), 20);
    EXPECT_EQ(Grid->ColWidths(1), Wide);
    Grid->ZoomReset();
    EXPECT_EQ(Grid->ZoomFactor(), 0);
    for (Integer c = 0; c < Grid->ColCount(); ++c) EXPECT_EQ(Grid->ColWidths(c), Widths[size_t(c)]);
    for (Integer r = 0; r < Grid->RowCount(); ++r) EXPECT_EQ(Grid->RowHeights(r), Heights[size_t(r)]);
    Grid->Zoom(-5);
    EXPECT_EQ(Grid->ColWidths(2), 3);
    EXPECT_EQ(Grid->ZoomFactor(), -5);
}

TEST_F(CellObjectTest, AllCellsReadsAHiddenRowsStoredCopy) {
    Grid->SetCells(1, 4, u"four");
    Grid->SetCells(1, 5, u"five");
    Grid->HideRow(4);
    // Cells counts displayed rows, so with row 4 hidden its index 4 falls on real row 5. AllCells
    // counts real rows and reads the hidden one from its stored copy; an index outside the grid
    // gives an empty string.
    EXPECT_EQ(Grid->Cells(1, 4), u"five");
    EXPECT_EQ(Grid->AllCells(1, 4), u"four");
    EXPECT_EQ(Grid->AllCells(1, 5), u"five");
    EXPECT_EQ(Grid->AllCells(-1, 5), u"");
    // Writes into the stored copy of the hidden row. UnHideRow brings that copy back, so the new
    // text must show up afterwards.
    Grid->SetAllCells(1, 4, u"changed");
    Grid->UnHideRow(4);
    EXPECT_EQ(Grid->Cells(1, 4), u"changed");
}

TEST_F(CellObjectTest, RowCheckBoxShowsTheRowSelection) {
    // No check box is added in this test: with both settings on, the grid itself answers for
    // column 0 with a row check box whose state is the row's selection. Toggling it selects the
    // row.
    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    Grid->MouseActions()->SetHotmailRowSelect(true);
    EXPECT_EQ(Grid->GetCellType(0, 3), ctRowCheckBox);
    EXPECT_TRUE(Grid->HasCheckBox(0, 3));
    EXPECT_FALSE(Grid->IsChecked(0, 3));
    EXPECT_TRUE(Grid->ToggleCheckBox(0, 3));
    EXPECT_TRUE(Grid->RowSelect(3));
    // Some rows selected: the header box is grayed; all: checked.
    TCellGraphic* Head = Grid->GetCellGraphic(0, 0);
    // For this box CellAngle is no angle but the grayed mark, 1 while only some rows are selected,
    // and CellBoolean is the checked state. The object is fetched again after the selection
    // changes so that the values read belong to the new selection.
    EXPECT_EQ(Head->CellAngle(), 1);
    EXPECT_FALSE(Head->CellBoolean());
    for (Integer r = Grid->FixedRows(); r < Grid->RowCount(); ++r) Grid->SetRowSelect(r, true);
    Head = Grid->GetCellGraphic(0, 0);
    EXPECT_EQ(Head->CellAngle(), 0);
    EXPECT_TRUE(Head->CellBoolean());
    // The shared object is never removed.
    EXPECT_FALSE(Grid->RemoveCellGraphic(0, 3));
}

// ---- Cell objects on merged areas ----

// Every cell object and every writer of one, applied on each covered cell of
// merged areas of several shapes (one next to the fixed row and column):
// the area's caption never changes, a data object keeps its text in the
// covered cell itself, and the other covered cells keep theirs. After the
// split each cell shows its own text again.
TEST_F(CellObjectTest, CellObjectsOnCoveredCellsNeverChangeTheMergedCaption) {
    auto* Images = Create<TCustomImageList>(Form);
    Grid->SetGridImages(Images);
    Grid->SetPictureContainer(Create<TPictureContainer>(Form));
    // One list serves each radio step on all covered cells, so AddRadio must leave it with the
    // test, which frees it once at the end.
    auto* RadioItems = Create<TStringList>();
    RadioItems->Add(u"one");
    RadioItems->Add(u"two");
    struct TStep {
        const char* Name;
        std::function<void(Integer c, Integer r)> Apply;
        const Char* OwnText; // the covered cell's own text afterwards
    };
    TZirOvararIzazCore* G = Grid;
    // The steps build on one another and run in this order on the same cell, so a text lasts until
    // a step writes a new one: "N" from the data check box survives its removal and the objects
    // after it up to "clear text". Adding the radio list leaves "turned" alone; cycling from item
    // 0 writes item 1, "two". Moving or inserting a step changes the texts expected after it.
    const std::vector<TStep> Steps = {
        {"check box", [G](Integer c, Integer r) { G->AddCheckBox(c, r, true, false); }, u""},
        {"three-state check box", [G](Integer c, Integer r) { G->AddCheckBox(c, r, cbGrayed); }, u""},
        {"data check box", [G](Integer c, Integer r) { G->AddCheckBox(c, r, false, true); }, u"N"},
        {"data check box toggled", [G](Integer c, Integer r) { G->ToggleCheckBox(c, r); }, u"Y"},
        {"data check box set off", [G](Integer c, Integer r) { G->SetCheckBoxState(c, r, false); }, u"N"},
        {"data check box set on", [G](Integer c, Integer r) { G->SetCheckBoxState(c, r, true); }, u"Y"},
        {"data check box checked by column",
         [G](Integer c, Integer r) {
             // This acts on the whole column, so it can also reach other covered cells in it.
             // Those have no check box at that time, and the comparison of their texts below shows
             // that they are left alone.
             G->UnCheckAll(c);
             (void)r;
         },
         u"N"},
        {"check box removed", [G](Integer c, Integer r) { G->RemoveCheckBox(c, r); }, u"N"},
        {"radio button", [G](Integer c, Integer r) { G->AddRadioButton(c, r, true); }, u"N"},
        {"button", [G](Integer c, Integer r) { G->AddButton(c, r, 20, 10, u"Go", haLeft, vaTop); }, u"N"},
        {"progress", [G](Integer c, Integer r) { G->AddProgress(c, r, clRed, clWhite); }, u"N"},
        {"rating", [G](Integer c, Integer r) { G->AddRating(c, r, 5, clRed, clWhite); }, u"N"},
        {"comment", [G](Integer c, Integer r) { G->AddComment(c, r, u"note"); }, u"N"},
        {"image index", [G](Integer c, Integer r) { G->AddImageIdx(c, r, 0, haLeft, vaTop); }, u"N"},
        {"clear text", [G](Integer c, Integer r) { G->SetGridCells(c, r, u""); }, u""},
        {"data image", [G](Integer c, Integer r) { G->AddDataImage(c, r, 3, haLeft, vaTop); }, u"3"},
        {"data image removed", [G](Integer c, Integer r) { G->RemoveDataImage(c, r); }, u""},
        {"data picture", [G](Integer c, Integer r) { G->AddDataPicture(c, r, u"logo", haLeft, vaTop); },
         u"logo"},
        {"data picture removed", [G](Integer c, Integer r) { G->RemoveDataPicture(c, r); }, u""},
        {"rotated text", [G](Integer c, Integer r) { G->AddRotated(c, r, 45, u"turned"); }, u"turned"},
        {"radio list", [G, RadioItems](Integer c, Integer r) { G->AddRadio(c, r, 0, 0, RadioItems); },
         u"turned"},
        {"radio list cycled", [G](Integer c, Integer r) { G->CycleRadio(c, r, false); }, u"two"},
        {"radio list cleared", [G](Integer c, Integer r) { G->SetRadioIdx(c, r, -1); }, u""},
    };
    struct TShape {
        Integer Col, Row, SpanX, SpanY;
    };
    int Checks = 0;
    // Also while a row below the areas is hidden, which reads and writes
    // the cells by their real rows.
    for (const bool HiddenRow : {false, true})
        for (const TShape& Shape :
             {TShape{1, 1, 2, 1}, TShape{1, 1, 1, 2}, TShape{2, 2, 3, 2}, TShape{1, 4, 2, 2}}) {
            SCOPED_TRACE(HiddenRow ? "with the last row hidden" : "with every row shown");
            Grid->UnHideRowsAll();
            if (HiddenRow) Grid->HideRow(7);
            Grid->ClearCellPropsRange(0, 0, Grid->ColCount() - 1, Grid->RowCount() - 1);
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                for (Integer r = 0; r < Grid->RowCount(); ++r)
                    Grid->SetGridCells(c, r, u"");
            Grid->MergeCells(Shape.Col, Shape.Row, Shape.SpanX, Shape.SpanY);
            // The caption is written after the merge into cleared cells, so the covered cells
            // start with an empty text of their own.
            Grid->SetCells(Shape.Col, Shape.Row, u"Caption");
            std::vector<std::pair<Integer, Integer>> Covered;
            for (Integer c = Shape.Col; c < Shape.Col + Shape.SpanX; ++c)
                for (Integer r = Shape.Row; r < Shape.Row + Shape.SpanY; ++r)
                    if (c != Shape.Col || r != Shape.Row) Covered.push_back({c, r});
            // Looking up a cell that no step has touched yet adds an empty string, which is just
            // what such a cell should hold.
            std::map<std::pair<Integer, Integer>, String> Own;
            for (const auto& Cell : Covered) {
                for (const TStep& Step : Steps) {
                    SCOPED_TRACE(std::string(Step.Name) + " on (" + std::to_string(Cell.first) + ", " +
                                 std::to_string(Cell.second) + ") of a " + std::to_string(Shape.SpanX) + "x" +
                                 std::to_string(Shape.SpanY) + " area");
                    Step.Apply(Cell.first, Cell.second);
                    Own[Cell] = Step.OwnText;
                    // Cells answers what is displayed, the area's caption for each cell in it,
                    // while GridCells answers the text stored in that one cell. Both are read for
                    // the top left cell, so a step that writes through to the area is caught
                    // either way.
                    EXPECT_EQ(Grid->Cells(Shape.Col, Shape.Row), u"Caption");
                    EXPECT_EQ(Grid->GridCells(Shape.Col, Shape.Row), u"Caption");
                    EXPECT_EQ(Grid->Cells(Cell.first, Cell.second),
                              u"Caption"); // a covered cell shows the area
                    for (const auto& Other : Covered)
                        EXPECT_EQ(Grid->GridCells(Other.first, Other.second), Own[Other]);
                    ++Checks;
                }
            }
            // The last step leaves an empty text, so after the split the formerly covered cells
            // must be empty and not still show "Caption".
            Grid->SplitCells(Shape.Col, Shape.Row);
            EXPECT_EQ(Grid->Cells(Shape.Col, Shape.Row), u"Caption");
            for (const auto& Cell : Covered)
                EXPECT_EQ(Grid->Cells(Cell.first, Cell.second), Own[Cell]);
        }
    Free(RadioItems);
    // Guards against loops that run over nothing. The shapes cover 1 + 1 + 5 + 3 = 10 cells, which
    // with 23 steps and two rounds makes 460 checks.
    EXPECT_GT(Checks, 100);
}
