/*
 * Turns the JSON of a host file into a HostScript and names the first member that is wrong. Load
 * reads and parses the text, then hands it to Parse, which resets the result to its defaults and
 * walks the tree with a Reader. The Reader overwrites a default only where the file gives a value,
 * so absent parts keep theirs. A failed check writes "where: what" into the caller's error text
 * and returns false, which travels up through the && and || chains and ends the walk. The result
 * may be half filled by then, so it is meant for use only after true.
 */
#include "platform/HostScript.h"

#include "engine/resources/ResourcePath.h"

namespace platform {

namespace {
using nlohmann::json;

// Holds a reference to the caller's error text, so a Reader must not outlive it.
struct Reader {
  std::string& error;
  // Returns false in every case, so a check can end in "return Fail(...)" or "condition ||
  // Fail(...)".
  bool Fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }
  bool Object(const json& j, const std::string& where) {
    return j.is_object() || Fail(where, "expected an object");
  }
  // The type test comes first because get<double> throws on a value that is not a number. On
  // failure out keeps what it had.
  bool Seconds(const json& j, const std::string& where, double& out) {
    if (!j.is_number() || j.get<double>() < 0) return Fail(where, "expected seconds (a number, 0 or more)");
    out = j.get<double>();
    return true;
  }
  bool Text(const json& j, const std::string& where, std::string& out) {
    if (!j.is_string()) return Fail(where, "expected a text");
    out = j.get<std::string>();
    return true;
  }
  bool Flag(const json& j, const std::string& where, bool& out) {
    if (!j.is_boolean()) return Fail(where, "expected true or false");
    out = j.get<bool>();
    return true;
  }
  // Refuses misspelt members instead of ignoring them: "sdkk" inside "wechat" gives "wechat.sdkk:
  // unknown member". Callers run Object first, because items() would also walk a list, with its
  // indexes as keys.
  bool Known(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto& [k, v] : j.items()) {
      bool known = false;
      for (const char* key : keys) known = known || k == key;
      if (!known) return Fail(where + "." + k, "unknown member");
    }
    return true;
  }

  bool Login(const json& j, WechatScript& w) {
    const std::string at = "wechat.login";
    if (!Object(j, at) || !Known(j, at, {"code", "error", "after"})) return false;
    if (j.contains("after") && !Seconds(j["after"], at + ".after", w.loginAfter)) return false;
    // The two tests are equal both when the members are both there and when both are missing, so
    // one comparison refuses either case.
    if (j.contains("code") == j.contains("error")) return Fail(at, "expected either \"code\" or \"error\"");
    if (j.contains("code")) return Text(j["code"], at + ".code", w.loginCode);
    // Only the "error" form touches loginOk; the "code" form relies on the default true.
    w.loginOk = false;
    return Text(j["error"], at + ".error", w.loginError);
  }

