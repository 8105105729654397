/*
 * Packs an RGBA8 buffer into a PNG held in memory. The rows are gathered into one scanline stream,
 * zlib compresses it in a single call, and the result is framed as chunks behind the PNG
 * signature. Faults are thrown as std::runtime_error, not as MediagenError.
 */
#include "Png.h"

#include <zlib.h>

#include <stdexcept>

namespace mediagen {

namespace {
// PNG stores integers high byte first, so 256 becomes 00 00 01 00.
void PutU32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 24) & 0xFF));
  out.push_back(static_cast<char>((v >> 16) & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The length counts the data alone, but the checksum covers type and data, so the two are joined
  // before the CRC is taken.
  std::string body(type, 4);
  body += data;
  out += body;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  PutU32(out, static_cast<uint32_t>(crc));
}

std::string Deflate(const std::vector<uint8_t>& raw) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("PNG: zlib could not start");
  // deflateBound gives the worst-case size, which lets one Z_FINISH call complete the stream
  // without a loop.
  std::string packed(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  int rc = deflate(&z, Z_FINISH);
  // Cuts off the unused zero fill, which must not end up in the chunk.
  packed.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("PNG: zlib could not pack the pixels");
  return packed;
}
}  // namespace

std::string EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::runtime_error("PNG: pixel buffer does not match its size");
  // Rows go in unfiltered: for flat artwork with few colours deflate alone packs best (row filters measured no
  // gain on these pictures and cost time).
  size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  // One filter byte precedes the pixels of a row: width 2 has a stride of 8 and takes 9 bytes.
  raw.reserve((stride + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = rgba.data() + static_cast<size_t>(y) * stride;
    raw.insert(raw.end(), row, row + stride);
  }
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  // The explicit length keeps the zero bytes, which would otherwise end the C string early.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filter method 0, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", Deflate(raw));
  PutChunk(out, "IEND", "");
  return out;
}

}  // namespace mediagen
