#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace gss {

// What "gconfig" answers when no --config is given.
const nlohmann::json& DefaultConfig();

// The text of a --config file: a JSON object. False with a message naming `source` otherwise.
bool ParseConfig(const std::string& text, const std::string& source, nlohmann::json& out, std::string& error);
bool ReadConfig(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace gss
