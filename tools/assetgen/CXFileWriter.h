#pragma once
// Writes a built mesh as a text X file ("xof 0303txt 0032"): one frame holding one mesh with its
// normals, texture coordinates and a material list whose materials are written inline, each
// with its texture file name when it has one. Numbers have six decimals, so the bytes only
// depend on the mesh.

#include <string>

class CMeshBuilder;

class CXFileWriter {
 public:
  // The text of the file; the comment goes on a line of its own after the header.
  static std::string Format(const CMeshBuilder& mesh, const std::string& strComment);
  // 1 when the file was written, 0 otherwise (a message on stderr).
  static int Write(const std::string& strPath, const CMeshBuilder& mesh, const std::string& strComment);
};
