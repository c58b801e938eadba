#pragma once
// Running a load in a child process with its time and memory measured is
// shared by the tests of every layer.

#include "rtltesting/ChildRun.h"
