/*
 * Connects the window picker and the program lookup to the lock's choice. A live target comes
 * first: its program is what gets remembered and its title is what gets described. The remembered
 * program stands in when there is no such window.
 */
#include "settings/WindowPick.h"

#include "core/Globals.h"
#include "lock/ProcessPath.h"
#include "lock/ProgramFinder.h"
#include "lock/ProgramMatch.h"
#include "lock/WindowInFront.h"
#include "picker/uselectWindow.h"
#include "settings/SettingsLogic.h"
#include "ui/WideText.h"

namespace settings {

namespace {

constexpr char kNoTargetText[] =
    "Select the application first: Zentaro remembers the program of the window you select.";
constexpr char kUnknownProgramText[] =
    "Zentaro cannot tell which program shows this window (the program does not let itself be asked), so it cannot "
    "remember it.";

void tell(HWND owner, const char* text) {
  MessageBoxW(owner, ui::wide(text).c_str(), L"Zentaro", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

const char* unknownProgramText() noexcept { return kUnknownProgramText; }

HWND pickWindow(const ui::Form& settings) {
  forms().FselectWindow->showModal(&settings);
  const PickerState& picked = pickerState();
  // PickedWindow counts only when PickMade is 1; any other ending of the picker gives nullptr.
  return picked.PickMade == 1 ? picked.PickedWindow : nullptr;
}

void findRememberedTarget(lock::LockChoice& choice) {
  if (!choice.rememberedProgram().empty()) choice.setTarget(lock::findProgramWindow(choice.rememberedProgram()));
}

bool rememberTargetProgram(lock::LockChoice& choice, HWND owner) {
  if (!choice.targetExists()) {
    // A program remembered earlier is enough: it stays as it is and no box appears.
    if (!choice.rememberedProgram().empty()) return true;
    tell(owner, kNoTargetText);
    return false;
  }
  const std::string path = WindowExePath(static_cast<HWND>(choice.target()));
  // Set even when the path is empty, so the program of an earlier target does not stay behind for
  // this one.
  choice.setRememberedProgram(path);
  if (path.empty()) tell(owner, kUnknownProgramText);
  return !path.empty();
}

std::string targetDescription(const lock::LockChoice& choice) {
  if (choice.targetExists()) {
    const HWND target = static_cast<HWND>(choice.target());
    return describeWindow(lock::windowTitle(target), WindowExePath(target));
  }
  const std::string& program = choice.rememberedProgram();
  // With no live window there is no title to show, so the program's file name takes its place.
  return program.empty() ? std::string() : describeWindow(lock::fileNameOf(program), program);
}

}  // namespace settings
