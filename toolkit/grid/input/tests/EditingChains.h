#pragma once
// Seeded random editing chains over an input grid on the headless backend:
// random columns of every editor kind (masks of each style with and without
// saved literals, empty cells, check-box and radio cells), random chains of
// edits ended by Enter, Tab, Shift+Tab, the arrows, Escape, a click on
// another cell, a click on another control, the scroll bar and the wheel,
// typed values accepted or refused by validation, AlwaysEdit on and off.
// Every step is checked against a model of the cells; a failed chain is
// recorded and the next one starts on a fresh grid.

#include <cstdint>
#include <string>
#include <vector>

struct TChainResult {
    int Chains = 0;
    int Steps = 0;
    // One line per failed chain: seed, step, what was expected and seen.
    std::vector<std::string> Failures;
};

// Runs one chain of Steps steps for Seed on a fresh headless form and grid.
// The caller has made the headless backend current (the chain makes its own
// application, form and clock and frees them).
void RunEditingChain(uint32_t Seed, bool AlwaysEdit, int Steps, TChainResult& Result);
