#pragma once
// Text X files rewritten into the forms that Assimp's X importer reads as D3DX reads the file:
// - a material that a mesh's material list names by reference is written out in the list, and
//   the file's own material declarations go (the importer gives referenced materials the subsets
//   of their place in the file, and counts unreferenced ones);
// - a mesh outside any frame gets a frame of its own (the importer drops the framed meshes of a
//   file that also has one outside);
// - a mesh without a material list gets one with a single white material, so that subset 0 is
//   its faces (the importer gives such a mesh another mesh's first material);
// - texture file names become their numbers in textureNames, which keeps their bytes.

#include <cstdint>
#include <string>
#include <vector>

// Whether the file is in the text format (binary and compressed files are read as they are).
bool D3DX_IsXText(const std::vector<uint8_t>& file);
// False when a text file's braces or quotes do not close (the importer leaks what it had read
// when it meets such a file).
bool D3DX_RewriteXText(const std::vector<uint8_t>& file, std::string* text, std::vector<std::string>* textureNames);
