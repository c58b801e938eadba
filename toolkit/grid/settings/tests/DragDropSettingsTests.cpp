/*
 * Checks the drop-target switches and the scroll options against a recording owner that stands in
 * for the grid. A setter's effect is read in two places: the value the settings object then holds,
 * and the calls that reached the owner. Take returns the calls recorded so far and empties the
 * list, so each comparison covers only the setters since the last one. The Assign tests fill a
 * source with values that differ from a new object's and check what the target takes over, what it
 * keeps and that its own owner hears nothing.
 */
#include "RecordingSettingsOwner.h"
#include "grid/DragDropSettings.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

TEST(DragDropSettings, NewSettingsAcceptTextFilesAndURLsButAreNoTargetOrSource) {
    TRecordingSettingsOwner Grid;
    TDragDropSettings Settings(&Grid);
    EXPECT_TRUE(Settings.OleAcceptText());
    EXPECT_TRUE(Settings.OleAcceptFiles());
    EXPECT_TRUE(Settings.OleAcceptURLs());
    EXPECT_TRUE(Settings.ShowCells());
    EXPECT_FALSE(Settings.OleDropTarget());
    EXPECT_FALSE(Settings.OleDropSource());
    EXPECT_EQ(Settings.SourceRow(), 0);
    EXPECT_EQ(Settings.RowDelta(), 0);
    EXPECT_TRUE(Grid.Calls.empty());
}

TEST(DragDropSettings, DropTargetRegistersOnceAndRevokesWhatWasRegistered) {
    TRecordingSettingsOwner Grid;
    TDragDropSettings Settings(&Grid);
    Settings.SetOleDropTarget(true);
    // The repeated call must add nothing, so the list compared next holds one entry for two calls.
    Settings.SetOleDropTarget(true);
    EXPECT_EQ(Grid.Take(), Calls{"RegisterDropTarget"});
    Settings.SetOleDropTarget(false);
    Settings.SetOleDropTarget(false);
    EXPECT_EQ(Grid.Take(), Calls{"RevokeDropTarget"});

    // A refused registration is not recorded; turning the setting off
    // still asks the grid to revoke, so that a registration made when the
    // window was made (which the setting did not see) goes too.
    Grid.RegistrationSucceeds = false;
    Settings.SetOleDropTarget(true);
    // The setting keeps what was asked for and DropTargetRegistered what came of it; after a
    // refusal the two differ.
    EXPECT_TRUE(Settings.OleDropTarget());
    EXPECT_FALSE(Settings.DropTargetRegistered());
    Settings.SetOleDropTarget(false);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(Grid.Take(), (Calls{"RegisterDropTarget", "RevokeDropTarget"}));
}

TEST(DragDropSettings, AtDesignTimeTheDropTargetIsOnlyStored) {
    TRecordingSettingsOwner Grid;
    Grid.Designing = true;
    TDragDropSettings Settings(&Grid);
    Settings.SetOleDropTarget(true);
    EXPECT_TRUE(Settings.OleDropTarget());
    EXPECT_TRUE(Grid.Calls.empty());
}

TEST(DragDropSettings, RichTextSwitchesTheProcessWideSupportEveryTime) {
    TRecordingSettingsOwner Grid;
    TDragDropSettings Settings(&Grid);
    Settings.SetOleDropRTF(true);
    // Unlike the drop target, an equal value is not filtered out here: on, on, off gives three
    // calls.
    Settings.SetOleDropRTF(true);
    Settings.SetOleDropRTF(false);
    EXPECT_EQ(Grid.Take(), (Calls{"OleRTF on", "OleRTF on", "OleRTF off"}));
    EXPECT_FALSE(Settings.OleDropRTF());
}

