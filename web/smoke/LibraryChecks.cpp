// The web-built libraries (scripts/web-thirdparty) checked with known answers: each call the game makes of them
// works in the page.
#include "LibraryChecks.h"

#include <btBulletDynamicsCommon.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace smoke {
namespace {

// Writes the high half of each byte first, so 0xa9 becomes "a9", in the lower case that the
// expected strings use.
std::string Hex(const unsigned char* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

std::string Digest(const EVP_MD* md, const std::string& text) {
  // Sized for the largest digest OpenSSL has; n receives the length really written, and only those
  // bytes are turned into text.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), out, &n, md, nullptr);
  return Hex(out, n);
}

// SHA-1, MD5, HMAC-SHA256, PBKDF2 (RFC 6070), Base64, AES-256-CBC both ways, random bytes.
std::string CryptoFailure() {
  if (Digest(EVP_sha1(), "abc") != "a9993e364706816aba3e25717850c26c9cd0d89d") return "sha1";
  if (Digest(EVP_md5(), "") != "d41d8cd98f00b204e9800998ecf8427e") return "md5";
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macLen = 0;
  HMAC(EVP_sha256(), "key", 3, reinterpret_cast<const unsigned char*>("The quick brown fox jumps over the lazy dog"),
       43, mac, &macLen);
  if (Hex(mac, macLen) != "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8") return "hmac-sha256";
  // 20 bytes is one SHA-1 output; the call derives them with a 4-byte salt and 2 iterations.
  unsigned char key[20];
  PKCS5_PBKDF2_HMAC_SHA1("password", 8, reinterpret_cast<const unsigned char*>("salt"), 4, 2, sizeof key, key);
  if (Hex(key, sizeof key) != "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957") return "pbkdf2";
  // Three bytes encode to four characters and a closing zero, which the string constructor below
  // relies on to find the end.
  unsigned char b64[8];
  EVP_EncodeBlock(b64, reinterpret_cast<const unsigned char*>("abc"), 3);
  if (std::string(reinterpret_cast<char*>(b64)) != "YWJj") return "base64";

  unsigned char aesKey[32], iv[16];
  // The key and IV are new in each run, so the AES check below compares the round trip and not a
  // fixed ciphertext.
  if (RAND_bytes(aesKey, sizeof aesKey) != 1 || RAND_bytes(iv, sizeof iv) != 1) return "random";
  const std::string plain = "Maw saves its records in one format";
  // Encrypts when enc is 1 and decrypts when it is 0, with the same key and IV. A failing step
  // gives an empty string, which neither comparison below accepts.
  auto crypt = [&](const std::string& in, int enc) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding can add up to one block of 16 bytes to the input.
    std::vector<unsigned char> out(in.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, aesKey, iv, enc) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
      return std::string();
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n + tail));
  };
  std::string sealed = crypt(plain, 1);
  // The 35 bytes of plain text are padded to the next multiple of 16, which is 48.
  if (sealed.size() != 48 || crypt(sealed, 0) != plain) return "aes-256-cbc";
  return "";
}

