#pragma once
// A test program linking the failing allocator (platform_rtl_failing_allocator)
// has global allocation functions that count and fail on request, so that a
// test can make an edit's first, second, third ... allocation fail. It
// replaces them for the whole program: such tests are a program of their own.

// Allocations left before one fails with std::bad_alloc; 0: none fails.
extern long AllocationsBeforeFailure;
