#pragma once
// A whole file read into memory, by the game's name for it (Shift-JIS, '\' between folders).

#include <cstdint>
#include <vector>

bool D3DX_ReadFileBytes(const char* file, std::vector<uint8_t>* bytes);
