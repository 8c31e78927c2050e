/*
 * Picks the report language from TESSARINE_LANG and LANG, either of which may be unset.
 */
#include "tessarine/report_lang.h"

#include "../platform/env.h"

namespace tessarine {

Lang resolve_lang() {
  return resolve_lang(platform::env_text("TESSARINE_LANG"), platform::env_text("LANG"));
}

}  // namespace tessarine
