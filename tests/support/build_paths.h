// Where the build put the programs under test, and where the sources are.
//
// Only build_paths.cpp is compiled with these paths: a path in a definition
// every test file sees would make each of them compile differently in every
// clone and build folder, and the compiler cache could serve none of them.
#pragma once

namespace tessarine::testing {

const char* mcp_bin();     // tessarine-mcp, as built
const char* engine_bin();  // tessarine-engine, as built
const char* source_dir();  // the checkout
// The developer tools' folder variables the build read from the junk rules,
// one a line.
const char* tool_folder_list();

}  // namespace tessarine::testing
