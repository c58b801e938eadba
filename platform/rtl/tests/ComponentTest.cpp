/*
 * Exercises the ownership tree of components: naming, joining and leaving an owner, notifications,
 * state flags, and what happens when freeing fails. TProbe writes its events to a journal shared
 * by the components of a test, so the order across several objects can be compared. TFailingProbe
 * throws at a chosen point of its destruction and keeps a list of living objects, which shows
 * whether a tree was freed completely. Freeing a component frees what it owns, so tests free the
 * roots and must not touch owned pointers afterwards.
 */
#include "rtl/Component.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/ToldFailures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A component that logs what happens to it and may hold a reference to a
// component it does not own.
class TProbe : public TComponent {
public:
    // SetName runs after the base constructor has joined the owner, so listeners see an empty name
    // when the component is announced. Journal must outlive the component, which still writes to
    // it while being freed.
    TProbe(TComponent* AOwner, std::vector<std::string>* Journal, const String& AName)
        : TComponent(AOwner), FJournal(Journal) {
        SetName(AName);
    }
    // Logs before calling the base, whose teardown frees the owned components; an owner's line
    // therefore comes before theirs. "(owned)" appears if the component still has its owner at
    // this point, as when it is freed directly.
    void BeforeDestruction() override {
        FJournal->push_back("free " + Utf8(Name()) + (Owner() ? " (owned)" : ""));
        TComponent::BeforeDestruction();
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        FJournal->push_back(Utf8(Name()) + (Operation == opInsert ? " +" : " -") + Utf8(AComponent->Name()));
        // Clearing the link here keeps it from dangling once the component it points to is gone.
        if (Operation == opRemove && AComponent == Link) Link = nullptr;
    }
    // The old registration is withdrawn before the new one is made, so a component no longer
    // linked does not go on notifying this one. Null is allowed and just unlinks.
    void SetLink(TComponent* Value) {
        if (Link) Link->RemoveFreeNotification(this);
        Link = Value;
        if (Link) Link->FreeNotification(this);
    }
    TComponent* Link = nullptr;

private:
    std::vector<std::string>* FJournal;
};

// Turns the outcome into a string so that accepted and refused names fit in one table. An accepted
// name stays set on the component.
String NameError(TComponent& Component, const String& NewName) {
    try {
        Component.SetName(NewName);
    } catch (const EComponentError& E) {
        return E.Message();
    }
    return u"(no error)";
}

} // namespace

TEST(TComponent, OwnedComponentsAreFreedWithTheOwnerLastCreatedFirst) {
    std::vector<std::string> Journal;
    auto* Form = Create<TProbe>(nullptr, &Journal, u"Form");
    auto* Panel = Create<TProbe>(Form, &Journal, u"Panel");
    Create<TProbe>(Form, &Journal, u"Button");
    Create<TProbe>(Panel, &Journal, u"Label");
    // Label is owned by Panel, so it does not count here.
    ASSERT_EQ(Form->ComponentCount(), 2);
    EXPECT_EQ(Form->Components(0), Panel);
    // The lookup ignores case, but the component keeps the spelling it was given.
    EXPECT_EQ(Form->FindComponent(u"BUTTON")->Name(), u"Button");
    EXPECT_EQ(Form->FindComponent(u"Label"), nullptr); // owned by Panel, not Form

    Journal.clear();
    Free(Form);
    // Button was created after Panel and goes first; Label goes with Panel. No line says
    // "(owned)", because an owner lets go of a component before freeing it.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free Form", "free Button", "free Panel", "free Label"}));
}

TEST(TComponent, OwnersHearOfComponentsJoiningAndLeavingTheirTree) {
    std::vector<std::string> Journal;
    auto* Form = Create<TProbe>(nullptr, &Journal, u"Form");
    auto* Grid = Create<TProbe>(Form, &Journal, u"Grid");
    Journal.clear();
    auto* Images = Create<TProbe>(Form, &Journal, u"");
    Images->SetName(u"Images");
    // Nothing is logged after "+" because the name is still empty. Images has no line of its own,
    // since its TProbe part is not yet constructed when it joins.
    EXPECT_EQ(Journal, (std::vector<std::string>{"Grid +", "Form +"})); // named after joining

    Journal.clear();
    Free(Images);
    // The owner tells everything it owns, the leaving component included.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free Images (owned)", "Images -Images", "Grid -Images",
                                                 "Form -Images"}));
    // Grid stays at index 0, as the component removed came after it.
    EXPECT_EQ(Form->ComponentCount(), 1);
    EXPECT_EQ(Grid->ComponentIndex(), 0);
    Free(Form);
}

