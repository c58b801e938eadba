#pragma once
// Runs steps that must all run even when one of them fails (the steps of a
// teardown) and keeps every failure, in the order they came:
//   TEveryStep Steps;
//   Steps.Run([&] { SaveWidths(); });
//   Steps.Run([&] { Base::BeforeDestruction(); });
//   Steps.Rethrow();
// The caller gets the first failure. The later ones are not lost: they go
// on to the TEveryStep that encloses this one on the thread (a teardown
// inside a teardown), to be passed on with its own; where none does, the
// teardown ends here and each is told (TellUntoldFailure). A TEveryStep that
// ends without passing its failures on (a destructor's, which must not
// raise, or one left by an exception raised outside its steps) passes them
// all on in the same way.

#include <exception>
#include <string>
#include <vector>

class TEveryStep {
public:
    TEveryStep();
    ~TEveryStep();
    TEveryStep(const TEveryStep&) = delete;
    TEveryStep& operator=(const TEveryStep&) = delete;

    template <class TStep>
    void Run(TStep&& Step) {
        try {
            Step();
        } catch (...) {
            Keep(std::current_exception());
        }
        KeepPassedOn();
    }
    bool Failed() const { return !FFailures.empty() || !FPassedOn.empty(); }
    // Raises the first failure again (once); nothing when every step ran
    // well. The later ones go on as the header says.
    void Rethrow();
    // Takes every failure, first to last, for a teardown's end that tells
    // each itself (nothing goes on from here).
    std::vector<std::exception_ptr> TakeFailures();

private:
    void Keep(const std::exception_ptr& Failure);
    // Keeps, after the failures of the steps run so far, those an inner
    // TEveryStep passed on.
    void KeepPassedOn();
    // Passes Failures on to the enclosing TEveryStep, or tells each.
    void PassOn(std::vector<std::exception_ptr> Failures);

    TEveryStep* FEnclosing;
    std::vector<std::exception_ptr> FFailures;
    std::vector<std::exception_ptr> FPassedOn;
};

// Tells a failure that no caller gets (a teardown's second failure, one of
// a destructor). The program sets how (its error box); until it does, or
// when what it set cannot tell it (answers false, or fails too), the
// failure goes to standard error as "<program>: <message>".
using TUntoldFailureTeller = bool (*)(const std::exception_ptr& Failure);
// Sets the teller and answers the one set before (nullptr: standard error).
TUntoldFailureTeller SetUntoldFailureTeller(TUntoldFailureTeller Teller);
void TellUntoldFailure(const std::exception_ptr& Failure) noexcept;
// A failure's message: the program's exceptions' text, a standard
// exception's what(), else "an unknown failure".
std::string FailureText(const std::exception_ptr& Failure);
