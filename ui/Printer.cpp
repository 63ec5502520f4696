#include "ui/Printer.h"

// commdlg.h needs windows.h first.
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <string_view>

#include "ui/Errors.h"
#include "ui/Fonts.h"
#include "ui/LinePrinter.h"

namespace ui {

namespace {

constexpr char kNoPrinter[] =
    "No printer is installed, so the shortcuts cannot be printed.\nInstall a printer and try again.";

template <typename T>
class Locked {
 public:
  explicit Locked(HGLOBAL memory) : memory_(memory), data_(static_cast<T*>(GlobalLock(memory))) {}
  ~Locked() {
    if (data_) GlobalUnlock(memory_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  T* get() const noexcept { return data_; }

 private:
  HGLOBAL memory_;
  T* data_;
};

// The text of one job drawn on the printer's device context.
class PageDevice : public lineprinter::Device {
 public:
  explicit PageDevice(HDC dc) : dc_(dc) {}

  int textWidth(std::string_view text) override { return extent(text).cx; }
  int textHeight(std::string_view text) override { return extent(text).cy; }
  int charHeight() override {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return metrics.tmHeight;
  }
  bool drawText(int x, int y, std::string_view text) override {
    return TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size())) != FALSE;
  }
  bool newPage() override { return EndPage(dc_) > 0 && StartPage(dc_) > 0; }

 private:
  SIZE extent(std::string_view text) {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size;
  }
  HDC dc_;
};

bool anyPrinter() {
  DWORD needed = 0;
  DWORD count = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  return needed > 0;
}

}  // namespace

Printer& printer() {
  static Printer current;
  return current;
}

// With no printer the dialog would show a box of its own (some systems
// ignore PD_NOWARNING) and leave the caller none the wiser; the reason is
// reported once, here, instead.
bool Printer::setup(HWND owner) {
  if (!anyPrinter()) throw AppError(kNoPrinter);
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hDevMode = devMode_.release();
  dialog.hDevNames = devNames_.release();
  dialog.Flags = PD_PRINTSETUP | PD_NOWARNING;
  const BOOL chosen = PrintDlgA(&dialog);
  devMode_.reset(dialog.hDevMode);
  devNames_.reset(dialog.hDevNames);
  if (chosen) return true;
  const DWORD error = CommDlgExtendedError();
  if (error == 0) return false;
  if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES || error == PDERR_PRINTERNOTFOUND)
    throw AppError(kNoPrinter);
  throw AppError("The printer setup cannot be shown (error " + std::to_string(error) + ").");
}

UniqueDC Printer::createDC() {
  if (devNames_) {
    Locked<DEVNAMES> names(devNames_.get());
    Locked<DEVMODEA> mode(devMode_.get());
    if (names.get()) {
      const char* base = reinterpret_cast<const char*>(names.get());
      const char* device = base + names.get()->wDeviceOffset;
      UniqueDC dc(CreateDCA(base + names.get()->wDriverOffset, device, nullptr, mode.get()));
      if (!dc) throw AppError(std::string("The printer \"") + device + "\" cannot be used.");
      return dc;
    }
  }
  PRINTDLGA fallback{};
  fallback.lStructSize = sizeof(fallback);
  fallback.Flags = PD_RETURNDEFAULT | PD_RETURNDC | PD_NOWARNING;
  const BOOL found = PrintDlgA(&fallback);
  UniqueGlobal mode(fallback.hDevMode);
  UniqueGlobal names(fallback.hDevNames);
  if (!found || !fallback.hDC) throw AppError(kNoPrinter);
  return UniqueDC(fallback.hDC);
}

bool Printer::printLines(const std::vector<std::string>& lines) {
  UniqueDC dc = createDC();
  const UniqueFont font = makeFont({.pixelHeight = MulDiv(fontSize_, GetDeviceCaps(dc.get(), LOGPIXELSY), 72)});
  SelectedObject selectFont(dc.get(), font.get());
  SetBkMode(dc.get(), TRANSPARENT);

  DOCINFOA document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = "";
  if (StartDocA(dc.get(), &document) <= 0) return false;
  bool written = StartPage(dc.get()) > 0;
  if (written) {
    PageDevice page(dc.get());
    lineprinter::LinePrinter out(page, GetDeviceCaps(dc.get(), HORZRES), GetDeviceCaps(dc.get(), VERTRES));
    for (const std::string& line : lines) {
      written = out.write(line) && out.lineEnd();
      if (!written) break;
    }
    if (EndPage(dc.get()) <= 0) written = false;
  }
  // The job ends whatever happened, or the spooler would keep it open.
  if (EndDoc(dc.get()) <= 0) written = false;
  return written;
}

}  // namespace ui
