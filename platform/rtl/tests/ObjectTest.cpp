/*
 * Checks the lifetime steps of TObject, its run-time class information and the registry that finds
 * classes by name. The lifetime hooks append to a shared Journal, which the tests clear first and
 * then compare as a whole, so a missing, extra or misplaced step fails. The registry outlives a
 * single test, so tests that register TPersistent take it out again at the end.
 */
#include "rtl/Exception.h"
#include "rtl/Persistent.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Journal;

// These hooks should leave no trace in the tests: TDerived overrides both without calling them, so
// a "base" line in the Journal would mean the wrong override ran.
class TBase : public TObject {
public:
    void AfterConstruction() override { Journal.push_back("base after"); }
    void BeforeDestruction() override { Journal.push_back("base before"); }
};

class TDerived : public TBase {
public:
    explicit TDerived(int Value) : FValue(Value) {}
    ~TDerived() override { Journal.push_back("destructor"); }
    void AfterConstruction() override { Journal.push_back("derived after " + std::to_string(FValue)); }
    void BeforeDestruction() override { Journal.push_back("derived before"); }

private:
    int FValue;
};

// The destructor writes to the Journal because Create throws and returns no pointer, leaving that
// line as the only evidence that the object was deleted.
class TFailing : public TObject {
public:
    ~TFailing() override { Journal.push_back("failing destroyed"); }
    void AfterConstruction() override { throw std::runtime_error("refused"); }
};

namespace inner {
class TNested : public TObject {};
} // namespace inner

} // namespace

TEST(TObject, CreateRunsTheMostDerivedAfterConstructionOnce) {
    Journal.clear();
    TDerived* Obj = Create<TDerived>(7);
    // The 7 shows that the constructor had finished, with FValue set, before the hook ran.
    EXPECT_EQ(Journal, (std::vector<std::string>{"derived after 7"}));
    Journal.clear();
    Free(Obj);
    EXPECT_EQ(Journal, (std::vector<std::string>{"derived before", "destructor"}));
}

TEST(TObject, CreateDeletesTheObjectWhenAfterConstructionFails) {
    Journal.clear();
    // The exception from AfterConstruction reaches the caller with its own type after the cleanup.
    EXPECT_THROW(Create<TFailing>(), std::runtime_error);
    EXPECT_EQ(Journal, (std::vector<std::string>{"failing destroyed"}));
}

// An object may refuse to be freed (a singleton freed other than through its
// class); it then stays whole. A teardown that has begun and fails still ends
// with the object deleted.
TEST(TObject, ARefusedFreeKeepsTheObjectAndAFailedTeardownStillDeletesIt) {
    // Its two flags fail Free at different stages: Refuse throws from CheckFreeAllowed before
    // anything is torn down, FailTeardown throws from BeforeDestruction once teardown has begun.
    struct TGuarded : TObject {
        bool Refuse = false;
        bool FailTeardown = false;
        ~TGuarded() override { Journal.push_back("destructor"); }
        void CheckFreeAllowed() const override {
            if (Refuse) throw std::runtime_error("refused");
        }
        void BeforeDestruction() override {
            Journal.push_back("teardown");
            if (FailTeardown) throw std::runtime_error("cannot save");
        }
    };
    Journal.clear();
    TGuarded* Obj = Create<TGuarded>();
    Obj->Refuse = true;
    EXPECT_THROW(Free(Obj), std::runtime_error);
    // An empty Journal means neither BeforeDestruction nor the destructor ran, so Obj is still
    // valid and can be used for the next attempt.
    EXPECT_TRUE(Journal.empty());
    Obj->Refuse = false;
    Obj->FailTeardown = true;
    EXPECT_THROW(Free(Obj), std::runtime_error);
    // The caller still gets the exception, but the object is gone by then, so Obj must not be used
    // after this point.
    EXPECT_EQ(Journal, (std::vector<std::string>{"teardown", "destructor"}));
}

