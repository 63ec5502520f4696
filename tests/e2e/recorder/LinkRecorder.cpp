// Stands in for the web browser and the mail program of the test prefix:
// the shell starts it with the file to write and the address it was asked to
// open, and it writes the address into that file.
//   LinkRecorder.exe RECORD_FILE ADDRESS

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

std::string narrow(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  result.resize(result.find('\0'));
  return result;
}

}  // namespace

// The plain entry point, since this small program is linked without the
// wide one; its arguments come from the wide command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 3) return 2;
  const std::string address = narrow(arguments[2]);
  // Written beside the record and then moved over it, so a reader never
  // sees half an address.
  const std::wstring record = arguments[1];
  const std::wstring partial = record + L".part";
  LocalFree(arguments);
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, address.data(), static_cast<DWORD>(address.size()), &written, nullptr);
  CloseHandle(file);
  if (!ok || !MoveFileExW(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) return 4;
  return 0;
}
