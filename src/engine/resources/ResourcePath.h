#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ASCII lower case; other bytes (UTF-8 names) unchanged.
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Checks a resource path ("Excels/HoleLevel"): relative, "/"-separated, never leaving its root. On refusal,
// why says what is wrong.
bool IsSafeRelativePath(std::string_view path, std::string& why);

// "Img/WorldUI/Lev0.png" -> "Lev0.png"; "Lev0.png" -> "Lev0.png".
std::string_view BaseName(std::string_view path);
// "Img/WorldUI/Lev0.png" -> "Img/WorldUI/"; "Lev0.png" -> "".
std::string_view DirName(std::string_view path);

// The whole file, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
