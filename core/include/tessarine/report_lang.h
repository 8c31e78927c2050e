// The language a program of the core reports in, from its environment.
#pragma once

#include "tessarine/lang.h"

namespace tessarine {

// TESSARINE_LANG when it is set, valid UTF-8 and not empty (even if it names
// no language), else LANG, else zh-TW.
Lang resolve_lang();

}  // namespace tessarine
