#pragma once
// The program's current printer: chosen in the system's printer setup
// dialog (the default printer until then), with a font size, and a line
// printer that writes text onto its pages as one job.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Handles.h"

namespace ui {

namespace detail {
struct GlobalFreer {
  void operator()(HGLOBAL memory) const noexcept { GlobalFree(memory); }
};
}  // namespace detail
using UniqueGlobal = std::unique_ptr<void, detail::GlobalFreer>;

class Printer {
 public:
  // The printer setup dialog. False when the user cancels it; on OK the
  // chosen printer and its settings become the current printer. Throws
  // AppError with a plain reason when there is no printer to set up.
  bool setup(HWND owner);

  int fontSize() const noexcept { return fontSize_; }
  void setFontSize(int points) noexcept { fontSize_ = points; }

  // Prints the lines as one job with no title, from the top-left corner of
  // the printable area. False on an output failure; the job is ended in
  // every case. Throws AppError when the printer cannot be opened at all.
  bool printLines(const std::vector<std::string>& lines);

 private:
  UniqueDC createDC();

  UniqueGlobal devMode_;
  UniqueGlobal devNames_;
  int fontSize_ = 8;
};

Printer& printer();

}  // namespace ui
