/*
 * Drives a system drop-down list by messages: the texts and the selection live in the window, with
 * no copy kept in the object, so queries ask the window. The user's selection comes back as a
 * WM_COMMAND reflected by the parent, and is passed on to onChange as an index.
 */
#include "ui/ComboBox.h"

#include "ui/WideText.h"

namespace ui {

namespace {
// The closed box's border and the selection field's margin around the text.
constexpr int kBoxFrame = 6;
}  // namespace

// A drop-down list's window height is its closed box plus the open list.
ComboBox::ComboBox(Control& parent, const Bounds& bounds, int listRows) : Control(&parent) {
  Bounds whole = bounds;
  // A box 24 high with 5 rows gives 24 * 6 = 144. These are still designed units;
  // createSystemWindow scales them.
  whole.height = bounds.height * (listRows + 1);
  createSystemWindow("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, whole);
}

void ComboBox::addChoice(const std::string& text) {
  SendMessageW(handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
}

void ComboBox::clearChoices() noexcept { SendMessageW(handle(), CB_RESETCONTENT, 0, 0); }

int ComboBox::choiceCount() const noexcept { return static_cast<int>(SendMessageW(handle(), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::choiceText(int index) const {
  const auto length = static_cast<int>(SendMessageW(handle(), CB_GETLBTEXTLEN, index, 0));
  if (length < 0) return {};
  // The reported length leaves out the terminator that CB_GETLBTEXT writes, so one more character
  // is allotted and cut off again below.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return narrow(text);
}

std::optional<int> ComboBox::choice() const noexcept {
  const auto index = static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0));
  if (index < 0) return std::nullopt;
  return index;
}

void ComboBox::setChoice(int index) noexcept { SendMessageW(handle(), CB_SETCURSEL, index, 0); }

bool ComboBox::droppedDown() const noexcept { return SendMessageW(handle(), CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

void ComboBox::closeList() noexcept { SendMessageW(handle(), CB_SHOWDROPDOWN, FALSE, 0); }

void ComboBox::setBoxHeight(int pixels) noexcept {
  // Item -1 is the selection field, not a list row: 30 pixels set it to 24, while 6 or fewer
  // change nothing.
  if (pixels > kBoxFrame) SendMessageW(handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), pixels - kBoxFrame);
}

std::optional<LRESULT> ComboBox::reflected(UINT message, WPARAM wParam, LPARAM) {
  // Other notifications stay unanswered, so the parent handles them as usual.
  if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE) return std::nullopt;
  if (const std::optional<int> index = choice(); index && onChange) onChange(*index);
  return 0;
}

}  // namespace ui
