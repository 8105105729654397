/*
 * Password-based encryption with an integrity tag, on raw bytes or Base64 text. The password is
 * stretched into two keys, one for the cipher and one for the tag. Encryption appends the tag to
 * the cipher bytes; decryption recomputes and compares it before decrypting. A CryptoError is
 * rethrown as Error.
 */
#include "ads/NimbAESUtils.h"

#include "platform/Crypto.h"

// The three values come from the build (cmake/NimbSettings.cmake); they are never written here.
#if !defined(MAW_NIMB_AES_PASSWORD) || !defined(MAW_NIMB_AES_IV) || !defined(MAW_NIMB_AES_SALT)
#error "The AES settings MAW_NIMB_AES_PASSWORD, MAW_NIMB_AES_IV and MAW_NIMB_AES_SALT must come from the build"
#endif

namespace nimb {

namespace cr = platform::crypto;

// Read at each call, so a text encrypted before this is changed no longer passes the tag check
// afterwards.
std::string NimbAESUtils::DecryptKey = MAW_NIMB_AES_PASSWORD;

namespace {
constexpr size_t kTag = 32;

// The IV must be one AES block, 16 bytes; the salt is held to the same length. The error names the
// setting without its value.
std::string Setting(const char* base64, const char* name) {
  auto bytes = cr::Base64Decode(base64);
  if (!bytes || bytes->size() != 16) throw NimbAESUtils::Error(std::string("the build setting ") + name + " is not 16 bytes in Base64");
  return *bytes;
}

struct Keys {
  std::string cipher, mac;
};
Keys Derive(const std::string& password) {
  // The first 32 bytes are the AES key (the same as a 32-byte derivation); the next 32 key the tag.
  std::string k = cr::Pbkdf2Sha1(password, Setting(MAW_NIMB_AES_SALT, "MAW_NIMB_AES_SALT"), 100, 64);
  return {k.substr(0, 32), k.substr(32)};
}
}  // namespace

std::string NimbAESUtils::AESEncrypt(const std::string& bytes) {
  if (bytes.empty()) throw Error("明文不得为空");
  if (DecryptKey.empty()) throw Error("密钥不得为空");
  try {
    Keys keys = Derive(DecryptKey);
    std::string cipher = cr::AesCbcEncrypt(keys.cipher, Setting(MAW_NIMB_AES_IV, "MAW_NIMB_AES_IV"), bytes);
    // PKCS#7 pads to the next 16-byte block: 20 bytes of input make 32 of cipher, 64 with the tag.
    return cipher + cr::HmacSha256(keys.mac, cipher);
  } catch (const cr::CryptoError& e) {
    throw Error(e.what());
  }
}

std::string NimbAESUtils::AESDecrypt(const std::string& bytes, const std::string& password) {
  if (bytes.empty()) throw Error("密文不得为空");
  if (password.empty()) throw Error("密钥不得为空");
  // At 32 bytes or fewer no cipher is left before the tag, and the size subtraction below would
  // wrap for shorter input.
  if (bytes.size() <= kTag) throw Error("密文已损坏");
  try {
    Keys keys = Derive(password);
    std::string cipher = bytes.substr(0, bytes.size() - kTag);
    if (!cr::ConstantTimeEqual(cr::HmacSha256(keys.mac, cipher), bytes.substr(bytes.size() - kTag)))
      throw Error("密文校验失败：密钥错误或密文已损坏");
    return cr::AesCbcDecrypt(keys.cipher, Setting(MAW_NIMB_AES_IV, "MAW_NIMB_AES_IV"), cipher);
  } catch (const cr::CryptoError& e) {
    throw Error(e.what());
  }
}

std::string NimbAESUtils::AESEncryptString(const std::string& text) { return cr::Base64Encode(AESEncrypt(text)); }

std::string NimbAESUtils::AESDecryptString(const std::string& base64) {
  if (base64.empty()) throw Error("密文不得为空");
  auto bytes = cr::Base64Decode(base64);
  if (!bytes) throw Error("密文不是Base64文本");
  return AESDecrypt(*bytes, DecryptKey);
}

}  // namespace nimb
