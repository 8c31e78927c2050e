// Times as the special check writes and reads them.
#pragma once

#include <cstdint>
#include <string>

namespace tessarine::spc {

// "yyyy-MM-dd HH:mm" in the process's time zone.
std::string local_minute(std::int64_t seconds_since_epoch);

}  // namespace tessarine::spc
