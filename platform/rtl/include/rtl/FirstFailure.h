#pragma once
// Runs steps that must all run even when one of them fails (the steps of a
// teardown), and passes the first failure on once the last step has run:
//   TFirstFailure Steps;
//   Steps.Run([&] { SaveWidths(); });
//   Steps.Run([&] { Base::BeforeDestruction(); });
//   Steps.Rethrow();

#include <exception>
#include <utility>

class TFirstFailure {
public:
    template <class TStep>
    void Run(TStep&& Step) {
        try {
            Step();
        } catch (...) {
            if (!FFailure) FFailure = std::current_exception();
        }
    }
    bool Failed() const { return bool(FFailure); }
    // Raises the first failure again (once); nothing when every step ran well.
    void Rethrow() {
        if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
    }

private:
    std::exception_ptr FFailure;
};