TEST(TObject, FreeAndNilClearsTheReferenceBeforeDestruction) {
    struct TWatched : TObject {
        TWatched** Watcher = nullptr;
        bool* SawNilFlag = nullptr;
        // Looks at the caller's own variable while the object is being destroyed, which tells
        // clearing first from clearing afterwards.
        void BeforeDestruction() override { *SawNilFlag = (*Watcher == nullptr); }
    };
    bool SawNil = false;
    TWatched* Obj = Create<TWatched>();
    // Points at the local variable itself, not at the object, because that variable is what
    // FreeAndNil sets to null.
    Obj->Watcher = &Obj;
    Obj->SawNilFlag = &SawNil;
    FreeAndNil(Obj);
    EXPECT_EQ(Obj, nullptr);
    EXPECT_TRUE(SawNil);
    FreeAndNil(Obj); // null-safe
    Free(nullptr);
}

TEST(TObject, ClassNameIsTheMostDerivedClassWithoutNamespaces) {
    // Held through a base pointer on purpose: the name must come from the object, not from the
    // pointer's type.
    TObject* Obj = Create<TDerived>(1);
    EXPECT_EQ(Obj->ClassName(), u"TDerived");
    Free(Obj);
    inner::TNested Nested;
    EXPECT_EQ(Nested.ClassName(), u"TNested");
    TObject Plain;
    EXPECT_EQ(Plain.ClassName(), u"TObject");
}

TEST(TObject, InheritsFromFollowsTheDeclaredClassChain) {
    TPersistent Persistent;
    // The chain includes the class itself, so TPersistent inherits from both TObject and
    // TPersistent, but a plain TObject does not inherit from TPersistent.
    EXPECT_TRUE(Persistent.InheritsFrom(TObject::StaticClassInfo()));
    EXPECT_TRUE(Persistent.InheritsFrom(TPersistent::StaticClassInfo()));
    TObject Plain;
    EXPECT_FALSE(Plain.InheritsFrom(TPersistent::StaticClassInfo()));
    EXPECT_EQ(TPersistent::StaticClassInfo().Name, u"TPersistent");
    // Class information is compared by address, so each class must hand out the same object every
    // time.
    EXPECT_EQ(TPersistent::StaticClassInfo().Parent, &TObject::StaticClassInfo());
}

TEST(ClassRegistry, FindsRegisteredClassesByNameWithoutRegardToCase) {
    RegisterClass<TPersistent>();
    EXPECT_EQ(&FindClass(u"TPersistent"), &TPersistent::StaticClassInfo());
    // GetClass returns a pointer, null for an unknown name, while FindClass returns a reference
    // and raises EClassNotFound instead.
    EXPECT_EQ(GetClass(u"tpersistent"), &TPersistent::StaticClassInfo());
    RegisterClass<TPersistent>(); // again: no effect

    // Creates an object knowing only its name; the caller owns the result and frees it.
    TObject* Obj = FindClass(u"TPersistent").CreateInstance();
    EXPECT_EQ(Obj->ClassName(), u"TPersistent");
    Free(Obj);
    UnRegisterClass(TPersistent::StaticClassInfo());
    EXPECT_EQ(GetClass(u"TPersistent"), nullptr);
}

TEST(ClassRegistry, UnknownNamesAndNameClashesRaise) {
    EXPECT_EQ(GetClass(u"TNoSuchClass"), nullptr);
    try {
        FindClass(u"TNoSuchClass");
        FAIL() << "no exception";
    } catch (const EClassNotFound& E) {
        EXPECT_EQ(E.Message(), u"Class TNoSuchClass not found");
    }

    // A different class information object whose name differs from TPersistent only in case.
    // Registering the same class twice is harmless, but this one must be refused. Being static, it
    // keeps a valid address after the test ends.
    static const TClassInfo Impostor = [] {
        TClassInfo Info;
        Info.Name = u"TPERSISTENT";
        Info.Parent = &TObject::StaticClassInfo();
        return Info;
    }();
    RegisterClass<TPersistent>();
    try {
        RegisterClass(Impostor);
        FAIL() << "no exception";
    } catch (const EFilerError& E) {
        // The message uses the spelling of the newcomer, not that of the class already registered.
        EXPECT_EQ(E.Message(), u"A class named TPERSISTENT already exists");
    }
    // Only Name and Parent were filled in, so there is no way to build an instance and the call
    // raises.
    EXPECT_THROW(Impostor.CreateInstance(), EInvalidOperation);
    UnRegisterClass(TPersistent::StaticClassInfo());
}
