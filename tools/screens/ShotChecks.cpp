/*
 * Turns the findings of the two text searches into report lines and running totals. Fit is checked
 * in every language, untranslated text only when the pictures are English.
 */
#include "ShotChecks.h"

#include <iostream>

#include "TextFit.h"

namespace screens {

ShotChecks::ShotChecks(std::string reportPath, bool english) : reportPath_(std::move(reportPath)), english_(english) {}

const std::vector<std::string>& ShotChecks::FixedTexts() {
  static const std::vector<std::string> texts = {"金币不足！", "当前金币不足", "当前钻石不足", "关卡未解锁~"};
  return texts;
}

void ShotChecks::Record(const std::string& line) {
  if (reportPath_.empty()) {
    std::cout << line << "\n";
    return;
  }
  // Opened in append mode for each line, so earlier findings, also those of previous runs, stay in
  // the file.
  std::ofstream out(reportPath_, std::ios::app);
  out << line << "\n";
}

void ShotChecks::Check(const std::string& picture, int screenWidth, int screenHeight) {
  for (const TextMisfit& m : FindTextMisfits(screenWidth, screenHeight)) {
    ++misfits_;
    Record("text overflow: " + picture + ": " + m.path + " \"" + m.text + "\": " + m.what);
  }
  if (!english_) return;
  for (const TextMisfit& m : FindChineseTexts(FixedTexts())) {
    ++untranslated_;
    Record("untranslated: " + picture + ": " + m.path + " \"" + m.text + "\"");
  }
}

}  // namespace screens
