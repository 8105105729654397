#pragma once
#include <vector>

namespace gss {

// One step of the schema, in each backend's SQL. Steps only add; a step never changes what an older one made in a
// way that older servers could not read.
struct Migration {
  int version;
  const char* name;
  const char* sqlite;
  const char* postgres;
};

// Every step, oldest first; the schema's version is the last one applied.
const std::vector<Migration>& Migrations();

}  // namespace gss
