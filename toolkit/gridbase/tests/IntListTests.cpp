/*
 * Exercises two lists: one of integers that reports its changes together with a column and row
 * given at creation, and one of sort columns that packs column and direction into a single
 * integer. Both convert to and from text, but they treat bad input differently. The integer list
 * keeps what it read before the error, while the sort list keeps its old content. The tests hold
 * most lists in an owning pointer that releases them through Free.
 */
#include "gridbase/IntList.h"
#include "rtl/Encoding.h"
#include "rtltesting/ExceptionMessage.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Hands the object back through Free instead of a plain delete, also when a test is left early by
// an exception.
struct TListDeleter {
    void operator()(TObject* Obj) const { Free(Obj); }
};
template <class T>
using TOwned = std::unique_ptr<T, TListDeleter>;

std::vector<Integer> EntriesOf(const TIntList& list) {
    std::vector<Integer> entries;
    for (Integer i = 0; i < list.Count(); ++i)
        entries.push_back(list.Items(i));
    return entries;
}

TEST(IntList, ChangesFireWithTheCellOfTheList) {
    TOwned<TIntList> list(Create<TIntList>(4, 7));
    std::vector<std::pair<Integer, Integer>> events;
    list->SetOnChange([&](TObject* Sender, Integer Col, Integer Row) {
        EXPECT_EQ(Sender, list.get());
        events.emplace_back(Col, Row);
    });
    // The list runs [1], [2], [9, 2], then [2] and finally empty. Adding, replacing and the two
    // deletions that find something make the four events.
    list->Add(1);
    list->SetItems(0, 2);
    list->Insert(0, 9);    // no event
    list->DeleteValue(42); // absent: no event
    list->DeleteValue(9);
    list->Delete(0);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(events.front(), std::make_pair(4, 7));
    EXPECT_EQ(MessageOf<EListError>([&] { list->Items(0); }), u"List index out of bounds (0)");
}

TEST(IntList, TagsCountUpAcrossLists) {
    TOwned<TIntList> first(Create<TIntList>(0, 0));
    TOwned<TIntList> second(Create<TIntList>(0, 0));
    // Only the difference is checked, since lists created by earlier tests may already have moved
    // the counter. Creating another list between these two would break it.
    EXPECT_EQ(second->Tag(), first->Tag() + 1);
}

TEST(IntList, StrValueRoundTripWithEvents) {
    TOwned<TIntList> list(Create<TIntList>(0, 0));
    EXPECT_EQ(list->StrValue(), u"");
    for (Integer v : {1, 22, -3})
        list->Add(v);
    EXPECT_EQ(list->StrValue(), u"1,22,-3");

    int events = 0;
    list->SetOnChange([&](TObject*, Integer, Integer) { ++events; });
    list->SetStrValue(u"4,5");
    EXPECT_EQ(EntriesOf(*list), (std::vector<Integer>{4, 5}));
    EXPECT_EQ(events, 3); // clear and two adds

    // Entries are added while the text is read: 7 is in before x fails, 8 is never reached, and
    // the former 4,5 is already gone.
    EXPECT_EQ(MessageOf<EConvertError>([&] { list->SetStrValue(u"7,x,8"); }),
              u"'x' is not a valid integer value");
    EXPECT_EQ(EntriesOf(*list), (std::vector<Integer>{7}));
}

TEST(IntList, SortedInsertAndSearch) {
    // Here pos is where the value belongs in ascending order and index is where it was found, or
    // -1. For 5 in {1, 9} that is 1 and -1; for 10 the position equals the count, so it is
    // appended.
    const struct {
        std::vector<Integer> entries;
        Integer value;
        Integer pos;
        Integer index;
    } cases[] = {
        {{}, 5, 0, -1},     {{1, 5, 9}, 5, 1, 1}, {{1, 9}, 5, 1, -1},
        {{1, 9}, 0, 0, -1}, {{1, 9}, 10, 2, -1},  {{-8, -2, 4}, -2, 1, 1},
    };
    for (const auto& c : cases) {
        TOwned<TIntList> list(Create<TIntList>(0, 0));
        for (Integer v : c.entries)
            list->Add(v);
        EXPECT_EQ(list->SortedPosOf(c.value), c.pos) << c.value;
        EXPECT_EQ(list->SortedIndexOf(c.value), c.index) << c.value;
        // Without a position, Insert picks the sorted place itself, which relies on ascending
        // entries. A duplicate is kept: 5 into {1, 5, 9} leaves four entries.
        list->Insert(c.value);
        EXPECT_EQ(list->Items(c.pos), c.value);
        EXPECT_EQ(list->Count(), Integer(c.entries.size() + 1));
    }
}