TEST(TComponent, FreedComponentIsRemovedFromEveryoneWhoAskedForNotification) {
    std::vector<std::string> Journal;
    auto* FormA = Create<TProbe>(nullptr, &Journal, u"FormA");
    auto* FormB = Create<TProbe>(nullptr, &Journal, u"FormB");
    auto* Grid = Create<TProbe>(FormA, &Journal, u"Grid");
    auto* Chart = Create<TProbe>(FormA, &Journal, u"Chart");
    auto* Images = Create<TProbe>(FormB, &Journal, u"Images");
    // Images belongs to another form, so Grid and Chart would not hear of its end through their
    // own owner; SetLink's registration is what reaches them.
    Grid->SetLink(Images);
    Chart->SetLink(Images);

    Free(FormB); // frees Images
    EXPECT_EQ(Grid->Link, nullptr);
    EXPECT_EQ(Chart->Link, nullptr);

    // A listener freed first unlinks itself: freeing the source later must
    // not reach it.
    auto* Other = Create<TProbe>(nullptr, &Journal, u"Other");
    Grid->SetLink(Other);
    Free(Grid);
    Journal.clear();
    Free(Other);
    // A registration left behind would call into the freed Grid. The base class withdraws it, as
    // TProbe does nothing about its link when it is destroyed.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free Other"}));
    Free(FormA);
}

TEST(TComponent, NamesMustBeIdentifiersAndUniqueWithinTheOwner) {
    std::vector<std::string> Journal;
    auto* Form = Create<TProbe>(nullptr, &Journal, u"Form");
    auto* Edit = Create<TProbe>(Form, &Journal, u"edtName");
    auto* Other = Create<TProbe>(Form, &Journal, u"");
    struct Case {
        TComponent* Target;
        String NewName;
        String Message;
    };
    const Case Cases[] = {
        {Other, u"1st", u"'1st' is not a valid component name"},
        {Other, u"btn Finish", u"'btn Finish' is not a valid component name"},
        {Other, u"btn-Finish", u"'btn-Finish' is not a valid component name"},
        {Other, u"EDTNAME", u"A component named EDTNAME already exists"},
        {Other, u"_btn2", u"(no error)"},
        {Other, u"", u"(no error)"},       // any number of components may be unnamed
        {Edit, u"EdtName", u"(no error)"}, // a change of case only
    };
    // The cases share two components and run in order: Other becomes _btn2 and is then unnamed
    // again before Edit is renamed.
    for (const Case& C : Cases)
        EXPECT_EQ(NameError(*C.Target, C.NewName), C.Message) << Utf8(C.NewName);
    EXPECT_EQ(Edit->Name(), u"EdtName");
    EXPECT_EQ(Edit->GetNamePath(), u"EdtName");

    // Joining an owner that already has the name is refused as well.
    auto* Stray = Create<TProbe>(nullptr, &Journal, u"EdtName");
    try {
        Form->InsertComponent(Stray);
        ADD_FAILURE() << "no exception";
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), u"A component named EdtName already exists");
    }
    // The refused component is left without an owner, so the test has to free it itself.
    EXPECT_EQ(Stray->Owner(), nullptr);
    Free(Stray);
    Free(Form);
}

TEST(TComponent, ChangingOwnerMovesTheComponent) {
    std::vector<std::string> Journal;
    auto* First = Create<TProbe>(nullptr, &Journal, u"First");
    auto* Second = Create<TProbe>(nullptr, &Journal, u"Second");
    auto* Moved = Create<TProbe>(First, &Journal, u"Moved");
    // Inserting into a second owner also takes the component out of the first, so it is not listed
    // twice or freed twice.
    Second->InsertComponent(Moved);
    EXPECT_EQ(First->ComponentCount(), 0);
    EXPECT_EQ(Moved->Owner(), Second);
    // After removal nobody owns the component, and the caller becomes responsible for freeing it.
    Second->RemoveComponent(Moved);
    EXPECT_EQ(Second->ComponentCount(), 0);
    Free(Second);
    Free(First);
    Journal.clear();
    Free(Moved); // not freed by either owner
    EXPECT_EQ(Journal, (std::vector<std::string>{"free Moved"}));
}

TEST(TComponent, StateFlagsReachOwnedComponents) {
    std::vector<std::string> Journal;
    auto* Form = Create<TProbe>(nullptr, &Journal, u"Form");
    auto* Grid = Create<TProbe>(Form, &Journal, u"Grid");
    Form->IncludeComponentState({csLoading, csReading, csWriting});
    // Loading and reading are passed on to owned components, writing is not.
    EXPECT_EQ(Grid->ComponentState(), (TComponentState{csLoading, csReading}));
    EXPECT_EQ(Form->ComponentState(), (TComponentState{csLoading, csReading, csWriting}));
    // Loaded clears csLoading and leaves csReading alone, which is then removed through the form.
    Grid->Loaded();
    EXPECT_EQ(Grid->ComponentState(), TComponentState{csReading});
    Form->ExcludeComponentState({csReading, csWriting});
    EXPECT_EQ(Grid->ComponentState(), TComponentState{});

    // Owned components are marked csDestroying before any of them is freed.
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        // Reads the state before the base teardown, so a set flag must have come from the owner.
        // Seen must point to a live bool by then.
        void BeforeDestruction() override {
            *Seen = ComponentState().Contains(csDestroying);
            TComponent::BeforeDestruction();
        }
        bool* Seen = nullptr;
    };
    bool Seen = false;
    Create<TWatcher>(Form)->Seen = &Seen;
    Free(Form);
    EXPECT_TRUE(Seen);
}

