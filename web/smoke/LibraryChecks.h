#pragma once

#include <string>

namespace smoke {

// Runs the known-answer checks of the web-built libraries (crypto, SQLite, zlib and zip, Bullet); the name of the
// first that fails, or empty.
std::string LibraryFailure();

}  // namespace smoke
