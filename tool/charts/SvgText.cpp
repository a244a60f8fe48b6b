/*
 * Escapes in a single pass over what PrintableText returns, so the ampersand that begins an
 * inserted entity is never escaped a second time.
 */
#include "charts/SvgText.h"

#include "support/Text.h"

namespace pprsolve {

std::string SvgText(const std::string& text) {
  std::string escaped;
  for (char character : PrintableText(text)) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

}  // namespace pprsolve
