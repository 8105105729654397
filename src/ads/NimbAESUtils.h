#pragma once
#include <stdexcept>
#include <string>

namespace nimb {

// AES-256-CBC with PKCS#7 over a key derived from a password (PBKDF2-HMAC-SHA1, 100 iterations, with the salt).
// The cipher bytes carry an HMAC-SHA256 tag after them, so a wrong password or damaged input always fails
// instead of decrypting to noise. The default password, the IV and the salt are build settings.
class NimbAESUtils {
 public:
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  static std::string DecryptKey;

  // Text -> Base64 of the cipher bytes; and back.
  static std::string AESEncryptString(const std::string& text);
  static std::string AESDecryptString(const std::string& base64);
  static std::string AESEncrypt(const std::string& bytes);
  static std::string AESDecrypt(const std::string& bytes, const std::string& password);
};

}  // namespace nimb