TEST(TComponent, ComponentDeletedWithoutFreeStillLeavesItsOwner) {
    auto* Form = Create<TComponent>(nullptr);
    auto* Button = Create<TComponent>(Form);
    // A plain delete, without Free, must also remove the entry from the owner, or Free(Form) would
    // free Button a second time.
    delete Button;
    EXPECT_EQ(Form->ComponentCount(), 0);
    Free(Form);
}

TEST(TComponent, ClassFactoryCreatesWithAnOwner) {
    RegisterClass<TComponent>();
    auto* Form = Create<TComponent>(nullptr);
    // The class is found by its registered name, and the argument becomes the owner of the new
    // instance, which is why Free(Form) is enough to release it.
    TObject* Made = FindClass(u"TComponent").CreateInstance(Form);
    EXPECT_EQ(Form->Components(0), Made);
    EXPECT_EQ(GetPropInfo(Made, u"Tag")->Kind(), tkInt64);
    EXPECT_FALSE(IsStoredProp(Made, FindPropInfo(Made, u"Name")));
    Free(Form);
    // Takes the class out of the registry again, so that other tests in the same process do not
    // find it there.
    UnRegisterClass(TComponent::StaticClassInfo());
}

namespace {

// A component that may fail as it is freed: before its own teardown (a
// saver that gives up at once) or after it (one that tears down first, then
// reports that it could not save), or as it hears of another one going.
enum class TFailure { None, BeforeTeardown, AfterTeardown, OnNotice };

class TFailingProbe : public TComponent {
public:
    TFailingProbe(TComponent* AOwner, std::vector<std::string>* Alive, std::string AName, TFailure AFailure)
        : TComponent(AOwner), FAlive(Alive), FName(std::move(AName)), FFailure(AFailure) {
        FAlive->push_back(FName);
    }
    // Removes by value, so two living probes must not share a name in one list.
    ~TFailingProbe() override { std::erase(*FAlive, FName); }
    void BeforeDestruction() override {
        // Throwing here skips the base call, so the component's teardown has not run and whatever
        // it owns is still there.
        if (FFailure == TFailure::BeforeTeardown) throw Exception(FromUtf8("cannot save " + FName));
        TComponent::BeforeDestruction();
        // Reached only if the base call did not throw. A failure of an owned component therefore
        // replaces this one.
        if (FFailure == TFailure::AfterTeardown) throw Exception(FromUtf8("cannot save " + FName));
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // A probe that is itself being destroyed keeps quiet, so the test can free the listener
        // afterwards without a new failure.
        if (FFailure == TFailure::OnNotice && Operation == opRemove &&
            !ComponentState().Contains(csDestroying))
            throw Exception(FromUtf8(FName + " cannot let go"));
    }

private:
    std::vector<std::string>* FAlive;
    std::string FName;
    TFailure FFailure;
};

} // namespace

