// Whole files as strings, for fixtures and checks.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessarine::testing {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Creates the missing parent folders first.
inline void write_file(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tessarine::testing
