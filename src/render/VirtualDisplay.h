#pragma once
// The desktop back end lives in render/desktop/; this path stays for the programs that include it by it.
#include "render/desktop/VirtualDisplay.h"
