#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The Android host: static methods of host classes called by name, and messages the host sends back to a game
// object's method (the rewarded-video results).
class AndroidBridge {
 public:
  using MessageReceiver =
      std::function<void(const std::string& object, const std::string& method, const std::string& text)>;
  virtual ~AndroidBridge() = default;
  // False with the host's message when it has no such class.
  virtual bool FindClass(const std::string& className, std::string& error) = 0;
  // Arguments as a JSON array.
  virtual void CallStatic(const std::string& className, const std::string& method, const nlohmann::json& args) = 0;
  virtual std::string CallStaticString(const std::string& className, const std::string& method,
                                       const nlohmann::json& args) = 0;
  virtual void SetMessageReceiver(MessageReceiver receiver) = 0;
};

// A handle of a host class, as the game keeps it.
class AndroidJavaClass {
 public:
  // Throws std::runtime_error with the host's message when the class is not there.
  static std::shared_ptr<AndroidJavaClass> Find(const std::string& className);
  const std::string& name() const { return name_; }
  void CallStatic(const std::string& method, const nlohmann::json& args = nlohmann::json::array()) const;
  std::string CallStaticString(const std::string& method, const nlohmann::json& args = nlohmann::json::array()) const;

 private:
  explicit AndroidJavaClass(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

}  // namespace platform
