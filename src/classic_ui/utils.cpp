/*
 * Provides independent static helpers for random strings, MD5 digests and removing an object's
 * children.
 */
#include "classic_ui/utils.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "platform/Crypto.h"

namespace classic {

std::string utils::rand_str(int len) {
  if (len <= 0) return {};
  static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string seedBytes = platform::crypto::RandomBytes(4);
  uint32_t seed = 0;
  // Assembles the seed with the first byte lowest, whatever the machine's byte order: bytes 1, 2,
  // 0, 0 give 2 * 256 + 1 = 513.
  for (int i = 3; i >= 0; --i) seed = (seed << 8) | static_cast<uint8_t>(seedBytes[static_cast<size_t>(i)]);
  std::mt19937 gen(seed);
  // Both bounds are inclusive, so 0 to 61 covers the 62 characters and leaves out the terminating
  // zero.
  std::uniform_int_distribution<int> pick(0, 61);
  std::string out(static_cast<size_t>(len), '0');
  for (char& c : out) c = kChars[pick(gen)];
  return out;
}

std::string utils::md5(const std::string& str) {
  std::string hex = platform::crypto::Hex(platform::crypto::Md5(str));
  for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

std::string utils::GetMD5HashFromFile(const std::string& fileName) {
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open '" + fileName + "': " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file is no error: the insertion then sets failbit on bytes, not badbit on in, and
    // the digest is that of zero bytes.
    if (in.bad()) throw std::runtime_error("cannot read '" + fileName + "'");
    return platform::crypto::Hex(platform::crypto::Md5(bytes.str()));  // lower-case digits
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
  }
}

void utils::DestroyAllChildren(engine::Transform* parent) {
  if (!parent) return;
  // Iterates over a copy, because immediate destruction changes the parent's own child list during
  // the loop.
  std::vector<engine::Transform*> children = parent->children();
  for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
}

}  // namespace classic
