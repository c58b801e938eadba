#include "rtl/EveryStep.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/ToldFailures.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& Text) {
    throw Exception(FromUtf8(Text));
}

// The text of the failure Rethrow raises; empty when it raises none.
std::string Raised(TEveryStep& Steps) {
    try {
        Steps.Rethrow();
    } catch (const Exception& E) {
        return Utf8(E.Message());
    }
    return {};
}

} // namespace

// Every step runs whatever fails before it; the caller gets the first
// failure, and each later one is told, in the order they came.
TEST(TEveryStep, RunsEveryStepRaisesTheFirstFailureAndTellsEachLaterOne) {
    const struct {
        const char* Name;
        std::vector<const char*> Steps; // nullptr: a step that runs well
        std::string Raised;
        Texts Told;
    } Cases[] = {
        {"none fails", {nullptr, nullptr}, "", {}},
        {"one", {nullptr, "a", nullptr}, "a", {}},
        {"two", {"a", "b"}, "a", {"b"}},
        {"four, between good ones", {"a", nullptr, "b", "c", nullptr, "d"}, "a", {"b", "c", "d"}},
        {"alike", {"a", "a"}, "a", {"a"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TToldFailures Told;
        int Ran = 0;
        {
            TEveryStep Steps;
            for (const char* Failure : Case.Steps)
                Steps.Run([&] {
                    ++Ran;
                    if (Failure) Fail(Failure);
                });
            EXPECT_EQ(Steps.Failed(), !Case.Raised.empty());
            EXPECT_EQ(Raised(Steps), Case.Raised);
            EXPECT_EQ(Raised(Steps), ""); // raised once
        }
        EXPECT_EQ(Ran, int(Case.Steps.size()));
        EXPECT_EQ(Told.Take(), Case.Told);
    }
}

// A teardown inside a teardown (a form freeing its grids): the later
// failures of the inner one go on to the outer one, after the inner one's
// first, and are told once the outer one has raised its first.
TEST(TEveryStep, LaterFailuresOfAnInnerTeardownGoOnToTheOuterOne) {
    TToldFailures Told;
    TEveryStep Outer;
    Outer.Run([] { Fail("outer a"); });
    Outer.Run([] {
        TEveryStep Inner;
        Inner.Run([] { Fail("inner a"); });
        Inner.Run([] { Fail("inner b"); });
        Inner.Rethrow();
    });
    EXPECT_EQ(Told.Take(), Texts{}); // nothing told inside the outer teardown
    Outer.Run([] { Fail("outer b"); });
    EXPECT_EQ(Raised(Outer), "outer a");
    EXPECT_EQ(Told.Take(), (Texts{"inner a", "inner b", "outer b"}));
}

// Inner failures the outer teardown's caller would not see otherwise: an
// inner teardown whose first failure someone between the two handled, and
// one that ends without passing its failures on (a destructor's).
TEST(TEveryStep, FailuresOfAnInnerTeardownThatRaisesNothingGoOnToo) {
    TToldFailures Told;
    std::string Handled;
    {
        TEveryStep Outer;
        Outer.Run([&] {
            try {
                TEveryStep Inner;
                Inner.Run([] { Fail("handled"); });
                Inner.Run([] { Fail("passed on"); });
                Inner.Rethrow();
            } catch (const Exception& E) {
                Handled = Utf8(E.Message());
            }
        });
        Outer.Run([] {
            TEveryStep Destructors;
            Destructors.Run([] { Fail("of a destructor"); });
        });
        EXPECT_EQ(Raised(Outer), "passed on");
    }
    EXPECT_EQ(Handled, "handled");
    EXPECT_EQ(Told.Take(), (Texts{"of a destructor"}));
}

// A teardown left by a failure outside its steps, or ended without Rethrow,
// tells each failure it kept; one that takes its failures tells none.
TEST(TEveryStep, ATeardownEndedWithoutRethrowTellsEveryFailureUnlessTaken) {
    TToldFailures Told;
    try {
        TEveryStep Steps;
        Steps.Run([] { Fail("a"); });
        Steps.Run([] { Fail("b"); });
        Fail("outside the steps");
    } catch (const Exception& E) {
        EXPECT_EQ(Utf8(E.Message()), "outside the steps");
    }
    EXPECT_EQ(Told.Take(), (Texts{"a", "b"}));

    Texts Taken;
    {
        TEveryStep Outer;
        Outer.Run([] {
            TEveryStep Inner;
            Inner.Run([] { Fail("inner a"); });
            Inner.Run([] { Fail("inner b"); });
            Inner.Rethrow();
        });
        Outer.Run([] { Fail("outer"); });
        for (const std::exception_ptr& Failure : Outer.TakeFailures())
            Taken.push_back(FailureText(Failure));
        EXPECT_FALSE(Outer.Failed());
    }
    EXPECT_EQ(Taken, (Texts{"inner a", "inner b", "outer"}));
    EXPECT_EQ(Told.Take(), Texts{});
}

// Without a teller of the program's, or with one that cannot tell, each
// failure no caller gets goes to standard error with the program's name.
TEST(TEveryStep, AnUntoldFailureGoesToStandardErrorWhenTheProgramCannotTellIt) {
    const auto Refuses = [](const std::exception_ptr&) { return false; };
    const auto Fails = [](const std::exception_ptr&) -> bool { throw std::runtime_error("no box"); };
    for (const TUntoldFailureTeller Teller : {TUntoldFailureTeller(nullptr), +Refuses, +Fails}) {
        const TUntoldFailureTeller Before = SetUntoldFailureTeller(Teller);
        ::testing::internal::CaptureStderr();
        {
            TEveryStep Steps;
            Steps.Run([] { Fail("Cannot create file \"a.ini\". Not a directory"); });
            Steps.Run([] { throw std::runtime_error("disk full"); });
            Steps.Run([] { throw 7; });
        }
        const std::string Printed = ::testing::internal::GetCapturedStderr();
        SetUntoldFailureTeller(Before);
        const std::string Name = program_invocation_short_name;
        EXPECT_EQ(Printed, Name + ": Cannot create file \"a.ini\". Not a directory\n" + Name +
                               ": disk full\n" + Name + ": an unknown failure\n");
    }
}

TEST(TEveryStep, AFailureIsDescribedByItsMessage) {
    const std::exception_ptr Program = std::make_exception_ptr(Exception(u"Größe \u00e9"));
    EXPECT_EQ(FailureText(Program), "Größe é");
    EXPECT_EQ(FailureText(std::make_exception_ptr(std::runtime_error("what"))), "what");
    EXPECT_EQ(FailureText(std::make_exception_ptr(42)), "an unknown failure");
}
