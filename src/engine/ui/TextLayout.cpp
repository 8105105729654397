/*
 * Breaks styled runs into positioned lines. Atomise cuts the runs into words, stretches of spaces,
 * single wide characters and line breaks; LayoutText measures these atoms and decides where a new
 * line starts; LineBuilder collects them into spans and, in Finish, stacks and aligns the lines. A
 * run index travels from atom to span, so the caller can find the style of each piece in the runs
 * it passed in.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {
enum class AtomKind { Word, Space, Wide, Break };

// A piece of text no line break may cut (except a Word glued to the previous one across a style change).
struct Atom {
  int run;
  std::string text;
  AtomKind kind;
  bool glued;  // continues the previous word (no break opportunity before it)
  float width = 0.0f;
};

// Neighbouring characters of the same kind and run join one atom, so "ab cd" gives "ab", " " and
// "cd". Wide characters stay single because a line may break on either side of them.
std::vector<Atom> Atomise(const std::vector<TextRun>& runs) {
  std::vector<Atom> atoms;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    for (size_t i = 0; i < s.size();) {
      size_t start = i;
      uint32_t cp = NextCodepoint(s, i);
      std::string piece = s.substr(start, i - start);
      AtomKind kind = cp == '\n' ? AtomKind::Break : (cp == ' ' || cp == '\t') ? AtomKind::Space
                                                   : IsWideCodepoint(cp)       ? AtomKind::Wide
                                                                               : AtomKind::Word;
      // NextCodepoint has already moved i on, so skipping the carriage return cannot stall the
      // loop, and "\r\n" counts as one break.
      if (cp == '\r') continue;
      bool extend = kind != AtomKind::Break && kind != AtomKind::Wide && !atoms.empty() &&
                    atoms.back().kind == kind && atoms.back().run == static_cast<int>(r);
      if (extend) {
        atoms.back().text += piece;
        continue;
      }
      // A word whose style changes midway arrives as two atoms, since they belong to different
      // runs. The mark keeps the halves on one line.
      bool glued = kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word;
      atoms.push_back({static_cast<int>(r), piece, kind, glued});
    }
  }
  return atoms;
}

class LineBuilder {
 public:
  LineBuilder(const std::vector<TextRun>& runs, const TextLayoutSettings& s, const TextMeasurer& m)
      : runs_(runs), s_(s), m_(m) {}

  void Add(const Atom& a) {
    TextLayoutLine& line = Current();
    if (!line.spans.empty() && line.spans.back().run == a.run) {
      line.spans.back().text += a.text;
      line.spans.back().width += a.width;
    } else {
      line.spans.push_back({a.run, a.text, pen_, a.width});
    }
    pen_ += a.width;
    // Spaces move the pen but do not widen the line, so trailing spaces affect neither right or
    // centre alignment nor the measured width. Spaces before a later word count once that word is
    // added.
    if (a.kind != AtomKind::Space) line.width = pen_;
    NoteSize(runs_[static_cast<size_t>(a.run)].fontSize);
  }

  void NewLine() {
    // Makes sure the line being ended exists: a text starting with a line break then yields an
    // empty first line instead of losing it.
    Current();
    lines_.emplace_back();
    pen_ = 0.0f;
  }
  float pen() const { return pen_; }
  bool lineEmpty() { return Current().spans.empty(); }

  TextLayoutResult Finish() {
    Current();
    TextLayoutResult out;
    float top = 0.0f;
    for (size_t i = 0; i < lines_.size(); ++i) {
      TextLayoutLine& l = lines_[i];
      if (l.fontSize == 0) l.fontSize = s_.baseFontSize;
      l.height = m_.LineHeight(s_.font, l.fontSize);
      // Stops at the first line that does not fit, so later, smaller lines are dropped too. The
      // small tolerance keeps rounding from dropping a line that fits exactly.
      if (s_.truncate && top + l.height > s_.area.y + 0.01f) break;
      l.top = top;
      top += l.height * s_.lineSpacing;
      out.width = std::fmax(out.width, l.width);
      out.height = l.top + l.height;
      out.lines.push_back(std::move(l));
    }
    float dy = (s_.area.y - out.height) * VerticalAlignment(s_.alignment);
    for (TextLayoutLine& l : out.lines) {
      l.x = (s_.area.x - l.width) * HorizontalAlignment(s_.alignment);
      l.top += dy;
    }
    return out;
  }

 private:
  TextLayoutLine& Current() {
    if (lines_.empty()) lines_.emplace_back();
    return lines_.back();
  }
  void NoteSize(int size) {
    TextLayoutLine& l = Current();
    if (size > l.fontSize) l.fontSize = size;
  }

  const std::vector<TextRun>& runs_;
  const TextLayoutSettings& s_;
  const TextMeasurer& m_;
  std::vector<TextLayoutLine> lines_;
  float pen_ = 0.0f;
};
}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& s, const TextMeasurer& m) {
  std::vector<Atom> atoms = Atomise(runs);
  for (Atom& a : atoms) {
    const TextRun& r = runs[static_cast<size_t>(a.run)];
    if (a.kind != AtomKind::Break) a.width = m.Width(a.text, s.font, r.fontSize, r.bold, r.italic);
  }
  LineBuilder b(runs, s, m);
  bool wrap = s.wrapWidth > 0.0f;
  bool wrapped = false;  // the current line began by wrapping: its leading spaces go
  for (size_t i = 0; i < atoms.size();) {
    const Atom& a = atoms[i];
    if (a.kind == AtomKind::Break) {
      b.NewLine();
      wrapped = false;
      ++i;
      continue;
    }
    if (a.kind == AtomKind::Space) {
      if (!(wrapped && b.lineEmpty())) b.Add(a);
      ++i;
      continue;
    }
    // A word with its glued continuations moves to the next line as one.
    size_t end = i + 1;
    float width = a.width;
    while (end < atoms.size() && atoms[end].glued) width += atoms[end++].width;
    // Spaces never start a new line themselves; the next word does, if it would pass the wrap
    // width. A word wider than the whole width stays on an empty line and sticks out, as moving it
    // on would not help.
    if (wrap && !b.lineEmpty() && b.pen() + width > s.wrapWidth + 0.001f) {
      b.NewLine();
      wrapped = true;
    }
    for (; i < end; ++i) b.Add(atoms[i]);
  }
  return b.Finish();
}

}  // namespace engine
