#pragma once
// The system's list view in report view, one row per item with a check box
// and a small picture, single selection. Row changes made by code report
// nothing, so handlers can rebuild the rows without re-entering themselves;
// the user's check box clicks, selection changes and keys are reported.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/AccessibleParts.h"
#include "ui/Control.h"

namespace ui {

class ListView : public Control {
 public:
  ListView(Control& parent, const Bounds& bounds);

  // Columns are designed at 96 DPI like every control, and placed again
  // at another DPI.
  void addColumn(const std::string& title, int designedWidth);

  std::size_t rowCount() const noexcept;
  void clearRows();
  // `cells` holds the first column's text and then the others'.
  void addRow(const std::vector<std::string>& cells, int picture, bool checked);
  void setCell(std::size_t row, int column, const std::string& text);
  std::string cell(std::size_t row, int column) const;
  bool checked(std::size_t row) const noexcept;
  void setChecked(std::size_t row, bool checked);
  std::optional<std::size_t> selectedRow() const noexcept;
  // Selects and focuses the row and scrolls it into view.
  void selectRow(std::size_t row);
  // Where a cell lies in the list's client area, in pixels.
  RECT cellRect(std::size_t row, int column) const noexcept;
  // The rows' pictures; the list does not own them.
  void setPictures(HIMAGELIST pictures) noexcept;

  // The user asks to turn a row's check box; false refuses.
  std::function<bool(std::size_t row)> onCheckAsked;
  std::function<void(std::size_t row, bool checked)> onChecked;
  std::function<void()> onSelectionChanged;
  // A key pressed in the list; true when handled.
  std::function<bool(WORD key)> onKey;
  // The rows moved under the controls placed over them.
  std::function<void()> onScrolled;

  // A screen reader's questions answered by `source` instead of the
  // system's (which under some systems says nothing about the rows).
  void setAccessibleSource(AccessibleSource& source);
  static void rowChanged(HWND list, std::size_t row) noexcept;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> reflected(UINT message, WPARAM wParam, LPARAM lParam) override;
  void dpiChanged() override;

 private:
  std::optional<LRESULT> itemChanging(const NMLISTVIEW& change);
  void itemChanged(const NMLISTVIEW& change);
  // The check box set without the flag: for callers that hold it already.
  void showCheck(std::size_t row, bool checked) noexcept;

  std::vector<int> designedWidths_;
  bool settingRows_ = false;
  std::unique_ptr<AccessibleParts> accessible_;
};

}  // namespace ui
