/*
 * Turns marked-up text into runs of uniform style in one pass from left to right. The scanner
 * picks out what stands between angle brackets, ReadTag classifies it, and RunBuilder holds the
 * open colours, sizes and bold or italic depths that style whatever is appended next. Text in
 * front of a tag therefore has to be appended before that tag is applied. Stripping runs the same
 * parser and joins the texts, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {
struct NamedColor {
  const char* name;
  Color color;
};

// Names are compared exactly, so entries must be lower case; ReadTag lowers the tag's value before
// looking it up.
constexpr NamedColor kColors[] = {
    {"aqua", {0, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},         {"brown", Color::FromBytes(0xa5, 0x2a, 0x2a)},
    {"cyan", {0, 1, 1, 1}},         {"darkblue", Color::FromBytes(0x00, 0x00, 0xa0)},
    {"fuchsia", {1, 0, 1, 1}},      {"green", Color::FromBytes(0x00, 0x80, 0x00)},
    {"grey", Color::FromBytes(0x80, 0x80, 0x80)}, {"gray", Color::FromBytes(0x80, 0x80, 0x80)},
    {"lightblue", Color::FromBytes(0xad, 0xd8, 0xe6)}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},      {"maroon", Color::FromBytes(0x80, 0x00, 0x00)},
    {"navy", Color::FromBytes(0x00, 0x00, 0x80)}, {"olive", Color::FromBytes(0x80, 0x80, 0x00)},
    {"orange", Color::FromBytes(0xff, 0xa5, 0x00)}, {"purple", Color::FromBytes(0x80, 0x00, 0x80)},
    {"red", {1, 0, 0, 1}},          {"silver", Color::FromBytes(0xc0, 0xc0, 0xc0)},
    {"teal", Color::FromBytes(0x00, 0x80, 0x80)}, {"white", {1, 1, 1, 1}},
    {"yellow", Color::FromBytes(0xff, 0xff, 0x00)},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // plain char can give for UTF-8 bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Removes one pair of matching quotes. A value with mixed quotes, or a lone quote character, comes
// back unchanged.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { None, Color, Size, Bold, Italic };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  Color color;
  int size = 0;
};

// Reads the tag between '<' and '>' (exclusive); kind None when it is not one we know.
Tag ReadTag(std::string_view body) {
  Tag t;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    std::string name = Lower(body.substr(1));
    if (name == "color") t.kind = TagKind::Color;
    if (name == "size") t.kind = TagKind::Size;
    if (name == "b") t.kind = TagKind::Bold;
    if (name == "i") t.kind = TagKind::Italic;
    return t;
  }
  size_t eq = body.find('=');
  // Without '=' eq is npos, and substr then takes the whole body as the name.
  std::string name = Lower(body.substr(0, eq));
  if (eq == std::string_view::npos) {
    if (name == "b") t.kind = TagKind::Bold;
    if (name == "i") t.kind = TagKind::Italic;
    return t;
  }
  std::string_view value = Unquote(body.substr(eq + 1));
  if (name == "color") {
    std::string v(value);
    // The length test admits six or eight hex digits; a shorter form such as #f00 falls through to
    // the name lookup and fails there.
    bool ok = !v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9) && Color::TryParseHtml(v.c_str(), t.color);
    if (!ok) ok = ColorFromName(Lower(value), t.color);
    if (ok) t.kind = TagKind::Color;
  } else if (name == "size") {
    int n = 0;
    // from_chars stops at the first character that is no digit, so "40.5" gives 40 and the
    // fraction is dropped, while "40px" is refused. A number too large for int sets ec and is
    // refused too.
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // "40" and "40.5" are sizes; anything else is not a tag.
    bool ok = ec == std::errc{} && n > 0 && (p == value.data() + value.size() || *p == '.');
    if (ok) {
      t.kind = TagKind::Size;
      t.size = n;
    }
  }
  return t;
}

// Collects runs while tracking open tags. Each kind has its own stack or counter, so tags may
// overlap: in <b><color=red>x</b>y</color> the y is red but not bold.
class RunBuilder {
 public:
  explicit RunBuilder(const TextStyle& base) : base_(base) {}

  void Append(std::string_view s) {
    if (s.empty()) return;
    TextStyle st = Current();
    // Neighbours of equal style are merged, so a<b></b>c gives the single run "ac".
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      if (last.color == st.color && last.fontSize == st.fontSize && last.bold == st.bold && last.italic == st.italic) {
        last.text.append(s);
        return;
      }
    }
    runs_.push_back({std::string(s), st.color, st.fontSize, st.bold, st.italic});
  }

  // False when a closing tag closes nothing (it then stays as text).
  bool Apply(const Tag& t) {
    switch (t.kind) {
      case TagKind::Color: return Push(colors_, t.color, t.closing);
      case TagKind::Size: return Push(sizes_, t.size, t.closing);
      case TagKind::Bold: return Count(bold_, t.closing);
      case TagKind::Italic: return Count(italic_, t.closing);
      case TagKind::None: return false;
    }
    return false;
  }

  // Moves the runs out, so this must be the last call on the builder.
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  template <class T>
  static bool Push(std::vector<T>& stack, const T& v, bool closing) {
    if (!closing) {
      stack.push_back(v);
      return true;
    }
    if (stack.empty()) return false;
    // Dropping the innermost value brings back the enclosing one: closing the inner tag of
    // <size=20><size=30> returns to 20.
    stack.pop_back();
    return true;
  }
  static bool Count(int& n, bool closing) {
    if (!closing) {
      ++n;
      return true;
    }
    // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
    if (n == 0) return false;
    --n;
    return true;
  }
  TextStyle Current() const {
    TextStyle s = base_;
    if (!colors_.empty()) s.color = colors_.back();
    if (!sizes_.empty()) s.fontSize = sizes_.back();
    // Tags can add bold to the base style but not take it away.
    s.bold = base_.bold || bold_ > 0;
    s.italic = base_.italic || italic_ > 0;
    return s;
  }

  TextStyle base_;
  std::vector<Color> colors_;
  std::vector<int> sizes_;
  int bold_ = 0, italic_ = 0;
  std::vector<TextRun> runs_;
};
}  // namespace

// Leaves out untouched when the name is unknown.
bool ColorFromName(std::string_view name, Color& out) {
  for (const NamedColor& c : kColors) {
    if (name == c.name) {
      out = c.color;
      return true;
    }
  }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  RunBuilder b(base);
  if (!richText) {
    b.Append(text);
    return b.Take();
  }
  size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // With no '>' left there can be no further tag; the rest is appended as plain text after the
    // loop.
    if (close == std::string_view::npos) break;
    // In "a < b <i>" the first '<' meets another before any '>', so the scan restarts at the
    // second.
    if (nextOpen < close) {  // "<" that starts no tag
      i = nextOpen;
      continue;
    }
    Tag tag = ReadTag(text.substr(i + 1, close - i - 1));
    if (tag.kind == TagKind::None) {
      // plainStart stays where it is, so the unknown tag goes out with the surrounding plain text.
      i = close + 1;
      continue;
    }
    b.Append(text.substr(plainStart, i - plainStart));
    if (!b.Apply(tag)) b.Append(text.substr(i, close + 1 - i));
    i = close + 1;
    plainStart = i;
  }
  b.Append(text.substr(plainStart));
  return b.Take();
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, TextStyle{}, true)) out += r.text;
  return out;
}

}  // namespace engine
