/*
 * Wraps OpenSSL's AES, digests, key derivation and random source, and turns bytes into Base64 or
 * hex text. Results come back as new strings, which may hold zero bytes. Both AES directions share
 * one helper, and so do the two plain digests. Failures of the ciphers, digests, derivation and
 * random source throw CryptoError, while text that does not decode as Base64 gives nullopt. No
 * state is kept between calls.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <memory>

namespace platform::crypto {

namespace {
const unsigned char* U(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string Aes(std::string_view key, std::string_view iv, std::string_view in, bool encrypt) {
  // OpenSSL receives bare pointers and reads 32 key bytes and 16 IV bytes from them, so the sizes
  // must be checked before the setup.
  if (key.size() != 32) throw CryptoError("AES-256 needs a 32-byte key");
  if (iv.size() != 16) throw CryptoError("AES-CBC needs a 16-byte IV");
  // The context is freed whatever happens.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, U(key), U(iv), encrypt ? 1 : 0) != 1)
    throw CryptoError("AES: cannot set up the cipher");
  // Padding adds 1 to 16 bytes, so one extra block is always enough: 20 bytes encrypt to 32,
  // within the 36 reserved here.
  std::string out(in.size() + 16, '\0');
  int n = 0, tail = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n, U(in), static_cast<int>(in.size())) != 1)
    throw CryptoError(encrypt ? "AES: encryption failed" : "AES: decryption failed");
  // The final step writes behind the n bytes already out. When decrypting, the last block is held
  // back until here, where its padding is checked: one block holding 5 bytes gives n = 0 and tail
  // = 5.
  if (EVP_CipherFinal_ex(ctx.get(), o + n, &tail) != 1)
    throw CryptoError(encrypt ? "AES: encryption failed" : "AES: bad padding (wrong key or damaged input)");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

std::string Digest(const EVP_MD* md, std::string_view data) {
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), buf, &len, md, nullptr) != 1) throw CryptoError("digest failed");
  // The length is passed explicitly because a digest may contain zero bytes: 20 bytes for SHA-1,
  // 16 for MD5.
  return std::string(reinterpret_cast<char*>(buf), len);
}
}  // namespace

std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return Aes(key, iv, plain, true);
}
std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  // Even an empty text encrypts to one full block of padding, so empty input cannot be a valid
  // cipher text.
  if (cipher.empty() || cipher.size() % 16 != 0) throw CryptoError("AES: the input is not whole blocks");
  return Aes(key, iv, cipher, false);
}

std::string Sha1(std::string_view data) { return Digest(EVP_sha1(), data); }
std::string Md5(std::string_view data) { return Digest(EVP_md5(), data); }

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), U(data), data.size(), buf, &len))
    throw CryptoError("HMAC failed");
  return std::string(reinterpret_cast<char*>(buf), len);
}

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length) {
  std::string out(length, '\0');
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), U(salt),
                             static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                             reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw CryptoError("key derivation failed");
  return out;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Encode(std::string_view data) {
  // Four characters for each group of three bytes, rounded up: 4 bytes give 8 characters.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), U(data), static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  for (char c : text) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '=';
    if (!ok) return std::nullopt;
  }
  size_t pad = 0;
  while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
  // '=' may stand only as the last one or two characters: "TQ==" passes, "T===" leaves "T=" and is
  // refused.
  if (text.substr(0, text.size() - pad).find('=') != std::string_view::npos) return std::nullopt;
  std::string out(3 * text.size() / 4, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), U(text), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes. "TQ==" yields n = 3, and taking off pad
  // = 2 leaves the one real byte.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned bytes keep the table index within 0 to 15; 0xAF gives 10 and 15, so "af".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw CryptoError("the random source failed");
  return out;
}

}  // namespace platform::crypto