  bool WechatVideos(const json& j, WechatScript& w) {
    if (!j.is_array()) return Fail("wechat.videos", "expected a list");
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string at = "wechat.videos[" + std::to_string(i) + "]";
      WechatScript::Video v;
      if (!Object(j[i], at) || !Known(j[i], at, {"result", "after"})) return false;
      if (j[i].contains("result") && !Text(j[i]["result"], at + ".result", v.result)) return false;
      // Also runs when "result" is absent: the default "ended" passes, so an entry such as
      // {"after": 3} is valid.
      if (v.result != "ended" && v.result != "closed" && v.result != "error" && v.result != "showFail")
        return Fail(at + ".result", "expected ended, closed, error or showFail");
      if (j[i].contains("after") && !Seconds(j[i]["after"], at + ".after", v.after)) return false;
      w.videos.push_back(v);
    }
    return true;
  }

  bool Timeouts(const json& j, WechatScript& w) {
    const std::string at = "wechat.requestTimeout";
    // Filled apart and stored only after both parts have passed. A part left out keeps the default
    // of WebTimeouts, and even an empty object sets requestTimeout.
    WebTimeouts t;
    if (!Object(j, at) || !Known(j, at, {"connect", "total"})) return false;
    if (j.contains("connect") && !Seconds(j["connect"], at + ".connect", t.connectSeconds)) return false;
    if (j.contains("total") && !Seconds(j["total"], at + ".total", t.totalSeconds)) return false;
    w.requestTimeout = t;
    return true;
  }

  bool Wechat(const json& j, WechatScript& w) {
    if (!Object(j, "wechat") || !Known(j, "wechat", {"sdk", "login", "videoAd", "videos", "requestTimeout"}))
      return false;
    if (j.contains("sdk")) {
      std::string sdk;
      if (!Text(j["sdk"], "wechat.sdk", sdk)) return false;
      if (sdk != "ok" && sdk != "fail") return Fail("wechat.sdk", "expected \"ok\" or \"fail\"");
      w.sdkOk = sdk == "ok";
    }
    if (j.contains("login") && !Login(j["login"], w)) return false;
    if (j.contains("videoAd") && !Flag(j["videoAd"], "wechat.videoAd", w.videoAd)) return false;
    if (j.contains("videos") && !WechatVideos(j["videos"], w)) return false;
    // An absent member counts as success, so the last step is skipped rather than failed.
    return !j.contains("requestTimeout") || Timeouts(j["requestTimeout"], w);
  }

  bool AndroidVideo(const json& j, const std::string& at, AndroidScript::Video& v) {
    if (!Object(j, at) || !Known(j, at, {"code", "msg", "raw", "after"})) return false;
    if (j.contains("after") && !Seconds(j["after"], at + ".after", v.after)) return false;
    // "raw" is passed on as it stands and need not be JSON, so a script can also play a host that
    // sends malformed text.
    if (j.contains("raw")) {
      if (j.contains("code") || j.contains("msg")) return Fail(at, "\"raw\" goes without \"code\" and \"msg\"");
      return Text(j["raw"], at + ".raw", v.text);
    }
    // contains must come first: operator[] on a const json needs the key to exist. A number
    // written as 1.0 is refused, since it is not stored as an integer.
    if (!j.contains("code") || !j["code"].is_number_integer()) return Fail(at + ".code", "expected a whole number");
    std::string msg;
    if (j.contains("msg") && !Text(j["msg"], at + ".msg", msg)) return false;
    // Builds the same shape as the default text; {"code": 3} without "msg" becomes
    // {"code":3,"msg":""}.
    v.text = json{{"code", j["code"]}, {"msg", msg}}.dump();
    return true;
  }

  bool Android(const json& j, AndroidScript& a) {
    if (!Object(j, "android") || !Known(j, "android", {"bridge", "config", "configText", "videos"})) return false;
    if (j.contains("bridge") && !Flag(j["bridge"], "android.bridge", a.bridge)) return false;
    if (j.contains("config") && j.contains("configText"))
      return Fail("android", "give \"config\" or \"configText\", not both");
    if (j.contains("config")) {
      if (!j["config"].is_object()) return Fail("android.config", "expected an object");
      // The object is turned back into compact text, because configText holds text in both forms.
      // "configText" itself is not checked to be JSON.
      a.configText = j["config"].dump();
    }
    if (j.contains("configText")) {
      std::string text;
      if (!Text(j["configText"], "android.configText", text)) return false;
      a.configText = text;
    }
    if (!j.contains("videos")) return true;
    if (!j["videos"].is_array()) return Fail("android.videos", "expected a list");
    for (size_t i = 0; i < j["videos"].size(); ++i) {
      AndroidScript::Video v;
      if (!AndroidVideo(j["videos"][i], "android.videos[" + std::to_string(i) + "]", v)) return false;
      a.videos.push_back(v);
    }
    return true;
  }
};
}  // namespace

bool HostScript::Parse(const json& j, HostScript& out, std::string& error) {
  Reader r{error};
  // Cleared before reading, so nothing from an earlier script survives in out.
  out = HostScript{};
  if (!r.Object(j, "the host file") || !r.Known(j, "the host file", {"wechat", "android"})) return false;
  if (j.contains("wechat") && !r.Wechat(j["wechat"], out.wechat)) return false;
  return !j.contains("android") || r.Android(j["android"], out.android);
}

// When the file cannot be read or is not JSON, out is left untouched; from Parse on it has been
// reset.
bool HostScript::Load(const std::string& path, HostScript& out, std::string& error) {
  std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    error = "cannot read '" + path + "'";
    return false;
  }
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value to test
  // for.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    error = "'" + path + "' is not JSON";
    return false;
  }
  return Parse(j, out, error);
}

}  // namespace platform
