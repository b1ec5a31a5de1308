/*
 * Turns a mesh into X file text held in one string, then writes that string to disk in binary
 * mode, so line ends stay as formatted. Positions, normals and texture coordinates all come from
 * the same vertex array in the same order, which lets one index serve for all three.
 */
#include "CXFileWriter.h"

#include <cstdio>

#include "CMeshBuilder.h"

namespace {

// Six decimals, without a sign on zero.
std::string Number(double v) {
  // A tiny negative such as -0.0000001 rounds to "-0.000000", so the sign is dropped after
  // formatting, not before.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  std::string s(text);
  if (s == "-0.000000") s = "0.000000";
  return s;
}

// Entries of a list are parted by commas and the last is closed by a semicolon: with n = 3, i = 0
// and 1 give a comma, i = 2 the semicolon.
std::string Separator(size_t i, size_t n) { return i + 1 < n ? ",\n" : ";\n"; }

}  // namespace

// The comment must stay on one line, as text after a line break would be read as part of the file.
std::string CXFileWriter::Format(const CMeshBuilder& mesh, const std::string& strComment) {
  const auto& vertices = mesh.GetVertices();
  const auto& faces = mesh.GetFaces();
  const auto& faceMaterials = mesh.GetFaceMaterials();
  const auto& materials = mesh.GetMaterials();
  std::string x = "xof 0303txt 0032\n\n// " + strComment + "\n\nFrame Root {\n  Mesh Body {\n";
  x += "    " + std::to_string(vertices.size()) + ";\n";
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& p = vertices[i].position;
    x += "    " + Number(p.x) + ";" + Number(p.y) + ";" + Number(p.z) + ";" + Separator(i, vertices.size());
  }
  // Written twice, once for the mesh and once inside MeshNormals, whose faces index normals; there
  // is one normal per vertex, so the same triples fit both.
  auto faceList = [&](const char* indent) {
    std::string s = std::string(indent) + std::to_string(faces.size()) + ";\n";
    for (size_t i = 0; i < faces.size(); ++i)
      s += std::string(indent) + "3;" + std::to_string(faces[i][0]) + "," + std::to_string(faces[i][1]) + "," +
           std::to_string(faces[i][2]) + ";" + Separator(i, faces.size());
    return s;
  };
  x += faceList("    ");
  x += "    MeshNormals {\n      " + std::to_string(vertices.size()) + ";\n";
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& n = vertices[i].normal;
    x += "      " + Number(n.x) + ";" + Number(n.y) + ";" + Number(n.z) + ";" + Separator(i, vertices.size());
  }
  x += faceList("      ");
  x += "    }\n    MeshTextureCoords {\n      " + std::to_string(vertices.size()) + ";\n";
  for (size_t i = 0; i < vertices.size(); ++i)
    x += "      " + Number(vertices[i].u) + ";" + Number(vertices[i].v) + ";" + Separator(i, vertices.size());
  x += "    }\n    MeshMaterialList {\n      " + std::to_string(materials.size()) + ";\n      " +
       std::to_string(faces.size()) + ";\n";
  // One material index per face, so this list must be as long as the face count written just
  // above.
  for (size_t i = 0; i < faceMaterials.size(); ++i)
    x += "      " + std::to_string(faceMaterials[i]) + Separator(i, faceMaterials.size());
  for (const auto& m : materials) {
    // In the doubled semicolons the first ends the last number and the second ends the colour;
    // power is a lone number and takes one.
    x += "      Material {\n        " + Number(m.r) + ";" + Number(m.g) + ";" + Number(m.b) + ";" + Number(m.a) +
         ";;\n        " + Number(m.power) + ";\n        " + Number(m.sr) + ";" + Number(m.sg) + ";" + Number(m.sb) +
         ";;\n        " + Number(m.er) + ";" + Number(m.eg) + ";" + Number(m.eb) + ";;\n";
    if (!m.strTexture.empty()) x += "        TextureFilename {\n          \"" + m.strTexture + "\";\n        }\n";
    x += "      }\n";
  }
  x += "    }\n  }\n}\n";
  return x;
}

int CXFileWriter::Write(const std::string& strPath, const CMeshBuilder& mesh, const std::string& strComment) {
  const std::string text = Format(mesh, strComment);
  FILE* file = std::fopen(strPath.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", strPath.c_str());
    return 0;
  }
  const bool bWritten = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !bWritten) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", strPath.c_str());
    return 0;
  }
  return 1;
}
