#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "platform/DataDir.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferencesStore.h"

namespace fs = std::filesystem;
using platform::PlayerPrefs;
using platform::PreferencesStore;

namespace {

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps the bytes as they are, so two reads can be compared. A file that cannot be
  // opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // The stream's destructor flushes and closes, so the bytes are in the file once this returns.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// (Appending in steps: GCC 12 reports a false -Wrestrict on "literal" + std::to_string(i) at -O2.)
std::string Key(const char* prefix, int i) {
  std::string key = prefix;
  key += std::to_string(i);
  return key;
}

// A JSON-like record of about 60 KB, as the game stores whole save records.
std::string BigText() {
  // An item takes 18 bytes plus the digits of its number: 3000 items with 10,890 digits, and the
  // 14 bytes around them, make 64,904 bytes.
  std::string s = "{\"items\":[";
  for (int i = 0; i < 3000; ++i) {
    s += "{\"id\":";
    s += std::to_string(i);
    s += ",\"n\":\"\xe6\xb4\x9e\"},";
  }
  // Each item ends in a comma, so an empty object closes the list and keeps the JSON valid.
  s += "{}]}";
  return s;
}

// Runs body in a child process and returns how it ended (the status of waitpid).
int RunInChild(const std::function<int()>& body) {
  pid_t pid = fork();
  // _exit skips the atexit handlers, static destructors and stdio buffers copied from the parent,
  // so the child cannot run the test program's shutdown or print its pending output twice. Locals
  // of body are already destroyed, since body has returned.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Gives each test an empty folder and a record of what was logged. Stores are locals of the test
// bodies, so their destructors save before TearDown removes the folder.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the X characters in place, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/maw-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ / PreferencesStore::kFileName;
    // The sink captures this, so TearDown has to remove it; later log calls would otherwise write
    // into a destroyed fixture.
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view msg) {
      if (level == engine::LogLevel::Warning) warnings_.emplace_back(msg);
      if (level == engine::LogLevel::Error) errors_.emplace_back(msg);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveSink(sink_);
    std::error_code ec;
    // With an error_code, a failed clean-up does not throw and so does not fail the test.
    fs::remove_all(dir_, ec);
  }

  // Files moved aside.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string name = e.path().filename().string();
      // Any suffix after the prefix is accepted.
      if (name.starts_with("prefs.sqlite.corrupt-")) found.push_back(e.path());
    }
    return found;
  }

  fs::path dir_;
  fs::path file_;
  int sink_ = 0;
  // Collects over the whole test, across all its stores, until a test clears it.
  std::vector<std::string> warnings_;
  std::vector<std::string> errors_;
};

// --- values, types and defaults ---

using Value = std::variant<int, float, std::string>;

struct TypeCase {
  const char* name;
  // A std::string rather than a C string, so that a key can hold a zero byte.
  std::string key;
  Value value;
};

void Set(PreferencesStore& s, const std::string& key, const Value& v) {
  if (auto* i = std::get_if<int>(&v)) s.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
  if (auto* t = std::get_if<std::string>(&v)) s.SetString(key, *t);
}

// The value reads back as its own type, and as either other type gives the caller's default.
void ExpectHolds(const PreferencesStore& s, const TypeCase& c, const char* when) {
  SCOPED_TRACE(std::string(c.name) + " " + when);
  // Without this check a lost key would pass the wrong-type checks below, as the getters would
  // give their defaults anyway. The fatal assert leaves this helper, not the calling test.
  ASSERT_TRUE(s.HasKey(c.key));
  if (auto* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(s.GetInt(c.key, -7), *i);
  } else {
    // No row holds -7, so getting it proves the fallback: 2.0f must not read as 2, nor the text
    // 123 as a number.
    EXPECT_EQ(s.GetInt(c.key, -7), -7);
  }
  if (auto* f = std::get_if<float>(&c.value)) {
    float got = s.GetFloat(c.key, -7.5f);
    // NaN is unequal to itself, so EXPECT_EQ would fail on a correct value.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, *f);
      // -0.0f equals 0.0f, so only the sign bit shows whether the sign was kept.
      EXPECT_EQ(std::signbit(got), std::signbit(*f));
    }
  } else {
    EXPECT_EQ(s.GetFloat(c.key, -7.5f), -7.5f);
  }
  if (auto* t = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(s.GetString(c.key, "dflt"), *t);
  } else {
    EXPECT_EQ(s.GetString(c.key, "dflt"), "dflt");
  }
}

