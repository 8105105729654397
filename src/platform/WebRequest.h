#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// How long a web request may take: to connect, and in all. Requests past either fail with a timeout error.
struct WebTimeouts {
  double connectSeconds = 3.0;
  double totalSeconds = 8.0;
};

// One GET or POST in flight. Results appear on the main thread, never in the frame the request was sent; until
// then isDone() is false. Dropping the last handle to an unfinished request cancels it.
class WebRequest {
 public:
  virtual ~WebRequest() = default;
  virtual bool isDone() const = 0;
  // Empty on success: the transfer went through and the HTTP status is below 400.
  virtual const std::string& error() const = 0;
  virtual long responseCode() const = 0;
  virtual const std::string& text() const = 0;
  virtual const std::string& url() const = 0;
  // How much of the answer has arrived, 0..1 (1 once done; 0 while the size is not known yet).
  virtual double downloadProgress() const { return isDone() ? 1.0 : 0.0; }
};

using WebForm = std::vector<std::pair<std::string, std::string>>;

// Sends web requests. The process uses one per engine (libcurl), unless a test installs another.
class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;
  // The form goes as application/x-www-form-urlencoded fields.
  virtual std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form) = 0;
  // Requests still in flight.
  virtual int inFlight() const = 0;
};

class Web {
 public:
  // The installed client, else the current engine's libcurl client.
  static WebClient& client();
  // Null goes back to libcurl.
  static void Install(std::shared_ptr<WebClient> client);
  static void SetTimeouts(WebTimeouts timeouts);
  static WebTimeouts timeouts();

  static std::shared_ptr<WebRequest> Get(const std::string& url) { return client().Get(url); }
  static std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form) {
    return client().Post(url, form);
  }
};

// Form encoding of one value (UTF-8 bytes): unreserved characters (letters, digits, "-._~") stay, a blank becomes "+", every other byte
// "%XX" with upper-case hex digits.
std::string FormEncode(std::string_view value);
// The form as a request body: "key=value&..." with both sides form-encoded.
std::string FormBody(const WebForm& form);

}  // namespace platform
