#include "Database.h"

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace gss {

std::unique_ptr<Database> Database::Open(const DbTarget& target, int64_t firstUid) {
  std::unique_ptr<Database> db;
  if (target.kind == DbTarget::Kind::Postgres) {
    db = std::make_unique<PostgresDatabase>(target);
  } else {
    db = std::make_unique<SqliteDatabase>(target.location);
  }
  db->Migrate(firstUid);
  return db;
}

}  // namespace gss
