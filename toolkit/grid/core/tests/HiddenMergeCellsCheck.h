#pragma once
// The hidden-row store's lookup of a merge's hidden cells, checked against a
// walk over every hidden cell: the lookup must find each hidden cell of each
// merge, after any chain of edits.

#include <string>

class THiddenRowStore;

// Empty when the lookup agrees with the walk; else what it missed or made up.
std::string HiddenMergeCellsDisagreement(const THiddenRowStore& Store);
