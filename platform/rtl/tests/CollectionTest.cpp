/*
 * Exercises a collection of owned items: how it reports changes, keeps its order and refuses bad
 * input. A caption change travels from the item through Changed to the collection's Update, while
 * joining and leaving arrive in Notify. Both write to one Log, so a test can compare the exact
 * sequence of events. ColumnsWith fills a grid and then empties that log, so what a test finds
 * there comes from its own steps. Item IDs count up from 0 in order of creation, which is how a
 * logged "deleting 1" maps to a caption.
 */
#include "rtl/Collection.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Component.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TColumnItem : public TCollectionItem {
    RTL_CLASS(TColumnItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    // An equal value returns before Changed, so setting the same caption again logs nothing.
    // Changed(false) reports this one item, which arrives in the log as "Update X" rather than
    // "Update *".
    void SetCaption(const String& Value) {
        if (FCaption == Value) return;
        FCaption = Value;
        Changed(false);
    }
    // Copies through SetCaption instead of writing the field, so the target's collection hears of
    // the change. A source of another type, or null, fails the cast and is left to the base class.
    void Assign(const TPersistent* Source) override {
        if (auto* Other = dynamic_cast<const TColumnItem*>(Source)) {
            SetCaption(Other->FCaption);
            return;
        }
        TCollectionItem::Assign(Source);
    }

private:
    String FCaption;
};

// A collection that logs its notifications as "Update <caption>" ("Update *"
// for the whole collection) and "added/extracting/deleting <ID>".
class TLoggedColumns : public TOwnedCollection {
public:
    // The class info passed here makes the collection create TColumnItem objects; the static_casts
    // in this class depend on it.
    explicit TLoggedColumns(TPersistent* AOwner) : TOwnedCollection(AOwner, TColumnItem::StaticClassInfo()) {}
    TColumnItem* Add() { return static_cast<TColumnItem*>(TCollection::Add()); }
    TColumnItem* Items(Integer Index) const { return static_cast<TColumnItem*>(TCollection::Items(Index)); }
    std::vector<std::string> Log;

    std::vector<std::string> Captions() const {
        std::vector<std::string> Result;
        for (Integer I = 0; I < Count(); ++I)
            Result.push_back(Utf8(Items(I)->Caption()));
        return Result;
    }

protected:
    // A null Item stands for the collection as a whole, so it is tested before a caption is read.
    void Update(TCollectionItem* Item) override {
        Log.push_back("Update " +
                      (Item ? Utf8(static_cast<TColumnItem*>(Item)->Caption()) : std::string("*")));
    }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        // Action is used directly as the index, so these strings must stay in the order of the
        // TCollectionNotification values.
        static const char* const Names[] = {"added ", "extracting ", "deleting "};
        // The ID is logged because a new item is announced before it has a caption.
        Log.push_back(Names[Action] + std::to_string(Item->ID()));
    }
};

class TGrid : public TComponent {
    RTL_CLASS(TGrid)
public:
    explicit TGrid(TComponent* AOwner) : TComponent(AOwner), FColumns(this) {}
    // The const_cast lets a const getter, the form registered for the property below, hand out a
    // collection that callers may change.
    TLoggedColumns* Columns() const { return const_cast<TLoggedColumns*>(&FColumns); }

private:
    TLoggedColumns FColumns;
};

// Items get the IDs 0, 1, 2 and so on in the order of Captions. The log is cleared last because
// the adds and caption changes have just filled it. The result points into Grid and is valid only
// while Grid lives.
TLoggedColumns* ColumnsWith(TGrid& Grid, std::initializer_list<const char16_t*> Captions) {
    TLoggedColumns* Columns = Grid.Columns();
    for (const char16_t* Caption : Captions)
        Columns->Add()->SetCaption(Caption);
    Columns->Log.clear();
    return Columns;
}

} // namespace

const TClassInfo& TColumnItem::StaticClassInfo() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const TClassInfo Info = TClassBuilder<TColumnItem, TCollectionItem>()
                                       .Property(u"Caption", &TColumnItem::Caption, &TColumnItem::SetCaption)
                                       .Build();
    return Info;
}

const TClassInfo& TGrid::StaticClassInfo() {
    // With no setter, the collection is changed through the pointer the getter returns. The name
    // given here reappears in the name paths tested below.
    static const TClassInfo Info =
        TClassBuilder<TGrid, TComponent>().Property(u"Columns", &TGrid::Columns, nullptr).Build();
    return Info;
}

TEST(TCollection, AddInsertMoveAndDeleteNotify) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A", u"B", u"C"});

    TColumnItem* Inserted = static_cast<TColumnItem*>(Columns->Insert(1));
    EXPECT_EQ(Inserted->Index(), 1);
    // A, B and C hold the IDs 0 to 2, so the new item gets 3 even though it sits at index 1.
    EXPECT_EQ(Inserted->ID(), 3);
    Inserted->SetCaption(u"X");
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"A", "X", "B", "C"}));
    // Insert reports the whole collection twice; the caption set afterwards adds the update that
    // names the item.
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"added 3", "Update *", "Update *", "Update X"}));

    Columns->Log.clear();
    // The new index is the final position: A goes from 0 to 3 while X, B and C move to 0, 1 and 2.
    Columns->Items(0)->SetIndex(3);
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"X", "B", "C", "A"}));
    Columns->Delete(1);
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"X", "C", "A"}));
    // The move gives the first update. Index 1 then holds B, whose ID is 1, and Delete logs its
    // deleting and extracting before the second update.
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"Update *", "deleting 1", "extracting 1", "Update *"}));
    EXPECT_EQ(Columns->FindItemID(2), Columns->Items(1));
    EXPECT_EQ(Columns->FindItemID(1), nullptr);
}

TEST(TCollection, UpdatesAreHeldBackUntilTheLastEndUpdate) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A", u"B"});
    // Two nested calls need two EndUpdate calls before an update comes through.
    Columns->BeginUpdate();
    Columns->BeginUpdate();
    Columns->Items(0)->SetCaption(u"Z");
    Columns->Add();
    Columns->EndUpdate();
    // Notify is not held back, so "added 2" is already logged while the updates still wait.
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"added 2"}));
    Columns->EndUpdate();
    // The caption change and the new item merge into one update of the whole collection, with no
    // separate "Update Z".
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"added 2", "Update *"}));

    Columns->Log.clear();
    Columns->Clear();
    EXPECT_EQ(Columns->Count(), 0);
    // Clear goes from the last item to the first and logs extracting without the deleting that
    // Delete logs.
    EXPECT_EQ(Columns->Log,
              (std::vector<std::string>{"extracting 2", "extracting 1", "extracting 0", "Update *"}));
}

TEST(TCollection, AssignCopiesItemByItem) {
    TGrid Source(nullptr);
    ColumnsWith(Source, {u"Crop", u"Area"});
    TGrid Target(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Target, {u"Old"});
    Columns->Assign(Source.Columns());
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"Crop", "Area"}));
    // The target makes items of its own; sharing the source's items would leave one item in two
    // collections.
    EXPECT_NE(Columns->Items(0), Source.Columns()->Items(0));
    EXPECT_EQ(Columns->Log.back(), "Update *");
    // Dropping "Old" and adding two captioned items still ends in a single update.
    EXPECT_EQ(std::count(Columns->Log.begin(), Columns->Log.end(), "Update *"), 1);

    TPersistent Unrelated;
    try {
        Columns->Assign(&Unrelated);
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), u"Cannot assign a TPersistent to a TLoggedColumns");
    }
}

TEST(TCollection, AssigningACollectionToItselfChangesNothing) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"Crop", u"Area", u"Yield"});
    const TCollectionItem* First = Columns->Items(0);
    // Emptying the target before copying would destroy the source here. The unchanged first item
    // and the empty log show that nothing was rebuilt.
    Columns->Assign(Columns);
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"Crop", "Area", "Yield"}));
    EXPECT_EQ(Columns->Items(0), First);
    EXPECT_TRUE(Columns->Log.empty());
}

TEST(TCollection, IndexErrorsAddNothing) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A"});
    struct Case {
        std::function<void()> Action;
        String Message;
    };
    const Case Cases[] = {
        {[&] { Columns->Insert(3); }, u"List index out of bounds (3)"},
        {[&] { Columns->Insert(-1); }, u"List index out of bounds (-1)"},
        {[&] { Columns->Items(1); }, u"List index out of bounds (1)"},
        {[&] { Columns->Delete(5); }, u"List index out of bounds (5)"},
    };
    for (const Case& C : Cases) {
        try {
            C.Action();
            ADD_FAILURE() << "no exception: " << Utf8(C.Message);
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    // A refused Insert must not leave a new item behind.
    EXPECT_EQ(Columns->Count(), 1);
}

TEST(TCollection, ManyItemsComeAndGoInOneStep) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A", u"B", u"C"});
    // The indexes are positions in the finished collection: 3 old and 3 new items fill 0 to 5, so
    // x, y and z land at 0, 2 and 5 and the old ones fill the gaps.
    const std::vector<TCollectionItem*> Made = Columns->InsertItems({0, 2, 5});
    ASSERT_EQ(Made.size(), 3u);
    for (size_t I = 0; I < Made.size(); ++I) static_cast<TColumnItem*>(Made[I])->SetCaption(String(1, Char(u'x' + I)));
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"x", "A", "y", "B", "C", "z"}));
    EXPECT_EQ(Made[1]->Index(), 2);
    EXPECT_EQ(Columns->Log,
              (std::vector<std::string>{"added 3", "added 4", "added 5", "Update *", "Update x", "Update y", "Update z"}));

    Columns->Log.clear();
    // Here the indexes are positions before the deletion: 0, 3 and 4 are x, B and C, with the IDs
    // 3, 1 and 2. All of them are announced as deleting before the first is extracted.
    Columns->DeleteItems({0, 3, 4});
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"A", "y", "z"}));
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"deleting 3", "deleting 1", "deleting 2", "extracting 3",
                                                      "extracting 1", "extracting 2", "Update *"}));
    EXPECT_EQ(Columns->FindItemID(1), nullptr);
    Columns->InsertItems({});
    Columns->DeleteItems({});
    EXPECT_EQ(Columns->Count(), 3);

    // Indexes that do not ascend within the collection change nothing.
    struct Case {
        std::function<void()> Action;
        String Message;
    };
    // Two inserts into 3 items allow indexes up to 4, so 5 fails. The message names the first
    // entry that breaks the order or the range, and valid entries before it have no effect either.
    const Case Cases[] = {
        {[&] { Columns->InsertItems({1, 1}); }, u"List index out of bounds (1)"},
        {[&] { Columns->InsertItems({0, 5}); }, u"List index out of bounds (5)"},
        {[&] { Columns->InsertItems({-1}); }, u"List index out of bounds (-1)"},
        {[&] { Columns->DeleteItems({2, 1}); }, u"List index out of bounds (1)"},
        {[&] { Columns->DeleteItems({0, 3}); }, u"List index out of bounds (3)"},
    };
    Columns->Log.clear();
    for (const Case& C : Cases) {
        try {
            C.Action();
            ADD_FAILURE() << "no exception: " << Utf8(C.Message);
        } catch (const EListError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"A", "y", "z"}));
    EXPECT_TRUE(Columns->Log.empty());
}

// A new order of all items in one step: items keep their IDs, one change is
// reported, and an order that is no permutation of the items changes nothing.
TEST(TCollection, ItemsTakeANewOrderInOneStep) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A", u"B", u"C", u"D"});
    const Integer IdOfC = Columns->Items(2)->ID();
    Columns->Log.clear();
    Columns->Rearrange({2, 0, 3, 1});
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"C", "A", "D", "B"}));
    EXPECT_EQ(Columns->Items(0)->ID(), IdOfC);
    EXPECT_EQ(Columns->Items(0)->Index(), 0);
    EXPECT_EQ(Columns->Log, (std::vector<std::string>{"Update *"}));

    // In turn: too short, too long, a duplicate, an index past the end and a negative one.
    const std::vector<std::vector<Integer>> Refused = {
        {0, 1, 2}, {0, 1, 2, 3, 3}, {0, 0, 1, 2}, {0, 1, 2, 4}, {-1, 0, 1, 2}};
    Columns->Log.clear();
    for (const auto& Order : Refused) {
        try {
            Columns->Rearrange(Order);
            ADD_FAILURE() << "no exception for " << Order.size() << " entries";
        } catch (const EListError& E) {
            // The number in the message is the length of the order, not the offending entry: 3 for
            // the first case, 5 for the second.
            EXPECT_EQ(E.Message(), u"List index out of bounds (" + IntToStr(Integer(Order.size())) + u")");
        }
    }
    EXPECT_EQ(Columns->Captions(), (std::vector<std::string>{"C", "A", "D", "B"}));
    EXPECT_TRUE(Columns->Log.empty());
}

TEST(TCollection, ItemsLeaveTheirCollectionWhenFreedOrMoved) {
    TGrid Grid(nullptr);
    TLoggedColumns* Columns = ColumnsWith(Grid, {u"A", u"B"});
    TGrid Other(nullptr);
    TColumnItem* Moved = Columns->Items(0);
    Moved->SetCollection(Other.Columns());
    EXPECT_EQ(Columns->Count(), 1);
    EXPECT_EQ(Moved->Index(), 0);
    EXPECT_EQ(Moved->Collection(), Other.Columns());
    // Freeing the item directly, without the collection's Delete, must still take it out of the
    // collection.
    Free(Columns->Items(0));
    EXPECT_EQ(Columns->Count(), 0);
}

TEST(TCollection, NamePathsFollowTheOwnersProperty) {
    TComponent Form(nullptr);
    auto* Grid = Create<TGrid>(&Form);
    Grid->SetName(u"grdColumns");
    ColumnsWith(*Grid, {u"A", u"B"});
    EXPECT_EQ(Grid->Columns()->GetNamePath(), u"grdColumns.Columns");
    EXPECT_EQ(Grid->Columns()->Items(1)->GetNamePath(), u"grdColumns.Columns[1]");

    // Without an owner there is no property to name, so the path starts with the class name.
    TCollection Loose(TColumnItem::StaticClassInfo());
    EXPECT_EQ(Loose.Add()->GetNamePath(), u"TCollection[0]");
    EXPECT_EQ(Loose.ItemClass().Name, u"TColumnItem");
}

TEST(TCollection, RefusesClassesThatAreNoItems) {
    try {
        TCollection Bad(TPersistent::StaticClassInfo());
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), u"TPersistent is no collection item class");
    }
}
