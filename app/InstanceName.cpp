#include "app/InstanceName.h"

#include <algorithm>
#include <iterator>

// Backslashes must go because the system reads them in an object name as a
// namespace separator ("Local\", "Global\").
std::string mappingNameFor(std::string_view exePath) {
  std::string name;
  name.reserve(exePath.size());
  std::ranges::copy_if(exePath, std::back_inserter(name), [](char c) { return c != '\\' && c != ' '; });
  return name;
}
