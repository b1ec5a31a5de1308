#pragma once
// What every fuzz target shares: a folder of its own for the process, the error and debug logs
// inside it (so that their lines are formatted and written as in the game; emptied when they
// grow), and the input written to a file there, because the readers read by name.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's folder, made on first use and removed at exit.
const std::string& Folder();
std::string PathOf(const std::string& name);
// Writes the input to the named file of the folder; its path.
std::string WriteInput(const char* pszName, const uint8_t* data, size_t size);
// Makes the folder the working folder, for readers whose files name others relative to it; the
// paths among the fuzzer's arguments (inputs, corpus folders, -dict= and the like) are made
// absolute first so that they still name what they named. For LLVMFuzzerInitialize.
void WorkInFolder(int* pArgc, char*** pArgv);
// Copies a file of tests/fixtures (or data/) into the folder under the given name.
bool CopyFixture(const std::string& source, const std::string& name);

}  // namespace fuzz
