#pragma once
// How a settings file's bytes become the program's UTF-8 text and back.
//
// A text that is all ASCII (every file the program wrote before it spoke
// Unicode) is written byte for byte as it stands. A text with anything else
// (a key name of some keyboard layouts) is written as UTF-16LE behind its
// byte order mark: the system's own profile functions read such a file as
// Unicode, so the file stays a valid settings file for them too. Reading
// accepts both, UTF-8 behind its mark as well, and takes a file without a
// mark as written in the system's ANSI code page, as earlier copies wrote it.

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// Decodes bytes in the system's ANSI code page into UTF-8.
using AnsiDecoder = std::function<std::string(std::string_view bytes)>;

std::string decodeSettingsBytes(std::string_view bytes, const AnsiDecoder& fromAnsi);
std::string encodeSettingsText(std::string_view utf8);

}  // namespace ui
