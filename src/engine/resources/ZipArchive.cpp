/*
 * Opens a zip held in memory through libzip, lists its file entries once, and unpacks an entry on
 * request. The constructor either ends with an open archive or throws, so Read uses the handle
 * without a check.
 */
#include "engine/resources/ZipArchive.h"

#include <zip.h>

#include <stdexcept>

namespace engine {

struct ZipArchive::Impl {
  std::string data;  // libzip reads straight from this buffer
  zip_t* archive = nullptr;
};

ZipArchive::ZipArchive(std::string data) : impl_(std::make_unique<Impl>()) {
  // Moved into place before the source is made, because libzip keeps a pointer into this buffer.
  impl_->data = std::move(data);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer; Impl owns it and must keep it unchanged while the
  // archive is open.
  zip_source_t* src = zip_source_buffer_create(impl_->data.data(), impl_->data.size(), 0, &error);
  if (src) {
    impl_->archive = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // An opened archive owns the source; after a failed open it is still ours to free.
    if (!impl_->archive) zip_source_free(src);
  }
  if (!impl_->archive) {
    // Copied before zip_error_fini, which may free the text.
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error("not a zip archive (" + why + ")");
  }
  zip_error_fini(&error);
  zip_int64_t n = zip_get_num_entries(impl_->archive, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    // Read looks names up with the same encoding flag, so a listed name is matched in the form it
    // was listed.
    const char* name = zip_get_name(impl_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) continue;
    std::string s = name;
    if (s.empty() || s.back() == '/') continue;
    names_.push_back(std::move(s));
  }
}

ZipArchive::~ZipArchive() {
  // Closes without writing anything back. It runs before impl_ is destroyed, so the buffer is
  // still there.
  if (impl_->archive) zip_discard(impl_->archive);
}

std::optional<std::string> ZipArchive::Read(const std::string& name) const {
  zip_int64_t index = zip_name_locate(impl_->archive, name.c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0) return std::nullopt;
  zip_file_t* f = zip_fopen_index(impl_->archive, static_cast<zip_uint64_t>(index), 0);
  if (!f) return std::nullopt;
  std::string out;
  zip_stat_t st;
  // The stated size is only a hint; reading stops at the real end of the data.
  if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
      st.size < (1u << 28))
    out.reserve(st.size);
  char buf[16384];
  for (;;) {
    zip_int64_t got = zip_fread(f, buf, sizeof buf);
    // An error partway discards what was read, so a damaged entry does not come back cut short.
    if (got < 0) {
      zip_fclose(f);
      return std::nullopt;
    }
    if (got == 0) break;
    out.append(buf, static_cast<size_t>(got));
  }
  // A CRC mismatch shows at close.
  if (zip_fclose(f) != 0) return std::nullopt;
  return out;
}

}  // namespace engine
