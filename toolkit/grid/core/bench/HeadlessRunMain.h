#pragma once
// What the programs that run seeded sequences over many seeds share: their
// numeric arguments and a form on a headless application with a manual
// clock, made before the runs and taken down after them.

#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Timers.h"

#include <cstdlib>
#include <functional>
#include <memory>

// The program's argument at Index as a number, Default when not given.
inline unsigned long NumberArgument(int argc, char** argv, int Index, unsigned long Default) {
    return argc > Index ? std::strtoul(argv[Index], nullptr, 10) : Default;
}

// Runs Body with the form and answers what it answered.
inline int RunOnHeadlessForm(const std::function<int(TForm*)>& Body) {
    SetWindowClock(std::make_shared<TManualClock>());
    UseHeadlessBackend();
    Free(Application);
    Application = Create<TApplication>(nullptr);
    auto* Form = Create<TForm>(nullptr);
    Form->SetBounds(100, 100, 600, 400);
    const int Result = Body(Form);
    Free(Form);
    Free(Application);
    Application = nullptr;
    SetWindowClock(nullptr);
    return Result;
}