// A file database in the page's file system: create, write in a transaction, read back.
std::string SqliteFailure() {
  sqlite3* db = nullptr;
  // A database left by an earlier run would make CREATE TABLE fail.
  std::remove("/tmp/smoke.db");
  if (sqlite3_open_v2("/tmp/smoke.db", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(db);
    return "sqlite open";
  }
  const char* sql = "PRAGMA synchronous = FULL; BEGIN; CREATE TABLE prefs(k TEXT PRIMARY KEY, v INTEGER);"
                    "INSERT INTO prefs VALUES('coins', 41); UPDATE prefs SET v = v + 1; COMMIT;";
  // Stays -1 when any statement fails. The row is inserted as 41 and raised by one in the same
  // transaction, so 42 shows that both writes were committed.
  int value = -1;
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT v FROM prefs WHERE k = 'coins'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int(st, 0);
    // The statement must be finalized before the close, which would otherwise refuse with the
    // database busy. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value == 42 ? "" : "sqlite";
}

// zlib both ways, and a zip archive (a page is one) written to the file system and read back.
std::string ZipFailure() {
  std::string text(4000, 'm');
  // compressBound gives the worst case, so compress cannot run out of room.
  std::vector<unsigned char> packed(compressBound(static_cast<uLong>(text.size())));
  // Both lengths go in as the buffer's capacity and come back as the number of bytes written.
  uLongf packedLen = static_cast<uLongf>(packed.size());
  std::string back(text.size(), '\0');
  uLongf backLen = static_cast<uLongf>(back.size());
  if (compress(packed.data(), &packedLen, reinterpret_cast<const Bytef*>(text.data()), text.size()) != Z_OK ||
      uncompress(reinterpret_cast<Bytef*>(back.data()), &backLen, packed.data(), packedLen) != Z_OK || back != text)
    return "zlib";

  int err = 0;
  zip_t* za = zip_open("/tmp/smoke.zip", ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return "zip create";
  // The 0 leaves the buffer with the caller. libzip reads it only in zip_close, so text must stay
  // unchanged until then.
  zip_source_t* src = zip_source_buffer(za, text.data(), text.size(), 0);
  if (!src || zip_file_add(za, "page/asset.txt", src, ZIP_FL_OVERWRITE) < 0 || zip_close(za) != 0) return "zip write";
  // Opened anew, so the entry is read from the written file and not from the archive object that
  // made it.
  za = zip_open("/tmp/smoke.zip", ZIP_RDONLY, &err);
  if (!za) return "zip open";
  std::string read(text.size(), '\0');
  zip_file_t* f = zip_fopen(za, "page/asset.txt", 0);
  // A missing entry gives -1, which fails the length comparison below like a short read does.
  zip_int64_t n = f ? zip_fread(f, read.data(), read.size()) : -1;
  if (f) zip_fclose(f);
  zip_close(za);
  return n == static_cast<zip_int64_t>(text.size()) && read == text ? "" : "zip read";
}

// A ball dropped on the ground comes to rest on it after two seconds of 0.02 s steps.
std::string BulletFailure() {
  // The world keeps pointers to these four objects. Being declared before it, they are destroyed
  // after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
  // Mass 0 makes the body static, so gravity does not move it.
  btRigidBody ground(0, nullptr, &groundShape);
  world.addRigidBody(&ground);
  btSphereShape ballShape(0.5f);
  btVector3 inertia;
  ballShape.calculateLocalInertia(1, inertia);
  btTransform start;
  start.setIdentity();
  start.setOrigin(btVector3(0, 3, 0));
  btRigidBody ball(1, nullptr, &ballShape, inertia);
  ball.setWorldTransform(start);
  world.addRigidBody(&ball);
  // With 0 substeps Bullet advances by exactly the given time in each call, so 100 calls make the
  // two seconds. The fall of 2.5 units takes about 0.7 s, which leaves the rest for settling.
  for (int i = 0; i < 100; ++i) world.stepSimulation(0.02f, 0);
  float y = ball.getWorldTransform().getOrigin().y();
  // The bodies are destroyed before the world because they were declared after it, so they must
  // leave it first.
  world.removeRigidBody(&ball);
  world.removeRigidBody(&ground);
  // A ball of radius 0.5 rests with its centre at y 0.5; 0.05 either way allows for the solver's
  // contact error.
  return y > 0.45f && y < 0.55f ? "" : "bullet (ball at y=" + std::to_string(y) + ")";
}

}  // namespace

// Runs the checks in the listed order and stops at the first failure, so later libraries go
// unchecked then. An empty string means that all four passed.
std::string LibraryFailure() {
  for (auto check : {CryptoFailure, SqliteFailure, ZipFailure, BulletFailure}) {
    std::string failure = check();
    if (!failure.empty()) return failure;
  }
  return "";
}

}  // namespace smoke
