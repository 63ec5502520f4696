#pragma once
// Resource ids shared by the resource script and the code.

#define IDI_ZENTARO 1
