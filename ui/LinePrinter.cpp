#include "ui/LinePrinter.h"

#include <algorithm>

namespace lineprinter {

LinePrinter::LinePrinter(Device& device, int pageWidth, int pageHeight)
    : device_(device), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

namespace {

// Where the UTF-8 character that starts at `at` ends: a line is only ever
// cut between characters.
std::size_t characterEnd(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

}  // namespace

// A piece that does not fit even on an empty line still gets its first
// character drawn, so an absurdly narrow page cannot loop for ever.
bool LinePrinter::write(std::string_view text) {
  while (!text.empty()) {
    const int room = pageWidth_ - x_;
    std::size_t fits = 0;
    for (std::size_t next = characterEnd(text, 0); device_.textWidth(text.substr(0, next)) <= room;
         next = characterEnd(text, next)) {
      fits = next;
      if (next >= text.size()) break;
    }
    if (fits == 0 && x_ == 0) fits = characterEnd(text, 0);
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
