/*
 * A native list view is driven by window messages, and its notifications are turned into calls on
 * the handlers. Adding, clearing and checking rows from code holds settingRows_ up while the
 * messages run; the system sends its notifications during them, and itemChanging and itemChanged
 * see the flag and stay silent. A user's click on a check box passes through twice: onCheckAsked
 * may refuse it before the change, and onChecked hears of it afterwards. The designed column
 * widths are kept beside the list so that the columns can be scaled again for another DPI.
 */
#include "ui/ListView.h"

#include "ui/ScopedFlag.h"
#include "ui/WideText.h"

namespace ui {

namespace {

constexpr UINT kCheckedImage = 2;  // the list's own state pictures: 1 unchecked, 2 checked

bool checkChanged(const NMLISTVIEW& change) noexcept {
  // The exclusive or leaves the bits that differ, and the mask keeps those of the state picture.
  // From unchecked to checked is 0x1000 ^ 0x2000 = 0x3000, so it counts; a mere change of
  // selection or focus gives 0.
  return (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK);
}

bool selectionChanged(const NMLISTVIEW& change) noexcept {
  return (change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED);
}

}  // namespace

ListView::ListView(Control& parent, const Bounds& bounds) : Control(&parent) {
  // Controls placed over the rows (a row's own choices) are children of the
  // list: clipping keeps its paint from covering them.
  createSystemWindow(
      WC_LISTVIEWA,
      WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
      WS_EX_CLIENTEDGE, bounds);
  // Passed as mask and as value, so these three styles are switched on and other extended styles
  // stay as they are.
  const DWORD extended = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
  SendMessageW(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
}

void ListView::addColumn(const std::string& title, int designedWidth) {
  std::wstring text = wide(title);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = text.data();
  column.cx = scale(designedWidth);
  // The count before the push is the new column's index, which puts it last and keeps
  // designedWidths_ in step with the list's columns. dpiChanged relies on that match.
  SendMessageW(handle(), LVM_INSERTCOLUMNW, designedWidths_.size(), reinterpret_cast<LPARAM>(&column));
  designedWidths_.push_back(designedWidth);
}

// Works from the designed widths and not the present ones, so rounding does not add up over
// several changes. A width the user dragged is replaced.
void ListView::dpiChanged() {
  for (std::size_t i = 0; i < designedWidths_.size(); ++i)
    SendMessageW(handle(), LVM_SETCOLUMNWIDTH, i, scale(designedWidths_[i]));
}

std::size_t ListView::rowCount() const noexcept {
  return static_cast<std::size_t>(SendMessageW(handle(), LVM_GETITEMCOUNT, 0, 0));
}

void ListView::clearRows() {
  const ScopedFlag setting(settingRows_);
  SendMessageW(handle(), LVM_DELETEALLITEMS, 0, 0);
}

void ListView::addRow(const std::vector<std::string>& cells, int picture, bool checked) {
  const ScopedFlag setting(settingRows_);
  std::wstring first = wide(cells.empty() ? std::string() : cells.front());
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = static_cast<int>(rowCount());
  item.pszText = first.data();
  item.iImage = picture;
  const auto row =
      static_cast<std::size_t>(SendMessageW(handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // The first cell went in with the row itself. The others can be set only once the row exists, at
  // the index the list returned.
  for (std::size_t column = 1; column < cells.size(); ++column) setCell(row, static_cast<int>(column), cells[column]);
  showCheck(row, checked);
}

void ListView::setCell(std::size_t row, int column, const std::string& text) {
  std::wstring value = wide(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = value.data();
  SendMessageW(handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

std::string ListView::cell(std::size_t row, int column) const {
  // Holds 1023 characters and the closing zero; longer text comes back cut. It starts zeroed, so a
  // request that copies nothing gives an empty string.
  wchar_t text[1024]{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = static_cast<int>(std::size(text));
  SendMessageW(handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return narrow(text);
}

bool ListView::checked(std::size_t row) const noexcept {
  const auto state = static_cast<UINT>(SendMessageW(handle(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  // The state picture's index sits in bits 12 to 15, so a checked row reads 0x2000 >> 12 = 2.
  return (state >> 12) == kCheckedImage;
}

void ListView::setChecked(std::size_t row, bool checked) {
  const ScopedFlag setting(settingRows_);
  showCheck(row, checked);
}

void ListView::showCheck(std::size_t row, bool checked) noexcept {
  LVITEMW item{};
  // The mask limits the change to the check box, so the row's selection and focus survive.
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? kCheckedImage : 1);
  SendMessageW(handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

std::optional<std::size_t> ListView::selectedRow() const noexcept {
  // Starting at -1 makes the search begin with the first row. The list answers -1 when no row is
  // selected, hence the signed type for the test below.
  const auto row = static_cast<int>(SendMessageW(handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

// settingRows_ is not raised here, so a selection that really changes is reported through
// onSelectionChanged. A handler that calls this must expect to be entered again.
void ListView::selectRow(std::size_t row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(handle(), LVM_ENSUREVISIBLE, row, FALSE);
}

RECT ListView::cellRect(std::size_t row, int column) const noexcept {
  // The rectangle carries the question as well as the answer: `top` holds the column and `left`
  // the part wanted, and the message overwrites both. They must be set before the call.
  RECT area{};
  area.top = column;
  area.left = LVIR_BOUNDS;
  SendMessageW(handle(), LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&area));
  // The first column's rectangle is the whole row's: its right end is the
  // second column's left.
  if (column == 0 && designedWidths_.size() > 1)
    area.right = area.left + static_cast<int>(SendMessageW(handle(), LVM_GETCOLUMNWIDTH, 0, 0));
  return area;
}

// LVS_SHAREIMAGELISTS, set at creation, keeps the list from destroying `pictures` along with its
// window. The caller frees them, and must keep them alive while the list shows them.
void ListView::setPictures(HIMAGELIST pictures) noexcept {
  SendMessageW(handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures));
}

void ListView::setAccessibleSource(AccessibleSource& source) {
  accessible_ = std::make_unique<AccessibleParts>(source);
}

void ListView::rowChanged(HWND list, std::size_t row) noexcept {
  // Accessibility numbers children from 1, with 0 for the list itself, so row 0 is child 1.
  AccessibleParts::nameChanged(list, static_cast<LONG>(row + 1));
}

// Scrolling moves the rows, and with them the place of anything shown over
// a row: the list's own handling runs first, so the new place is known.
LRESULT ListView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETOBJECT:
      // Without a source, or when it gives no answer, the question goes on to the system's own
      // handling.
      if (accessible_)
        if (const auto answer = accessible_->answer(handle(), wParam, lParam)) return *answer;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_SIZE: {
      const LRESULT result = Control::handleMessage(message, wParam, lParam);
      if (onScrolled) onScrolled();
      return result;
    }
    default:
      break;
  }
  return Control::handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> ListView::reflected(UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return std::nullopt;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
    case LVN_ITEMCHANGING:
      // Notification structures begin with an NMHDR, so the code has to be read first; it tells
      // which larger structure lParam really points to.
      return itemChanging(*reinterpret_cast<const NMLISTVIEW*>(lParam));
    case LVN_ITEMCHANGED:
      itemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
      return 0;
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
      return onKey && onKey(key) ? 1 : 0;
    }
    // Scrolling by other means than the messages in handleMessage, such as the arrow keys, is
    // caught here. One scroll can arrive by both ways, so onScrolled should bear being called
    // twice.
    case LVN_ENDSCROLL:
      if (onScrolled) onScrolled();
      return 0;
    default:
      return std::nullopt;
  }
}

// Answering TRUE keeps the check box as it was.
std::optional<LRESULT> ListView::itemChanging(const NMLISTVIEW& change) {
  // Zero lets the change go ahead. Selection and focus changes come through here too and pass
  // without a question.
  if (settingRows_ || change.iItem < 0 || !checkChanged(change) || !onCheckAsked) return 0;
  // The handler's true means "allow" while the system's TRUE means "prevent", hence the reversal.
  // The row still has its old state at this point, so checked() gives the value before the click.
  return onCheckAsked(static_cast<std::size_t>(change.iItem)) ? FALSE : TRUE;
}

void ListView::itemChanged(const NMLISTVIEW& change) {
  // A negative index names no single row, and cast to an unsigned type it would become a huge one.
  if (settingRows_ || change.iItem < 0) return;
  if (checkChanged(change) && onChecked)
    onChecked(static_cast<std::size_t>(change.iItem), (change.uNewState >> 12) == kCheckedImage);
  if (selectionChanged(change) && onSelectionChanged) onSelectionChanged();
}

}  // namespace ui
