/*
 * Turns JSON source data into values the generators can use and reports faults as MediagenError.
 * Templates are filled by a recursive walk that builds a new document and changes only its text
 * values. The typed readers share one rule: an absent key yields the fallback, while a present key
 * of the wrong type throws with the caller's description of the entry.
 */
#include "Params.h"

#include <fstream>
#include <sstream>

namespace mediagen {

using nlohmann::json;

namespace {
std::string ArgText(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

json SubstituteText(const std::string& s, const json& args) {
  // The search for a second '{' starts at 1, so "{a}{b}" is not mistaken for one key and takes the
  // text path below.
  if (s.size() > 2 && s.front() == '{' && s.back() == '}' && s.find('{', 1) == std::string::npos) {
    std::string key = s.substr(1, s.size() - 2);
    if (args.contains(key)) return args[key];
  }
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    size_t open = s.find('{', i);
    if (open == std::string::npos) break;
    size_t close = s.find('}', open);
    // An opening brace without a closing one ends the scan, and the append after the loop copies
    // the rest unchanged.
    if (close == std::string::npos) break;
    std::string key = s.substr(open + 1, close - open - 1);
    out += s.substr(i, open - i);
    if (args.contains(key))
      out += ArgText(args[key]);
    else
      out += s.substr(open, close - open + 1);
    // Scanning resumes after the placeholder, so braces inside an inserted argument are not
    // expanded in this pass.
    i = close + 1;
  }
  out += s.substr(i);
  return out;
}
}  // namespace

json Substitute(const json& j, const json& args) {
  if (j.is_string()) return SubstituteText(j.get<std::string>(), args);
  if (j.is_array()) {
    json out = json::array();
    for (const json& e : j) out.push_back(Substitute(e, args));
    return out;
  }
  if (j.is_object()) {
    json out = json::object();
    // Object keys are copied as written; placeholders work in values only.
    for (auto& [k, v] : j.items()) out[k] = Substitute(v, args);
    return out;
  }
  return j;
}

json WithDefaults(const json& args, const json& defaults) {
  json out = args.is_object() ? args : json::object();
  if (defaults.is_object())
    for (auto& [k, v] : defaults.items())
      if (!out.contains(k)) out[k] = v;
  return out;
}

json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MediagenError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const json::parse_error& e) {
    throw MediagenError(path + ": not valid JSON (" + e.what() + ")");
  }
}

double Number(const json& j, const char* key, double fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw MediagenError(where + ": \"" + key + "\" must be a number");
  return j[key].get<double>();
}

double RequiredNumber(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) throw MediagenError(where + ": \"" + key + "\" is required");
  // The key is known to exist here, so the 0.0 fallback is never returned.
  return Number(j, key, 0.0, where);
}

std::string Text(const json& j, const char* key, const std::string& fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) throw MediagenError(where + ": \"" + key + "\" must be a text");
  return j[key].get<std::string>();
}

}  // namespace mediagen