TEST(IntList, FreeingFiresNoEvent) {
    int events = 0;
    // Held by a raw pointer so that the list can be freed before the counter is read.
    TIntList* list = Create<TIntList>(0, 0);
    list->Add(1);
    list->SetOnChange([&](TObject*, Integer, Integer) { ++events; });
    Free(list);
    EXPECT_EQ(events, 0);
}

TEST(SortIndexList, DirectionsAndColumns) {
    TOwned<TSortIndexList> list(Create<TSortIndexList>());
    list->AddIndex(3, true);
    list->AddIndex(5, false);
    // The top bit marks a descending column and the low bits hold its number, so 5 descending is
    // 0x80000005. FindIndex takes the bare number and finds it in spite of that bit.
    EXPECT_EQ(list->Items(1), Integer(0x80000005u));
    EXPECT_EQ(list->FindIndex(5), 1);
    EXPECT_EQ(list->FindIndex(4), -1);
    EXPECT_EQ(list->SortColumns(1), 5);
    EXPECT_FALSE(list->SortDirections(1));
    EXPECT_EQ(list->SaveToString(), u"u3;d5");

    list->ToggleIndex(5);
    list->ToggleIndex(4); // absent: nothing
    EXPECT_TRUE(list->SortDirections(1));
    list->SetSortDirections(0, false);
    // Replacing the column keeps its direction: entry 0 was just made descending, so 3 becomes 8
    // and saves as d8.
    list->SetSortColumns(0, 8);
    EXPECT_EQ(list->SaveToString(), u"d8;u5");
}

TEST(SortIndexList, LoadFromString) {
    // Empty items and the lone x are skipped, a capital U reads as descending, and $ introduces a
    // hexadecimal number, so u$10 saves as u16.
    const struct {
        const Char* text;
        const Char* saved;
    } cases[] = {
        {u"u3;;x;d12", u"u3;d12"},    {u"U7", u"d7"}, {u"", u""}, {u"u 4;u$10", u"u4;u16"},
        {u"u0;d65535", u"u0;d65535"},
    };
    for (const auto& c : cases) {
        TOwned<TSortIndexList> list(Create<TSortIndexList>());
        // This entry must be gone after loading, even when the text is empty.
        list->AddIndex(1, true);
        list->LoadFromString(c.text);
        EXPECT_EQ(list->SaveToString(), c.saved) << Utf8(c.text);
        // What is saved reads back the same.
        list->LoadFromString(list->SaveToString());
        EXPECT_EQ(list->SaveToString(), c.saved) << Utf8(c.text);
    }
}

// A column that is not a number the text form holds (0 .. 65535) refuses
// the whole text: the list stays as it was.
TEST(SortIndexList, LoadFromStringRefusesADamagedTextWhole) {
    const struct {
        const Char* text;
        const Char* item;
    } cases[] = {
        {u"u-1", u"u-1"},
        {u"i;d2147483647", u"d2147483647"},
        {u"uabc", u"uabc"},
        {u"u3;u9z", u"u9z"},
        {u"u65536", u"u65536"},
        {u"u2;d70000;u1", u"d70000"},
        {u"u1;u99999999999", u"u99999999999"},
    };
    for (const auto& c : cases) {
        TOwned<TSortIndexList> list(Create<TSortIndexList>());
        list->AddIndex(1, true);
        list->AddIndex(4, false);
        try {
            list->LoadFromString(c.text);
            ADD_FAILURE() << Utf8(c.text) << " loaded";
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), String(u"Invalid sort index \"") + c.item + u"\"") << Utf8(c.text);
        }
        // In u2;d70000;u1 the first item is valid, yet u2 must not show up here.
        EXPECT_EQ(list->SaveToString(), u"u1;d4") << Utf8(c.text);
    }
}

} // namespace
