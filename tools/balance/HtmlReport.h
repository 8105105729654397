#pragma once
#include <string>

#include "Figures.h"

namespace balance {

// report.html from report.json's numbers: one page, its charts inline SVG, readable offline in any browser.
std::string HtmlReport(const Json& report);

}  // namespace balance
