#pragma once
// Counts every dynamic allocation of the benchmark program, the shared libraries included: the
// program replaces the global operator new, which the dynamic linker binds for every module.

#include <cstdint>

/// Allocations (any form of operator new) since the program started.
std::uint64_t AllocationCount();
