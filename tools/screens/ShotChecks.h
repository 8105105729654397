#pragma once
#include <fstream>
#include <string>
#include <vector>

namespace screens {

// Checks every picture right after it is drawn: texts that leave their box or the screen ("text overflow"),
// and in English pictures texts with Chinese characters ("untranslated"). Each finding is one line, appended to
// the report file when there is one (so a caller can add up several runs), else printed.
class ShotChecks {
 public:
  ShotChecks(std::string reportPath, bool english);

  void Check(const std::string& picture, int screenWidth, int screenHeight);
  int misfits() const { return misfits_; }
  int untranslated() const { return untranslated_; }

  // The fixed texts of the game that every language shows as written (messages the rules name).
  static const std::vector<std::string>& FixedTexts();

 private:
  void Record(const std::string& line);

  std::string reportPath_;
  bool english_;
  int misfits_ = 0;
  int untranslated_ = 0;
};

}  // namespace screens
