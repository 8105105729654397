#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace mediagen {

// A fault in a source file; the message names the file and the entry.
class MediagenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces "{key}" inside every text of j by args[key]. A text that is exactly "{key}" takes the argument's
// own JSON value, so numbers and colours pass through templates unchanged. Unknown keys stay as written.
nlohmann::json Substitute(const nlohmann::json& j, const nlohmann::json& args);

// args with every key of defaults that args lacks.
nlohmann::json WithDefaults(const nlohmann::json& args, const nlohmann::json& defaults);

// Reads a JSON file; throws MediagenError naming it when it is missing or not JSON.
nlohmann::json ReadJsonFile(const std::string& path);

// Typed reads with the entry named in errors.
double Number(const nlohmann::json& j, const char* key, double fallback, const std::string& where);
double RequiredNumber(const nlohmann::json& j, const char* key, const std::string& where);
std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback, const std::string& where);

}  // namespace mediagen
