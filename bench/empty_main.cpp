// Does nothing: starting and ending this process is the baseline that the
// MCP session benchmark subtracts. It links the C++ runtime like the server.

#include <string>

int main(int argc, char** argv) {
  // Touch the C++ runtime so the same shared libraries are loaded as for the
  // server, without doing any work worth measuring.
  const std::string name(argc > 0 ? argv[0] : "");
  return name.empty() ? 1 : 0;
}
