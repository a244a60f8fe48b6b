/*
 * Formats coordinates, picks axis steps and builds the titles and escaped text that charts put
 * into SVG; the functions share no state and none calls another.
 */
#include "charts/ChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/Text.h"

namespace pprsolve {

std::string SvgNumber(double value) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  // Fixed notation with two decimals guarantees a point, so stripping zeros stops there: 80 goes
  // "80.00", "80.", "80".
  text.precision(2);
  text << value;
  std::string shown = text.str();
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0".
  if (shown == "-0") shown = "0";
  return shown;
}

double TickStep(double span, int maxTicks) {
  // Negated so that NaN also takes this exit.
  if (!(span > 0.0)) return 1.0;
  const double rough = span / std::max(maxTicks, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  // Span 45 with 10 ticks: rough 4.5, magnitude 1, so 5 is the first factor that reaches it.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * magnitude >= rough) return factor * magnitude;
  }
  return 10.0 * magnitude;
}

std::string SvgText(const std::string& text) {
  std::string escaped;
  for (char character : PrintableText(text)) AppendXmlCharacter(escaped, character, true);
  return escaped;
}

std::string ChartTitleText(const std::string& model, const std::string& view,
                           const std::string& configuration, bool modelHasConfigurations,
                           const std::string& words) {
  std::string title = PrintableText(model);
  auto add = [&title](const std::string& part) {
    if (part.empty()) return;
    title += (title.empty() ? "" : ", ") + part;
  };
  add(view);
  if (!configuration.empty()) {
    add("configuration " + PrintableText(configuration));
  } else if (modelHasConfigurations) {
    add("all configurations");
  }
  // Without a title so far, the words stand alone, with no leading colon.
  if (!words.empty()) title += (title.empty() ? "" : ": ") + words;
  return title;
}

}  // namespace pprsolve
