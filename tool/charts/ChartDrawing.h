// What every chart of the tool draws with: one palette, one way to write a
// coordinate, one choice of tick step and text made safe for SVG.
#pragma once

#include <string>

namespace pprsolve {

// The charts' colours. An operation is amber wherever it is drawn, a
// system blue; teal marks a cycle (its window, its wrapped work).
namespace palette {
constexpr const char* kSystemFill = "#4a78b5";
constexpr const char* kSystemStroke = "#2c4d7a";
constexpr const char* kOperationFill = "#e9a23b";
constexpr const char* kOperationAlternateFill = "#f2c47a";  // every second operation of a stack
constexpr const char* kOperationStroke = "#a86b12";
constexpr const char* kWrapFill = "#2a9d8f";
constexpr const char* kCycleStroke = "#1d6e64";
constexpr const char* kItemFill = "#3d3d3d";
constexpr const char* kItemAlternateFill = "#8a8a8a";
constexpr const char* kCriticalStroke = "#d62828";
constexpr const char* kOverloadStroke = "#c0392b";
constexpr const char* kLinkStroke = "#555555";
}  // namespace palette

// A coordinate or length as the charts write it: at most two decimals,
// trailing zeros dropped ("12.5", "80"), never "-0".
std::string SvgNumber(double value);

// A "nice" tick step (1, 2 or 5 times a power of ten) for at most
// `maxTicks` intervals over `span`; 1 for a span that is not positive.
double TickStep(double span, int maxTicks);

// XML text of `text`, shown as the table shows it: control characters and
// bidirectional controls escaped (see PrintableText), then the XML
// specials `&`, `<`, `>` and `"` written as entities. Safe inside element
// text and inside double-quoted attribute values.
std::string SvgText(const std::string& text);

// The first line of a chart: the model's name, the view, the
// configuration shown and what the chart shows, e.g. `Car assembly plant,
// product-flow view, configuration City: products flowing ...`. Without a
// configuration it says "all configurations" for a model that has some,
// nothing for one that has none. Plain text: pass it through SvgText.
std::string ChartTitleText(const std::string& model, const std::string& view,
                           const std::string& configuration, bool modelHasConfigurations,
                           const std::string& words);

}  // namespace pprsolve
