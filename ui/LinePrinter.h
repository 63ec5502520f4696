#pragma once
// A line printer: text written line by line from the top-left corner of the
// printable area, cut at the page width, with a new page when the next line
// would not fit. The page itself is a device the caller supplies.

#include <string>
#include <string_view>

namespace lineprinter {

class Device {
 public:
  virtual ~Device() = default;
  // Width and height of `text` in the current font, in device pixels.
  virtual int textWidth(std::string_view text) = 0;
  virtual int textHeight(std::string_view text) = 0;
  // Height of the font's characters, for a line on which nothing was drawn.
  virtual int charHeight() = 0;
  // False on an output failure.
  virtual bool drawText(int x, int y, std::string_view text) = 0;
  virtual bool newPage() = 0;
};

class LinePrinter {
 public:
  LinePrinter(Device& device, int pageWidth, int pageHeight);

  // False as soon as the device reports an output failure.
  bool write(std::string_view text);
  bool lineEnd();

  int x() const noexcept { return x_; }
  int y() const noexcept { return y_; }
  int pages() const noexcept { return pages_; }

 private:
  Device& device_;
  int pageWidth_;
  int pageHeight_;
  int x_ = 0;
  int y_ = 0;
  int tallest_ = 0;  // tallest text drawn on the current line; 0 when none
  int pages_ = 1;
};

}  // namespace lineprinter
