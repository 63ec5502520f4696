// The baseline of the command-line benchmark: a windowed program built and
// linked as Zentaro is, that starts and ends at once.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }
