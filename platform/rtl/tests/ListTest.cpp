/*
 * Exercises TList and TObjectList through their public calls: lookup, edits, stable sorting, error
 * messages, notifications, ownership and the revision. Plain entries are mostly the addresses of
 * the shared ints A, B and C, so a test recognises an entry by pointer, and Entries() turns a list
 * into a vector to compare its whole order in one step. Ownership tests hand one int counter to
 * the TTracked objects they create and read it after each step to see how many are still alive.
 */
#include "rtl/List.h"

#include "TrackedObject.h"
#include "rtl/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records what the list tells about its entries.
class TRecordingList : public TList {
public:
    // Kept in call order, so a test can compare the exact sequence and not just the totals.
    std::vector<std::pair<void*, TListNotification>> Log;

protected:
    void Notify(void* Ptr, TListNotification Action) override { Log.emplace_back(Ptr, Action); }
};

// Only their addresses matter; the values are never read.
int A, B, C;

// Takes a snapshot that later edits of the list do not touch. Null entries are included, so gaps
// show up in comparisons.
std::vector<void*> Entries(const TList& List) {
    std::vector<void*> Result;
    for (Integer I = 0; I < List.Count(); ++I)
        Result.push_back(List.Items(I));
    return Result;
}

} // namespace

TEST(List, IndexOfFindsTheFirstAndLastIndexOfTheLastEntry) {
    TList List;
    // A sits at 0 and 2 and B at 1, so the two searches differ for A and agree for B. C is never
    // added and gives -1.
    for (void* P : {static_cast<void*>(&A), static_cast<void*>(&B), static_cast<void*>(&A)}) List.Add(P);
    EXPECT_EQ(List.IndexOf(&A), 0);
    EXPECT_EQ(List.LastIndexOf(&A), 2);
    EXPECT_EQ(List.LastIndexOf(&B), 1);
    EXPECT_EQ(List.LastIndexOf(&C), -1);
}

TEST(List, InsertDeleteMoveExchangeKeepOrder) {
    TList List;
    EXPECT_EQ(List.Add(&A), 0);
    EXPECT_EQ(List.Add(&C), 1);
    List.Insert(1, &B);
    EXPECT_EQ(Entries(List), (std::vector<void*>{&A, &B, &C}));
    // The target index counts after the entry has been taken out: A,B,C becomes B,C and then
    // B,C,A.
    List.Move(0, 2);
    EXPECT_EQ(Entries(List), (std::vector<void*>{&B, &C, &A}));
    // Unlike Move, this leaves the entries in between where they are: B,C,A becomes A,C,B.
    List.Exchange(0, 2);
    EXPECT_EQ(Entries(List), (std::vector<void*>{&A, &C, &B}));
    EXPECT_EQ(List.IndexOf(&B), 2);
    // Remove returns the index the entry had, or -1 when the entry is absent, which is not an
    // error.
    EXPECT_EQ(List.Remove(&C), 1);
    EXPECT_EQ(List.Remove(&C), -1);
    EXPECT_EQ(List.First(), &A);
    EXPECT_EQ(List.Last(), &B);
    // Growing the count fills the new places with null, and Pack then takes those nulls out, going
    // from 4 entries back to 2.
    List.SetCount(4);
    EXPECT_EQ(Entries(List), (std::vector<void*>{&A, &B, nullptr, nullptr}));
    List.Pack();
    EXPECT_EQ(List.Count(), 2);
}

TEST(List, SortIsStable) {
    int Values[] = {3, 1, 2, 1};
    TList List;
    for (int& V : Values)
        List.Add(&V);
    // The entries are pointers, so the comparison has to read through them. A negative result puts
    // X first, and zero leaves the pair in its existing order.
    List.Sort([](void* X, void* Y) { return *static_cast<int*>(X) - *static_cast<int*>(Y); });
    // The two ones, at 1 and 3, compare equal and must keep that order; comparing addresses
    // instead of values is what makes a swap visible.
    EXPECT_EQ(Entries(List), (std::vector<void*>{&Values[1], &Values[3], &Values[2], &Values[0]}));
}

TEST(List, BadIndexesRaiseWithTheIndex) {
    struct Case {
        const char* Name;
        std::function<void(TList&)> Action;
        String Message;
    };
    // Each action meets a list of two entries, so 0 and 1 are the valid indexes. The message must
    // name the offending argument: Move(0, 2) reports 2, not the valid 0.
    const Case Cases[] = {
        {"read past end", [](TList& L) { L.Items(2); }, u"List index out of bounds (2)"},
        {"negative read", [](TList& L) { L.Items(-1); }, u"List index out of bounds (-1)"},
        {"write past end", [](TList& L) { L.SetItems(2, nullptr); }, u"List index out of bounds (2)"},
        {"insert beyond end", [](TList& L) { L.Insert(3, nullptr); }, u"List index out of bounds (3)"},
        {"delete", [](TList& L) { L.Delete(5); }, u"List index out of bounds (5)"},
        {"move target", [](TList& L) { L.Move(0, 2); }, u"List index out of bounds (2)"},
        {"exchange", [](TList& L) { L.Exchange(0, -3); }, u"List index out of bounds (-3)"},
        {"capacity below count", [](TList& L) { L.SetCapacity(1); }, u"List capacity out of bounds (1)"},
        {"negative count", [](TList& L) { L.SetCount(-1); }, u"List count out of bounds (-1)"},
        {"first of empty", [](TList& L) { L.Clear(), L.First(); }, u"List index out of bounds (0)"},
    };
    for (const auto& Case : Cases) {
        // A fresh list for each case, since an action may change it, as the one that calls Clear
        // does.
        TList List;
        List.Add(&A);
        List.Add(&B);
        try {
            Case.Action(List);
            // Without this, a call that wrongly succeeds would pass unnoticed.
            ADD_FAILURE() << Case.Name << ": no exception";
        } catch (const EListError& Error) {
            EXPECT_EQ(Error.Message(), Case.Message) << Case.Name;
        }
    }
}

TEST(List, NotifiesNonNullEntriesEnteringAndLeaving) {
    TRecordingList List;
    List.Add(&A);
    List.Add(nullptr);
    List.Add(&B);
    List.SetItems(0, &C); // A leaves, C enters
    // Extract hands the pointer back and is logged as lnExtracted, not lnDeleted. The second call
    // finds nothing, returns null and logs nothing.
    EXPECT_EQ(List.Extract(&B), &B);
    EXPECT_EQ(List.Extract(&B), nullptr);
    List.Clear(); // the null entry is not reported
    using P = std::pair<void*, TListNotification>;
    // Replacing an entry reports the old one leaving before the new one enters, hence A deleted
    // and then C added.
    EXPECT_EQ(List.Log, (std::vector<P>{{&A, lnAdded},
                                        {&B, lnAdded},
                                        {&A, lnDeleted},
                                        {&C, lnAdded},
                                        {&B, lnExtracted},
                                        {&C, lnDeleted}}));
}

TEST(ObjectList, OwningListFreesWhatLeavesItButNotWhatIsExtracted) {
    int Alive = 0;
    auto* List = Create<TObjectList>();
    auto* Kept = Create<TTracked>(Alive);
    // Three objects are alive once the list is filled; Delete(0) frees the first and leaves two.
    List->Add(Create<TTracked>(Alive));
    List->Add(Kept);
    List->Add(Create<TTracked>(Alive));
    List->Delete(0);
    EXPECT_EQ(Alive, 2);
    EXPECT_EQ(List->Extract(Kept), Kept);
    // The new object exists before the call, so the counter goes from 2 to 3 and returns to 2 when
    // the old entry is freed.
    List->SetItems(0, Create<TTracked>(Alive)); // the replaced entry is freed
    EXPECT_EQ(Alive, 2);
    Free(List);
    EXPECT_EQ(Alive, 1);
    // An extracted object belongs to the caller again, so the test has to free it for the final
    // count to reach 0.
    Free(Kept);

    // Destroyed without Free (as a member would be), it still frees its objects.
    {
        TObjectList Member;
        Member.Add(Create<TTracked>(Alive));
    }
    EXPECT_EQ(Alive, 0);
}

TEST(ObjectList, ListThatDoesNotOwnLeavesObjectsAlone) {
    int Alive = 0;
    // This object lives on the stack, so a list that tried to free it would be deleting memory
    // that was never allocated on the heap.
    TTracked Object(Alive);
    // Passing false switches ownership off; the test above relies on the default, which owns.
    auto* List = Create<TObjectList>(false);
    List->Add(&Object);
    List->Delete(0);
    List->Add(&Object);
    Free(List);
    EXPECT_EQ(Alive, 1);
}

// Every route that changes the entries moves the revision, whichever type
// the list is reached through, so an answer worked out from the entries can
// tell it is stale; a list left as it was may keep it.
TEST(List, EveryEditOfTheEntriesMovesTheRevision) {
    // Each edit must really alter the starting entries A, B, null, A. The null gives Pack
    // something to remove, and the descending Sort has to move it from the middle to the end.
    const struct {
        const char* Name;
        std::function<void(TList&)> Edit;
    } Edits[] = {
        {"Add", [](TList& L) { L.Add(&C); }},
        {"Insert", [](TList& L) { L.Insert(1, &C); }},
        {"Delete", [](TList& L) { L.Delete(0); }},
        {"Remove", [](TList& L) { L.Remove(&B); }},
        {"Extract", [](TList& L) { L.Extract(&A); }},
        {"Clear", [](TList& L) { L.Clear(); }},
        {"Exchange", [](TList& L) { L.Exchange(0, 2); }},
        {"Move", [](TList& L) { L.Move(0, 2); }},
        {"Pack", [](TList& L) { L.Pack(); }},
        {"Sort", [](TList& L) { L.Sort([](void* X, void* Y) { return X > Y ? -1 : int(X < Y); }); }},
        {"SetItems", [](TList& L) { L.SetItems(1, &C); }},
        {"SetCount down", [](TList& L) { L.SetCount(1); }},
        {"SetCount up", [](TList& L) { L.SetCount(6); }},
    };
    for (const auto& E : Edits) {
        TList List;
        for (void* P : std::vector<void*>{&A, &B, nullptr, &A})
            List.Add(P);
        const std::vector<void*> Before = Entries(List);
        // Both the entries and the revision are copied before the edit, so the comparisons below
        // are against the old state.
        const auto Revision = List.Revision();
        E.Edit(List);
        // Guards the table itself: an edit that changed nothing would say nothing about the
        // revision, so the test stops there.
        ASSERT_NE(Entries(List), Before) << E.Name << " changes the entries";
        EXPECT_NE(List.Revision(), Revision) << E.Name;
    }
}
