/*
 * Chooses the client behind the Web calls, an installed one ahead of the current engine's own, and
 * turns forms into request bodies.
 */
#include "platform/WebRequest.h"

#include "engine/core/Engine.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchWebClient.h"
#else
#include "platform/CurlWebClient.h"
#endif

namespace platform {

namespace {
std::shared_ptr<WebClient>& Installed() {
  static std::shared_ptr<WebClient> client;
  return client;
}
WebTimeouts& Limits() {
  static WebTimeouts limits;
  return limits;
}
}  // namespace

WebClient& Web::client() {
  if (Installed()) return *Installed();
#ifdef __EMSCRIPTEN__
  return engine::Engine::current().GetSystem<FetchWebClient>();
#else
  return engine::Engine::current().GetSystem<CurlWebClient>();
#endif
}

void Web::Install(std::shared_ptr<WebClient> client) { Installed() = std::move(client); }
// FetchWebClient reads the limits as it starts each request, so a change leaves requests already
// sent alone.
void Web::SetTimeouts(WebTimeouts timeouts) { Limits() = timeouts; }
WebTimeouts Web::timeouts() { return Limits(); }

std::string FormBody(const WebForm& form) {
  std::string body;
  for (const auto& [key, value] : form) {
    // Every pair adds at least "=", so body is empty only before the first pair, even when keys
    // and values are empty.
    if (!body.empty()) body += '&';
    body += FormEncode(key) + "=" + FormEncode(value);
  }
  return body;
}

std::string FormEncode(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned keeps c >> 4 within 0..15 for bytes above 0x7F: 0xE9 gives hex[14] and hex[9], "%E9".
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
