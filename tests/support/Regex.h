#pragma once
// <regex> for tests. GCC 12 warns, falsely, that a std::function moved between the states of
// its automaton may be used uninitialized (it shows in sanitized builds); the warning is
// silenced for this header alone so that warnings stay errors everywhere else.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#else
#include <regex>
#endif
