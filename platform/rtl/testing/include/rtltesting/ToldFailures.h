#pragma once
// The failures no caller got (TellUntoldFailure), by text, while one of
// these lives.

#include "rtl/EveryStep.h"

#include <string>
#include <vector>

class TToldFailures {
public:
    TToldFailures() : FBefore(SetUntoldFailureTeller(&Collect)) { Texts().clear(); }
    ~TToldFailures() { SetUntoldFailureTeller(FBefore); }
    TToldFailures(const TToldFailures&) = delete;
    TToldFailures& operator=(const TToldFailures&) = delete;
    // The texts told so far, first to last; none are kept after.
    std::vector<std::string> Take() { return std::exchange(Texts(), {}); }

private:
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> Told;
        return Told;
    }
    static bool Collect(const std::exception_ptr& Failure) {
        Texts().push_back(FailureText(Failure));
        return true;
    }
    TUntoldFailureTeller FBefore;
};
