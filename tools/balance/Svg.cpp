/*
 * Draws bar and range charts as SVG text, built by appending to one string. A shared frame turns
 * values and slot numbers into pixels, so marks, grid lines and labels line up. Both chart
 * functions first choose the top of the axis, then let Open write the title, grid and labels, then
 * add their marks and the closing tag. Text from the caller goes through Escape before it enters
 * the markup. No state is kept between calls.
 */
#include "Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace balance::svg {

namespace {

constexpr double kWidth = 560, kHeight = 220, kLeft = 52, kRight = 12, kTop = 30, kBottom = 34;

// `format` must take exactly one double. Output past 63 characters is cut, not overrun.
std::string Num(double v, const char* format) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string F(double v) { return Num(v, "%.1f"); }

// A round top for the axis: 1, 2 or 5 times a power of ten.
double NiceTop(double v) {
  // log10 has no finite result here; 1 also keeps the division in Frame::Y valid for a chart of
  // zeros.
  if (v <= 0) return 1;
  double p = std::pow(10.0, std::floor(std::log10(v)));
  // For 37 the power is 10, and 10 and 20 are too small, so the top is 50. For 72 the last factor
  // gives 100.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= v) return m * p;
  return 10 * p;
}

struct Frame {
  double top;
  size_t n;
  double PlotW() const { return kWidth - kLeft - kRight; }
  double PlotH() const { return kHeight - kTop - kBottom; }
  // SVG's y grows downward: 0 lands at 186 and the top value at 30. Values outside the axis are
  // clamped to its ends.
  double Y(double v) const { return kTop + PlotH() * (1 - std::clamp(v / top, 0.0, 1.0)); }
  // An empty chart counts as one slot, which avoids a division by zero.
  double Slot() const { return PlotW() / static_cast<double>(std::max<size_t>(1, n)); }
  double X(size_t i) const { return kLeft + Slot() * (static_cast<double>(i) + 0.5); }
};

// Leaves the svg element open; the caller appends its marks and then the closing tag.
std::string Open(const std::string& title, const Frame& f, const std::vector<std::string>& labels, const char* format) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + F(kWidth) + " " + F(kHeight) +
                  "\" width=\"" + F(kWidth) + "\" height=\"" + F(kHeight) + "\" role=\"img\">";
  s += "<title>" + Escape(title) + "</title>";
  s += "<text x=\"" + F(kLeft) + "\" y=\"18\" class=\"t\">" + Escape(title) + "</text>";
  // Steps of a fifth of 1 and 5 (0.2, 1), of a quarter of 2 (0.5).
  double lead = f.top / std::pow(10.0, std::floor(std::log10(f.top)));
  // The tolerance absorbs rounding in the division. A top of 20 gets lines at 0, 5, 10, 15 and 20;
  // a top of 50 gets steps of 10.
  int steps = std::fabs(lead - 2.0) < 1e-9 ? 4 : 5;
  for (int k = 0; k <= steps; ++k) {
    double v = f.top * k / steps;
    double y = f.Y(v);
    s += "<line x1=\"" + F(kLeft) + "\" x2=\"" + F(kWidth - kRight) + "\" y1=\"" + F(y) + "\" y2=\"" + F(y) +
         "\" class=\"g\"/>";
    s += "<text x=\"" + F(kLeft - 4) + "\" y=\"" + F(y + 4) + "\" class=\"a\" text-anchor=\"end\">" + Num(v, format) +
         "</text>";
  }
  // Every label when they fit, else every few.
  size_t every = std::max<size_t>(1, labels.size() / 20 + 1);
  // Up to 19 labels are all written; 45 labels give a step of 3, so 15 are written.
  for (size_t i = 0; i < labels.size(); i += every)
    s += "<text x=\"" + F(f.X(i)) + "\" y=\"" + F(kHeight - kBottom + 16) + "\" class=\"a\" text-anchor=\"middle\">" +
         Escape(labels[i]) + "</text>";
  return s;
}

}  // namespace

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Bars(const std::string& title, const std::vector<std::string>& labels, const std::vector<double>& values,
                 const char* format, std::optional<double> top) {
  double most = 0;
  for (double v : values) most = std::max(most, v);
  // A given `top` fixes the scale. A value above it is drawn at full height, while its tooltip
  // still prints the real number.
  Frame f{top ? *top : NiceTop(most), values.size()};
  std::string s = Open(title, f, labels, format);
  for (size_t i = 0; i < values.size(); ++i) {
    double w = f.Slot() * 0.7, x = f.X(i) - w / 2, y = f.Y(values[i]);
    s += "<rect x=\"" + F(x) + "\" y=\"" + F(y) + "\" width=\"" + F(w) + "\" height=\"" + F(f.Y(0) - y) +
         "\" class=\"b\"><title>" + Escape(labels[i]) + ": " + Num(values[i], format) + "</title></rect>";
  }
  return s + "</svg>";
}

std::string Ranges(const std::string& title, const std::vector<std::string>& labels, const std::vector<Range>& ranges,
                   const char* format, std::optional<double> line) {
  // Starting from the target keeps its line on the axis even when it lies above the ranges.
  double most = line.value_or(0);
  for (const Range& r : ranges)
    if (!r.empty) most = std::max(most, r.high);
  Frame f{NiceTop(most), ranges.size()};
  std::string s = Open(title, f, labels, format);
  if (line)
    s += "<line x1=\"" + F(kLeft) + "\" x2=\"" + F(kWidth - kRight) + "\" y1=\"" + F(f.Y(*line)) + "\" y2=\"" +
         F(f.Y(*line)) + "\" class=\"l\"/>";
  for (size_t i = 0; i < ranges.size(); ++i) {
    const Range& r = ranges[i];
    // The slot and its label stay, so the other bars keep their places.
    if (r.empty) continue;
    double w = f.Slot() * 0.45, x = f.X(i) - w / 2;
    double y0 = f.Y(r.high), y1 = f.Y(r.low);
    // At least one unit high, so a range whose low equals its high can still be seen.
    s += "<rect x=\"" + F(x) + "\" y=\"" + F(y0) + "\" width=\"" + F(w) + "\" height=\"" + F(std::max(1.0, y1 - y0)) +
         "\" class=\"r\"><title>" + Escape(labels[i]) + ": " + Num(r.low, format) + " to " + Num(r.high, format) +
         ", mean " + Num(r.mid, format) + "</title></rect>";
    s += "<line x1=\"" + F(x - 3) + "\" x2=\"" + F(x + w + 3) + "\" y1=\"" + F(f.Y(r.mid)) + "\" y2=\"" + F(f.Y(r.mid)) +
         "\" class=\"m\"/>";
  }
  return s + "</svg>";
}

}  // namespace balance::svg
