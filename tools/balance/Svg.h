#pragma once
#include <optional>
#include <string>
#include <vector>

namespace balance {

// Small charts as inline SVG, drawn from the report's numbers alone (no script, no fonts, no network).
namespace svg {

struct Range {
  double low = 0, mid = 0, high = 0;  // e.g. min, mean, max
  bool empty = true;
};

std::string Escape(const std::string& text);

// One bar per label, from 0 to the value; `format` prints a value ("%.0f%%").
std::string Bars(const std::string& title, const std::vector<std::string>& labels, const std::vector<double>& values,
                 const char* format, std::optional<double> top = std::nullopt);
// Per label a bar from low to high with a mark at mid; an optional dashed line across (a target).
std::string Ranges(const std::string& title, const std::vector<std::string>& labels, const std::vector<Range>& ranges,
                   const char* format, std::optional<double> line = std::nullopt);

}  // namespace svg
}  // namespace balance
