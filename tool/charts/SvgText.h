// Text placed in an SVG chart.
#pragma once

#include <string>

namespace pprsolve {

// XML text of `text`, shown as the table shows it: control characters and
// bidirectional controls escaped (see PrintableText), then the XML
// specials `&`, `<`, `>` and `"` written as entities. Safe inside element
// text and inside double-quoted attribute values.
std::string SvgText(const std::string& text);

}  // namespace pprsolve
