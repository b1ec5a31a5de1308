#pragma once
// File names as the game's code and data write them: Shift-JIS bytes with '\' or '/' between the
// folders, as the Windows C runtime took them. Every file the game opens by name goes through here.

#include <cstdio>
#include <string>

// The host (UTF-8, '/') form of a name.
std::string AnsiPathToHost(const char* name);
// fopen and remove on the host form of the name, as on Windows: only regular files open, and a
// folder is never removed.
FILE* AnsiFileOpen(const char* name, const char* mode);
int AnsiFileRemove(const char* name);
