#pragma once

#include <string>

namespace smoke {

// The C++ runtime the engine relies on, as the web build compiles it: C++20 coroutines awaiting each other
// (symmetric transfer, WebAssembly tail calls), an exception thrown inside one reaching the awaiting one, and
// the floating-point <charconv> of web/compat giving the desktop's text. The name of the first that fails, or
// empty.
std::string CxxFailure();

}  // namespace smoke
