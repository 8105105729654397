#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::crypto {

// Bytes travel in std::string. Every failure throws CryptoError with a message; nothing fails silently.
struct CryptoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// AES-256 in CBC mode with PKCS#7 padding. The key is 32 bytes, the IV 16. Decryption of input that is not a
// whole number of blocks or whose padding does not check out throws.
std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

std::string Sha1(std::string_view data);
std::string Md5(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
// PBKDF2 with HMAC-SHA1.
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length);
// Compares in time independent of where the inputs differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

std::string Base64Encode(std::string_view data);
// None when the text is not Base64 (padding included).
std::optional<std::string> Base64Decode(std::string_view text);
std::string Hex(std::string_view bytes);

// Bytes from the system's cryptographic random source.
std::string RandomBytes(size_t count);

}  // namespace platform::crypto
