#include "ui/LinePrinter.h"

#include <algorithm>

namespace lineprinter {

LinePrinter::LinePrinter(Device& device, int pageWidth, int pageHeight)
    : device_(device), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

// A piece that does not fit even on an empty line still gets its first
// character drawn, so an absurdly narrow page cannot loop for ever.
bool LinePrinter::write(std::string_view text) {
  while (!text.empty()) {
    const int room = pageWidth_ - x_;
    std::size_t fits = 0;
    while (fits < text.size() && device_.textWidth(text.substr(0, fits + 1)) <= room) ++fits;
    if (fits == 0 && x_ == 0) fits = 1;
    if (fits > 0) {
      const std::string_view piece = text.substr(0, fits);
      if (!device_.drawText(x_, y_, piece)) return false;
      x_ += device_.textWidth(piece);
      tallest_ = std::max(tallest_, device_.textHeight(piece));
      text.remove_prefix(fits);
    }
    if (!text.empty() && !lineEnd()) return false;
  }
  return true;
}

bool LinePrinter::lineEnd() {
  const int recorded = tallest_ > 0 ? tallest_ + 2 : 0;
  const int lineHeight = tallest_ > 0 ? recorded : device_.charHeight();
  x_ = 0;
  y_ += lineHeight;
  tallest_ = 0;
  if (y_ > pageHeight_ - 2 * recorded) {
    if (!device_.newPage()) return false;
    ++pages_;
    y_ = 0;
  }
  return true;
}

}  // namespace lineprinter
