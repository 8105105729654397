/*
 * Checks the crypto helpers against fixed known answers, then against their own inverses and
 * against malformed input. The known answers matter because a round trip alone would miss a
 * mistake that encryption and decryption share. Unhex turns the written vectors into raw bytes,
 * and cr::Hex turns results back into text for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Crypto.h"

namespace cr = platform::crypto;

namespace {

// Two digits make one byte, and an odd last digit is dropped: "603" gives the single byte 0x60.
std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST(Crypto, DigestsAndDerivationMatchPublishedVectors) {
  EXPECT_EQ(cr::Hex(cr::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(cr::Hex(cr::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // RFC 6070.
  EXPECT_EQ(cr::Hex(cr::Pbkdf2Sha1("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
  EXPECT_EQ(cr::Hex(cr::HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
            "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

TEST(Crypto, AesCbcMatchesTheStandardVectorAndRejectsBadInput) {
  // SP 800-38A F.2.5, first block; PKCS#7 adds a block of padding after it.
  std::string key = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
  std::string plain = Unhex("6bc1bee22e409f96e93d7e117393172a");
  std::string cipher = cr::AesCbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(cr::Hex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(cr::AesCbcDecrypt(key, iv, cipher), plain);
  // 20 bytes is not a whole number of 16-byte blocks.
  EXPECT_THROW(cr::AesCbcDecrypt(key, iv, cipher.substr(0, 20)), cr::CryptoError);
  EXPECT_THROW(cr::AesCbcEncrypt("short", iv, plain), cr::CryptoError);
  std::string badPad = cipher;
  // Changing the last cipher byte scrambles the whole final block on decryption, and with it the
  // padding. Key, iv and text are fixed, so the outcome is the same on each run.
  badPad[31] = static_cast<char>(badPad[31] ^ 0x5A);
  EXPECT_THROW(cr::AesCbcDecrypt(key, iv, badPad), cr::CryptoError);
}

TEST(Crypto, Base64RoundTripsAndRefusesWhatIsNotBase64) {
  // Lengths 0 to 4 cover each padding case. The last string gives its length because it starts
  // with a null byte.
  for (std::string s : std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\0\xff", 2)}) EXPECT_EQ(cr::Base64Decode(cr::Base64Encode(s)), s);
  EXPECT_EQ(cr::Base64Encode("foob"), "Zm9vYg==");
  // In turn: a length that is no multiple of 4, a foreign character, padding in the middle, and
  // nothing but padding.
  for (const char* bad : {"Zm9", "Zm9v!A==", "Z=9v", "===="}) EXPECT_FALSE(cr::Base64Decode(bad)) << bad;
  EXPECT_EQ(cr::RandomBytes(32).size(), 32u);
  EXPECT_NE(cr::RandomBytes(16), cr::RandomBytes(16));
}

}  // namespace
