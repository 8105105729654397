#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The `maw` options as a page address's query ("?autoplay=classic&seed=1&headless=1"): the same names, without
// the dashes, and the same meanings. Each name=value becomes "--name value"; the switch `headless` takes 1, true,
// yes or nothing to be on, 0, false or no to be off. Names and values are percent-decoded ('+' is a blank); a
// name may repeat where the option does (open-panel). Parsing the result with ParseOptions gives the same
// messages as the command line for unknown names and bad values. False, with a message, for a query that
// cannot be decoded.
bool QueryToArguments(std::string_view query, std::vector<std::string>& out, std::string& error);

// Percent-decoding of one query part; false for a '%' not followed by two hex digits.
bool DecodeQueryPart(std::string_view part, std::string& out);

}  // namespace app