// Whatever fails while a tree of components is freed, every component of the
// tree is freed, the first failure (in the order of freeing: last-created
// first, a component's own after those it owns) reaches the caller, each
// later one is told once, and the component that kept the tree hears it go
// and keeps nothing of it.
TEST(TComponent, FailuresWhileATreeIsFreedStillFreeTheWholeTree) {
    using F = TFailure;
    // Root owns A, B and C, and B owns B1 and B2. The failures come in the order C, B2, B1, B, A,
    // Root: with A and B2 failing, B2 is raised and A is told.
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, F>> Failing; // the rest do not fail
        std::string Raised;
        std::vector<std::string> Told;
    } Cases[] = {
        {"none", {}, "", {}},
        {"the last created, after its teardown", {{"C", F::AfterTeardown}}, "cannot save C", {}},
        {"the last created, before its teardown", {{"C", F::BeforeTeardown}}, "cannot save C", {}},
        {"the first created", {{"A", F::AfterTeardown}}, "cannot save A", {}},
        {"one inside another", {{"B1", F::BeforeTeardown}}, "cannot save B1", {}},
        {"two: the first freed is raised, the other told",
         {{"A", F::AfterTeardown}, {"B2", F::BeforeTeardown}},
         "cannot save B2",
         {"cannot save A"}},
        {"four, on every level",
         {{"A", F::AfterTeardown},
          {"B1", F::BeforeTeardown},
          {"B2", F::BeforeTeardown},
          {"C", F::AfterTeardown}},
         "cannot save C",
         {"cannot save B2", "cannot save B1", "cannot save A"}},
        // A component whose teardown failed does not go on to fail after it.
        {"an owner after its own", {{"B", F::AfterTeardown}, {"B1", F::AfterTeardown}}, "cannot save B1", {}},
        {"the root itself", {{"Root", F::AfterTeardown}, {"C", F::AfterTeardown}}, "cannot save C", {}},
        {"the root before anything", {{"Root", F::BeforeTeardown}}, "cannot save Root", {}},
        {"a listener outside the tree", {{"Listener", F::OnNotice}}, "Listener cannot let go", {}},
        {"a listener and one inside",
         {{"Listener", F::OnNotice}, {"B1", F::BeforeTeardown}},
         "Listener cannot let go",
         {"cannot save B1"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Made anew for each case and before the tree, so it collects what is told while that tree
        // is freed.
        TToldFailures Told;
        std::vector<std::string> Alive;
        const auto FailureOf = [&](const std::string& Name) {
            for (const auto& [Failing, How] : Case.Failing)
                if (Failing == Name) return How;
            return F::None;
        };
        const auto Make = [&](TComponent* Owner, const std::string& Name) {
            return Create<TFailingProbe>(Owner, &Alive, Name, FailureOf(Name));
        };
        auto* Holder = Make(nullptr, "Holder");
        auto* Listener = Make(nullptr, "Listener");
        auto* Root = Make(Holder, "Root");
        Make(Root, "A");
        auto* B = Make(Root, "B");
        Make(B, "B1");
        Make(B, "B2");
        // Registers the listener, which is not part of the tree, with the component that is freed
        // first.
        Make(Root, "C")->FreeNotification(Listener);
        std::string Raised;
        try {
            Free(Root);
        } catch (const Exception& E) {
            Raised = Utf8(E.Message());
        }
        EXPECT_EQ(Raised, Case.Raised);
        EXPECT_EQ(Told.Take(), Case.Told);
        // The destructors remove their names, so just the two components outside the tree remain,
        // in order of creation.
        EXPECT_EQ(Alive, (std::vector<std::string>{"Holder", "Listener"}));
        // Holder must not keep a pointer to Root even when freeing Root raised.
        EXPECT_EQ(Holder->ComponentCount(), 0);
        Free(Listener);
        Free(Holder);
    }
}

// A component deleted without Free (a destructor cannot raise) still tells
// what failed as it went, each failure once, also inside the teardown of
// another component, whose own failure reaches its caller.
TEST(TComponent, FailuresOfAComponentDeletedWithoutFreeAreTold) {
    using F = TFailure;
    std::vector<std::string> Alive;
    TToldFailures Told;
    auto* Form = Create<TFailingProbe>(nullptr, &Alive, "Form", F::None);
    Create<TFailingProbe>(Form, &Alive, "Grid", F::AfterTeardown);
    Create<TFailingProbe>(Form, &Alive, "Second grid", F::BeforeTeardown);
    delete Form;
    // With no caller to raise to, the first failure is told like the later one, again last created
    // first. Take also empties the list, so the check below sees new failures only.
    EXPECT_EQ(Told.Take(), (std::vector<std::string>{"cannot save Second grid", "cannot save Grid"}));
    EXPECT_EQ(Alive, std::vector<std::string>{});

    // Deletes an unrelated tree in the middle of its own destruction, before its own components
    // are freed.
    struct TDeletes : TComponent {
        using TComponent::TComponent;
        TComponent* Deleted = nullptr;
        void BeforeDestruction() override {
            delete Deleted;
            TComponent::BeforeDestruction();
        }
    };
    auto* Holder = Create<TDeletes>(nullptr);
    Holder->Deleted = Create<TFailingProbe>(nullptr, &Alive, "Form", F::None);
    Create<TFailingProbe>(Holder->Deleted, &Alive, "Grid", F::AfterTeardown);
    Create<TFailingProbe>(Holder, &Alive, "Own grid", F::AfterTeardown);
    std::string Raised;
    try {
        Free(Holder);
    } catch (const Exception& E) {
        Raised = Utf8(E.Message());
    }
    // The failure inside the deleted tree happens earlier but does not count as the first one of
    // Free(Holder). It is told, and the failure of Holder's own component is raised.
    EXPECT_EQ(Raised, "cannot save Own grid");
    EXPECT_EQ(Told.Take(), (std::vector<std::string>{"cannot save Grid"}));
    EXPECT_EQ(Alive, std::vector<std::string>{});
}