const std::vector<TypeCase>& TypeCases() {
  // All rows go into one store, so their keys must differ. The texts with a zero byte pass their
  // length, because the constructor without it would stop at that byte and leave just the first
  // letter.
  static const std::vector<TypeCase> cases = {
      {"int", "coins", 42},
      {"int min", "min", INT_MIN},
      {"int max", "max", INT_MAX},
      {"float", "volume", 0.35f},
      {"float integral", "two", 2.0f},
      {"float negative zero", "nzero", -0.0f},
      {"float infinity", "inf", std::numeric_limits<float>::infinity()},
      {"float nan", "nan", std::numeric_limits<float>::quiet_NaN()},
      {"text utf-8", "\xe5\x90\x8d\xe5\xad\x97 key", std::string("h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c")},
      {"empty text is a value", "emptyText", std::string()},
      {"numeric text stays text", "numText", std::string("123")},
      {"sql in key and value", "k'); DROP TABLE prefs;--", std::string("v'); DELETE FROM prefs;--")},
      {"embedded nul", std::string("a\0b", 3), std::string("x\0y", 3)},
      {"empty key", "", 5},
      {"big text", "save", BigText()},
  };
  return cases;
}

TEST_F(PrefsTest, ValuesKeepTheirTypeInMemoryAndAcrossReopen) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    for (const auto& c : TypeCases()) Set(s, c.key, c.value);
    // Reading before Save shows that the setters take effect at once in memory.
    for (const auto& c : TypeCases()) ExpectHolds(s, c, "before save");
    ASSERT_TRUE(s.Save());
  }
  PreferencesStore again;
  ASSERT_TRUE(again.Open(dir_.string()));
  for (const auto& c : TypeCases()) ExpectHolds(again, c, "after reopen");
  // An unusual but valid value must not make the reopened file count as damaged, which would log a
  // warning.
  EXPECT_TRUE(warnings_.empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, MissingKeysGiveDefaults) {
  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_FALSE(s.HasKey("none"));
  EXPECT_EQ(s.GetInt("none"), 0);
  EXPECT_EQ(s.GetFloat("none"), 0.0f);
  EXPECT_EQ(s.GetString("none"), "");
  EXPECT_EQ(s.GetInt("none", 9), 9);
  EXPECT_EQ(s.GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("none", "d"), "d");
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValueAndItsType) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    s.SetInt("k", 3);
    // Puts k into the file as an int, so that the second Save has to replace a stored value of
    // another type.
    ASSERT_TRUE(s.Save());
    s.SetString("k", "three");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    ASSERT_TRUE(s.Save());
  }
  PreferencesStore again;
  ASSERT_TRUE(again.Open(dir_.string()));
  EXPECT_EQ(again.GetString("k"), "three");
  EXPECT_EQ(again.GetInt("k", -1), -1);
}

// --- deletion ---

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetInt("c", 3);
    // The keys must be in the file first; otherwise deleting a would only cancel a pending write.
    ASSERT_TRUE(s.Save());
    s.DeleteKey("a");
    s.SetInt("fresh", 4);
    s.DeleteKey("fresh");  // set and deleted between two saves
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("fresh"));
    ASSERT_TRUE(s.Save());
  }
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("fresh"));
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_EQ(s.GetInt("c"), 3);
    // The wipe and the later SetInt reach the file in one save. If the wipe were applied last, the
    // 30 would be lost.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    s.SetInt("c", 30);  // set again after DeleteAll, before the save
    ASSERT_TRUE(s.Save());
  }
  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetInt("c"), 30);
}

// --- durability ---

TEST_F(PrefsTest, CloseAndDestructorSave) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    // No Save follows, so the destructor has to write this value.
    s.SetInt("byDestructor", 1);
  }
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    EXPECT_EQ(s.GetInt("byDestructor"), 1);
    s.SetInt("byClose", 2);
    s.Close();
    EXPECT_FALSE(s.isOpen());
    // Closing empties the memory too; the value is found again only by reopening the file.
    EXPECT_FALSE(s.HasKey("byClose"));
  }
  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_EQ(s.GetInt("byClose"), 2);
}

