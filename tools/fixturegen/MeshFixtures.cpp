// Writes the binary and compressed X fixtures of the D3DX tests from the text one-triangle mesh
// beside them, so that every encoding carries the same mesh:
//
//   mesh_fixtures <tests/fixtures/platform/d3dx9>
//
// triangle_bin.x: binary, 32-bit floats, with a template definition and a header object before
// the frames, as D3DX writes them; triangle_tzip.x: triangle.x compressed in blocks of 256
// bytes; triangle_bzip.x: the binary mesh with 64-bit floats, compressed in blocks of 128 bytes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CXFileEncoder.h"

namespace {

std::string TriangleBinary(bool doubles) {
  CXFileEncoder x(doubles);
  // template Header { <3D82AB43-62DA-11CF-AB39-0020AF71E433> WORD major; WORD minor; DWORD flags; }
  x.Token(CXFileEncoder::kTemplate).Token(CXFileEncoder::kName).DWord(6).Bytes("Header");
  x.Token(CXFileEncoder::kOpenBrace).Token(CXFileEncoder::kGuid);
  x.Bytes(std::string("\x43\xAB\x82\x3D\xDA\x62\xCF\x11\xAB\x39\x00\x20\xAF\x71\xE4\x33", 16));
  for (const char* member : {"major", "minor", "flags"}) {
    x.Token(CXFileEncoder::kDword).Token(CXFileEncoder::kName).DWord(5).Bytes(member);
    x.Token(CXFileEncoder::kSemicolon);
  }
  x.Close();
  x.Open("Header").Integers({1, 0, 1}).Close();
  x.Open("Frame", "Outer");
  x.Open("FrameTransformMatrix").Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}).Close();
  x.Open("Frame", "Inner");
  x.Open("FrameTransformMatrix").Floats({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 5, 0, 1}).Close();
  x.Open("Mesh", "Triangle").Integers({3}).Floats({1, 2, 3, 4, 5, 6, 7, 8, -9}).Integers({1, 3, 0, 1, 2});
  x.Open("MeshNormals").Integers({1}).Floats({0, 0, -1}).Integers({1, 3, 0, 0, 0}).Close();
  x.Open("MeshTextureCoords").Integers({3}).Floats({0.125, 0.25, 0.375, 0.5, 0.625, 0.75}).Close();
  x.Open("MeshMaterialList").Integers({1, 1, 0});
  x.Open("Material", "Red").Floats({1, 0, 0, 0.5, 12, 0.2, 0.3, 0.4, 0.05, 0.06, 0.07});
  x.Open("TextureFilename").String("tex\\red.bmp").Close();
  x.Close().Close().Close().Close().Close();
  return x.File();
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <tests/fixtures/platform/d3dx9>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  std::ifstream in(root / "triangle.x", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in || text.str().empty()) {
    fprintf(stderr, "%s: cannot read %s\n", argv[0], (root / "triangle.x").string().c_str());
    return 1;
  }
  const bool ok = Write(root / "triangle_bin.x", TriangleBinary(false)) &&
                  Write(root / "triangle_tzip.x", CXFileEncoder::Compress(text.str(), 256)) &&
                  Write(root / "triangle_bzip.x", CXFileEncoder::Compress(TriangleBinary(true), 128));
  if (!ok) {
    fprintf(stderr, "%s: cannot write the fixtures under %s\n", argv[0], root.string().c_str());
    return 1;
  }
  return 0;
}
