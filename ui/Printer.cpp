#include "ui/Printer.h"

// commdlg.h needs windows.h first.
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>

#include <string>
#include <string_view>

#include "ui/Errors.h"
#include "ui/Fonts.h"
#include "ui/LinePrinter.h"
#include "ui/WideText.h"

namespace ui {

namespace {

constexpr char kNoPrinter[] =
    "No printer is installed, so the shortcuts cannot be printed.\nInstall a printer and try again.";
constexpr char kNoPrintingLibraries[] = "The system's printing libraries cannot be loaded, so the shortcuts cannot be printed.";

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
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
  }
  bool drawText(int x, int y, std::string_view text) override {
    const std::wstring units = wide(text);
    return TextOutW(dc_, x, y, units.c_str(), static_cast<int>(units.size())) != FALSE;
  }
  bool newPage() override { return EndPage(dc_) > 0 && StartPage(dc_) > 0; }

 private:
  SIZE extent(std::string_view text) {
    SIZE size{};
    const std::wstring units = wide(text);
    GetTextExtentPoint32W(dc_, units.c_str(), static_cast<int>(units.size()), &size);
    return size;
  }
  HDC dc_;
};

// The print spooler's and the common dialogs' libraries are loaded when the
// shortcuts are first printed, not at every start: loading the spooler's
// library makes the system look for its printers, which costs more than the
// rest of a start that only hands commands to a running copy. They come from
// the system folder only, never from the program's own.
class PrintingLibraries {
 public:
  static PrintingLibraries& get() {
    static PrintingLibraries libraries;
    return libraries;
  }

  decltype(&EnumPrintersW) enumPrinters = nullptr;
  decltype(&PrintDlgW) printDialog = nullptr;
  decltype(&CommDlgExtendedError) dialogError = nullptr;

 private:
  PrintingLibraries() : spooler_(loadSystemLibrary(L"winspool.drv")), dialogs_(loadSystemLibrary(L"comdlg32.dll")) {
    enumPrinters = function<decltype(&EnumPrintersW)>(spooler_.get(), "EnumPrintersW");
    printDialog = function<decltype(&PrintDlgW)>(dialogs_.get(), "PrintDlgW");
    dialogError = function<decltype(&CommDlgExtendedError)>(dialogs_.get(), "CommDlgExtendedError");
    if (!enumPrinters || !printDialog || !dialogError) throw AppError(kNoPrintingLibraries);
  }

  static UniqueModule loadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH]{};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return UniqueModule();
    return UniqueModule(LoadLibraryW((std::wstring(folder) + L"\\" + name).c_str()));
  }

  template <typename Function>
  static Function function(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }

  UniqueModule spooler_;
  UniqueModule dialogs_;
};

bool anyPrinter() {
  DWORD needed = 0;
  DWORD count = 0;
  PrintingLibraries::get().enumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0,
                                        &needed, &count);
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
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.hDevMode = devMode_.release();
  dialog.hDevNames = devNames_.release();
  dialog.Flags = PD_PRINTSETUP | PD_NOWARNING;
  const BOOL chosen = PrintingLibraries::get().printDialog(&dialog);
  devMode_.reset(dialog.hDevMode);
  devNames_.reset(dialog.hDevNames);
  if (chosen) return true;
  const DWORD error = PrintingLibraries::get().dialogError();
  if (error == 0) return false;
  if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES || error == PDERR_PRINTERNOTFOUND)
    throw AppError(kNoPrinter);
  throw AppError("The printer setup cannot be shown (error " + std::to_string(error) + ").");
}

UniqueDC Printer::createDC() {
  if (devNames_) {
    Locked<DEVNAMES> names(devNames_.get());
    Locked<DEVMODEW> mode(devMode_.get());
    if (names.get()) {
      // The offsets count characters from the record's start.
      const wchar_t* base = reinterpret_cast<const wchar_t*>(names.get());
      const wchar_t* device = base + names.get()->wDeviceOffset;
      UniqueDC dc(CreateDCW(base + names.get()->wDriverOffset, device, nullptr, mode.get()));
      if (!dc) throw AppError("The printer \"" + narrow(device) + "\" cannot be used.");
      return dc;
    }
  }
  PRINTDLGW fallback{};
  fallback.lStructSize = sizeof(fallback);
  fallback.Flags = PD_RETURNDEFAULT | PD_RETURNDC | PD_NOWARNING;
  const BOOL found = PrintingLibraries::get().printDialog(&fallback);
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

  DOCINFOW document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = L"";
  if (StartDocW(dc.get(), &document) <= 0) return false;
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
