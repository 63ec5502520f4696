#pragma once
// Whole files as text, byte for byte, for tests that check what was saved.
// Paths are UTF-8, opened through the system's wide names, so a folder
// outside the ANSI code page is reachable too.

#include <fstream>
#include <sstream>
#include <string>

#include "ui/WideText.h"

namespace testfiles {

inline std::string readFile(const std::string& path) {
  std::ifstream in(ui::wide(path).c_str(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(ui::wide(path).c_str(), std::ios::binary) << text;
}

}  // namespace testfiles