// SIGKILL cannot be caught, so no destructor or Close runs in the child, and the parent finds only
// what Save itself wrote. This covers the death of the process, not a power failure.
TEST_F(PrefsTest, ValuesSurviveAKillRightAfterSave) {
  const std::string big = BigText();
  int status = RunInChild([&] {
    PreferencesStore s;
    if (!s.Open(dir_.string())) return 2;
    s.SetInt("level", 17);
    s.SetFloat("volume", 0.25f);
    s.SetString("save", big);
    if (!s.Save()) return 3;
    raise(SIGKILL);
    return 4;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_EQ(s.GetInt("level"), 17);
  EXPECT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetString("save"), big);
  // Concerns the parent's reopening only, as the child logged into its own copy of warnings_.
  EXPECT_TRUE(warnings_.empty());
}

// --- damaged files ---

struct DamageCase {
  const char* name;
  // Gets a path in an empty folder and must itself create a file there that Open has to refuse.
  std::function<void(const fs::path& file)> damage;
};

// Saves through the destructor, so the file is closed when this returns. It holds keys k0 to k39
// with about 2.6 MB of text, far more than one page.
void MakeValidStore(const fs::path& dir) {
  PreferencesStore s;
  s.Open(dir.string());
  for (int i = 0; i < 40; ++i) s.SetString(Key("k", i), BigText());
}

// Runs raw SQL without going through the store. sqlite3_open creates a missing file, and
// sqlite3_exec runs all the statements in the string.
void MakeForeignDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"garbage bytes", [](const fs::path& f) { WriteFile(f, std::string(3000, '\x5a') + "not a database"); }},
      {"short garbage", [](const fs::path& f) { WriteFile(f, "junk"); }},
      {"truncated store",
       [](const fs::path& f) {
         MakeValidStore(f.parent_path());
         // The first half keeps the header, so the file still begins like a database.
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"damaged page",
       [](const fs::path& f) {
         MakeValidStore(f.parent_path());
         std::string bytes = ReadFile(f);
         // Changes bytes 4096 to 4295 and keeps the header and the length, so a look at the start
         // or the size would miss it.
         for (size_t i = 4096; i < 4096 + 200 && i < bytes.size(); ++i) bytes[i] = '\xff';
         WriteFile(f, bytes);
       }},
      {"other schema", [](const fs::path& f) { MakeForeignDatabase(f, "CREATE TABLE t(a, b);"); }},
      {"damaged first page of a store without tables",
       [](const fs::path& f) {
         MakeForeignDatabase(f, "PRAGMA application_id = 1296127824; PRAGMA user_version = 1;");
         // The first page's content area said to start 155 bytes before its end, 15 of them fragments: tables
         // can still be made in it, but it never passes a check.
         std::string bytes = ReadFile(f);
         // The page header follows the 100-byte file header, with the content start at its offset
         // 5 and the fragment count at 7. 0x0f65 is 3941, and 4096 - 3941 = 155.
         bytes[105] = '\x0f';
         bytes[106] = '\x65';
         bytes[107] = '\x0f';
         WriteFile(f, bytes);
       }},
      {"prefs table of another layout",
       [](const fs::path& f) {
         MakeForeignDatabase(f,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                             "PRAGMA application_id = 1296127824; PRAGMA user_version = 1;");
       }},
      {"value that does not match its kind",
       [](const fs::path& f) {
         MakeValidStore(f.parent_path());
         // The database is sound and just one row is wrong, yet the whole file must be refused:
         // the test expects k0 to be gone too.
         MakeForeignDatabase(f, "INSERT INTO prefs(key, kind, value) VALUES('x', 0, 'not an int');");
       }},
  };
  return cases;
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndReplacedByAnEmptyStore) {
  for (const auto& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Cleared before the damage is done, so a warning logged while building the file would also
    // break the count of one.
    warnings_.clear();
    c.damage(file_);
    // Must be read before Open, which moves the file and puts a new one in its place.
    const std::string original = ReadFile(file_);

    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    EXPECT_FALSE(s.HasKey("k0"));
    EXPECT_FALSE(s.HasKey("x"));

    std::vector<fs::path> aside = AsideFiles();
    // Fatal, as aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original) << "the damaged file must be kept as it was";
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file_.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find(aside[0].string()), std::string::npos) << warnings_[0];

    s.SetInt("after", 5);
    ASSERT_TRUE(s.Save());
    s.Close();
    PreferencesStore again;
    ASSERT_TRUE(again.Open(dir_.string()));
    EXPECT_EQ(again.GetInt("after"), 5);
    EXPECT_EQ(warnings_.size(), 1u) << "the fresh store must open cleanly";
  }
}

// SQLite opens a file whose header asks for a write version it does not know (byte 18) as read-only, and then
// refuses every save: such a store goes aside like a damaged one, and its values live on in the new one.
TEST_F(PrefsTest, FileThatCanOnlyBeReadIsMovedAsideWithItsValuesCarriedOver) {
  {
    PreferencesStore s;
    ASSERT_TRUE(s.Open(dir_.string()));
    s.SetString("_SaveKey", "{\"Coin\":370}");
    s.SetInt("st_key_uid", 1234);
    ASSERT_TRUE(s.Save());
  }
  std::string bytes = ReadFile(file_);
  ASSERT_GT(bytes.size(), 18u);
  bytes[18] = 5;
  WriteFile(file_, bytes);

  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_EQ(s.GetString("_SaveKey"), "{\"Coin\":370}");
  EXPECT_EQ(s.GetInt("st_key_uid"), 1234);
  std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bytes) << "the file is kept as it was";
  ASSERT_FALSE(warnings_.empty());
  EXPECT_NE(warnings_[0].find("can be read but not written"), std::string::npos) << warnings_[0];
  EXPECT_TRUE(errors_.empty());
  s.SetInt("coins", 5);
  ASSERT_TRUE(s.Save());
  s.Close();
  PreferencesStore again;
  ASSERT_TRUE(again.Open(dir_.string()));
  EXPECT_EQ(again.GetInt("coins"), 5);
  EXPECT_EQ(again.GetInt("st_key_uid"), 1234);
  EXPECT_EQ(again.SavedString("_SaveKey"), "{\"Coin\":370}");
}

