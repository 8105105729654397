#pragma once
#include <string>

namespace engine {
class Transform;
}

namespace classic {

// Small helpers of the classic side: random texts, MD5 digests and clearing a parent.
class utils {
 public:
  // len characters from 0-9, a-z, A-Z, drawn by a generator seeded from the system's cryptographic source;
  // "" for len <= 0.
  static std::string rand_str(int len);
  // The MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
  static std::string md5(const std::string& str);
  // The MD5 of a file's bytes as 32 lower-case hexadecimal digits; a failure throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:" + the reason.
  static std::string GetMD5HashFromFile(const std::string& fileName);
  // Destroys every child of parent at once (not at the end of the frame).
  static void DestroyAllChildren(engine::Transform* parent);
};

}  // namespace classic