TEST(DragDropSettings, AssignCopiesTheSixteenSwitchesWithoutSetters) {
    // Each object has its own owner, so calls caused by filling Source land in SourceGrid and
    // cannot be mistaken for calls made by Assign.
    TRecordingSettingsOwner SourceGrid, TargetGrid;
    TDragDropSettings Source(&SourceGrid), Target(&TargetGrid);
    // Flips each listed property, nonzero to 0 and 0 to 1, so a switch that Assign forgot would
    // still hold its old value in Target and fail below.
    for (const TPropInfo* Prop : GetPropList(&Source))
        SetOrdProp(&Source, *Prop, GetOrdProp(&Source, *Prop) ? 0 : 1);
    // These two are not among the listed properties. They are set to something other than 0 so
    // that the zeros checked in Target show they were not copied.
    Source.SetSourceRow(7);
    Source.SetRowDelta(2);
    Target.Assign(&Source);
    EXPECT_TRUE(TargetGrid.Calls.empty()) << "neither registers nor switches rich text";
    // Without this count an empty property list would let the loop below pass with nothing
    // compared.
    ASSERT_EQ(GetPropList(&Target).size(), 16u);
    for (const TPropInfo* Prop : GetPropList(&Target))
        EXPECT_EQ(GetOrdProp(&Target, *Prop), GetOrdProp(&Source, *Prop)) << Utf8(Prop->Name);
    EXPECT_TRUE(Target.OleDropTarget());
    // Copying the switch registers nothing, so Target wants to be a drop target while no
    // registration is recorded.
    EXPECT_FALSE(Target.DropTargetRegistered());
    EXPECT_EQ(Target.SourceRow(), 0);
    EXPECT_EQ(Target.RowDelta(), 0);

    // A source of another class is ignored: the switch stays true and does not fall back to the
    // false of new settings.
    TDragScrollOptions Other;
    Target.Assign(&Other);
    EXPECT_TRUE(Target.OleDropTarget());
}

TEST(DragScrollOptions, NewOptionsWaitOneSecondThenAQuarterWithinFiftyPixels) {
    TDragScrollOptions Options;
    EXPECT_FALSE(Options.Active());
    EXPECT_EQ(Options.Delays()->InitialDelay(), 1000);
    EXPECT_EQ(Options.Delays()->RepeatDelay(), 250);
    for (Integer Margin : {Options.Margins()->TopMargin(), Options.Margins()->BottomMargin(),
                           Options.Margins()->LeftMargin(), Options.Margins()->RightMargin()})
        EXPECT_EQ(Margin, 50);
}

TEST(DragScrollOptions, AssignCopiesDelaysMarginsAndActiveIntoTheOwnedObjects) {
    TDragScrollOptions Source, Target;
    Source.SetActive(true);
    // Six different numbers, none of them a default, so that two values copied into each other's
    // place would show.
    Source.Delays()->SetInitialDelay(10);
    Source.Delays()->SetRepeatDelay(20);
    Source.Margins()->SetTopMargin(1);
    Source.Margins()->SetBottomMargin(2);
    Source.Margins()->SetLeftMargin(3);
    Source.Margins()->SetRightMargin(4);
    // Taken before Assign, so that the comparison afterwards proves the target still has its own
    // delays object and received only the values, not the source's pointer.
    TDragScrollDelays* OwnDelays = Target.Delays();
    Target.Assign(&Source);
    EXPECT_EQ(Target.Delays(), OwnDelays);
    EXPECT_TRUE(Target.Active());
    EXPECT_EQ(Target.Delays()->InitialDelay(), 10);
    EXPECT_EQ(Target.Delays()->RepeatDelay(), 20);
    EXPECT_EQ(Target.Margins()->TopMargin(), 1);
    EXPECT_EQ(Target.Margins()->BottomMargin(), 2);
    EXPECT_EQ(Target.Margins()->LeftMargin(), 3);
    EXPECT_EQ(Target.Margins()->RightMargin(), 4);

    TDragScrollMargins Margins;
    // Three assignments from objects of another class, among them the whole options given to the
    // margins alone; each must leave the numbers as they are.
    Target.Assign(&Margins);
    Target.Margins()->Assign(&Source);
    Target.Delays()->Assign(&Margins);
    EXPECT_EQ(Target.Margins()->TopMargin(), 1) << "other sources are ignored";
    EXPECT_EQ(Target.Delays()->InitialDelay(), 10);
}

} // namespace