// What the file holds, apart from what is only in memory: the answer of the bots' "(saved)".
TEST_F(PrefsTest, SavedStringReadsTheFileNotTheMemory) {
  PreferencesStore s;
  EXPECT_EQ(s.SavedString("k"), std::nullopt) << "no file";
  ASSERT_TRUE(s.Open(dir_.string()));
  s.SetString("k", "one");
  EXPECT_EQ(s.SavedString("k"), std::nullopt);
  ASSERT_TRUE(s.Save());
  s.SetString("k", "two");
  s.SetInt("n", 3);
  EXPECT_EQ(s.SavedString("k"), "one");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(s.SavedString("k"), "two");
  EXPECT_EQ(s.SavedString("n"), std::nullopt) << "not a text";
}

TEST_F(PrefsTest, FolderThatCannotBeMadeLeavesAMemoryOnlyStore) {
  WriteFile(dir_ / "plain-file", "x");
  PreferencesStore s;
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user has.
  EXPECT_FALSE(s.Open((dir_ / "plain-file" / "sub").string()));
  EXPECT_FALSE(s.isOpen());
  EXPECT_EQ(errors_.size(), 1u);
  s.SetInt("k", 1);
  EXPECT_EQ(s.GetInt("k"), 1);
  EXPECT_FALSE(s.Save());
}

// --- the process-wide facade (each case in a child, so every one starts from a fresh facade) ---

class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied before setenv runs, which may invalidate the pointer that getenv gave.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Held as a pointer, so the name must outlive this object, as a literal does.
  const char* name_;
  // Empty if the variable was unset, which is restored by unsetting and not by an empty text.
  std::optional<std::string> old_;
};

TEST_F(PrefsTest, PlayerPrefsUsedBeforeOpenOpensTheDefaultDataDir) {
  int status = RunInChild([&] {
    // Must come before the first use of the facade, which picks its folder then.
    EnvVar xdg("XDG_DATA_HOME", dir_.c_str());
    PlayerPrefs::SetInt("k", 7);
    if (PlayerPrefs::path() != (dir_ / "maw" / "prefs.sqlite").string()) return 2;
    // The child leaves through _exit, so no static destructor could save in its place.
    PlayerPrefs::Close();
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  PreferencesStore s;
  ASSERT_TRUE(s.Open((dir_ / "maw").string()));
  EXPECT_EQ(s.GetInt("k"), 7);
}

TEST_F(PrefsTest, PlayerPrefsOpenSaveCloseAndReopen) {
  int status = RunInChild([&] {
    if (!PlayerPrefs::Open(dir_.string())) return 2;
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "one");
    if (!PlayerPrefs::Save()) return 3;
    // Comes after the Save, so i can be missing later only if Close saves too.
    PlayerPrefs::DeleteKey("i");
    PlayerPrefs::Close();
    if (PlayerPrefs::isOpen()) return 4;
    // The next use reopens the folder last opened, not the default one.
    if (PlayerPrefs::HasKey("i") || PlayerPrefs::GetFloat("f") != 1.5f || PlayerPrefs::GetString("s") != "one") {
      return 5;
    }
    if (PlayerPrefs::path() != (dir_ / "prefs.sqlite").string()) return 6;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  PreferencesStore s;
  ASSERT_TRUE(s.Open(dir_.string()));
  EXPECT_FALSE(s.HasKey("s"));
}

TEST(DataDirTest, FollowsXdgRules) {
  struct Case {
    const char* xdg;  // null: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/maw"},
      {nullptr, "/home/player/.local/share/maw"},
      {"", "/home/player/.local/share/maw"},
      {"relative/dir", "/home/player/.local/share/maw"},
  };
  // Fixed for the whole loop, so the fallback path does not depend on who runs the test.
  EnvVar home("HOME", "/home/player");
  for (const auto& c : cases) {
    // Its destructor restores the variable before the next case sets its own value.
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(platform::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
