// Writes the images and X meshes of the graphics tests: a resource folder in the shape of the
// game's common resources (sprite sheet, plate and mesh textures, meshes plain and exported by the
// DoGA tool) and the meshes of the lighting and camera tests. All of it is drawn here.
//
//   graphics_fixtures <tests/fixtures/graphics>
//
// Meshes are written for the game's right-handed world: seen from outside, every face runs
// clockwise on the screen, which is what counter-clockwise culling keeps. The DoGA tool's files
// are stored in its own axes, which the game turns back with (x, y, z) -> (-z, x, y).

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PngFile.h"

namespace {

struct Vec {
  double x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Normalized(Vec a) {
  const double f = 1.0 / std::sqrt(Dot(a, a));
  return {a.x * f, a.y * f, a.z * f};
}

struct Vertex {
  Vec position;
  Vec normal;
  double u, v;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::array<int, 3>> faces;
};

// A face of three vertices with the normal pointing away from the body: stored so that its
// (right-handed) winding is clockwise seen from the side the normal points to.
void AddFace(Mesh& mesh, int a, int b, int c) {
  const Vec p = mesh.vertices[a].position, q = mesh.vertices[b].position, r = mesh.vertices[c].position;
  const Vec outward = mesh.vertices[a].normal;
  if (Dot(Cross(q - p, r - p), outward) > 0) std::swap(b, c);
  mesh.faces.push_back({a, b, c});
}

// A quad p0 p1 p2 p3 (in order round it) of one normal, texture coordinates at its corners.
void AddQuad(Mesh& mesh, Vec p0, Vec p1, Vec p2, Vec p3, Vec normal) {
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({p0, normal, 0, 0});
  mesh.vertices.push_back({p1, normal, 1, 0});
  mesh.vertices.push_back({p2, normal, 1, 1});
  mesh.vertices.push_back({p3, normal, 0, 1});
  AddFace(mesh, base, base + 1, base + 2);
  AddFace(mesh, base, base + 2, base + 3);
}

// A box of the half sizes about the origin; each face shows the whole texture.
Mesh Box(double hx, double hy, double hz) {
  Mesh mesh;
  AddQuad(mesh, {-hx, hy, hz}, {hx, hy, hz}, {hx, -hy, hz}, {-hx, -hy, hz}, {0, 0, 1});
  AddQuad(mesh, {hx, hy, -hz}, {-hx, hy, -hz}, {-hx, -hy, -hz}, {hx, -hy, -hz}, {0, 0, -1});
  AddQuad(mesh, {hx, hy, hz}, {hx, hy, -hz}, {hx, -hy, -hz}, {hx, -hy, hz}, {1, 0, 0});
  AddQuad(mesh, {-hx, hy, -hz}, {-hx, hy, hz}, {-hx, -hy, hz}, {-hx, -hy, -hz}, {-1, 0, 0});
  AddQuad(mesh, {-hx, hy, -hz}, {hx, hy, -hz}, {hx, hy, hz}, {-hx, hy, hz}, {0, 1, 0});
  AddQuad(mesh, {-hx, -hy, hz}, {hx, -hy, hz}, {hx, -hy, -hz}, {-hx, -hy, -hz}, {0, -1, 0});
  return mesh;
}

// A UV sphere: rings x segments quads, the poles' quads one triangle each.
Mesh Sphere(double radius, int rings, int segments) {
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const double theta = M_PI * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const double phi = 2 * M_PI * s / segments;
      const Vec n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      mesh.vertices.push_back({{n.x * radius, n.y * radius, n.z * radius}, n, double(s) / segments, double(r) / rings});
    }
  }
  auto at = [segments](int r, int s) { return r * (segments + 1) + s; };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      if (r != 0) AddFace(mesh, at(r, s), at(r, s + 1), at(r + 1, s));
      if (r != rings - 1) AddFace(mesh, at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
  return mesh;
}

// A plane of size 2 x 2 in z = 0 facing +z, without texture coordinates' use.
Mesh Plane() {
  Mesh mesh;
  AddQuad(mesh, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, 1});
  return mesh;
}

// A pyramid on a square base, faces flat-shaded: the DoGA-exported piece.
Mesh Pyramid(double half, double height) {
  Mesh mesh;
  const Vec apex{0, height, 0};
  const Vec base[4] = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  for (int i = 0; i < 4; ++i) {
    const Vec a = base[i], b = base[(i + 1) % 4];
    Vec n = Normalized(Cross(b - a, apex - a));
    if (Dot(n, Vec{a.x + b.x, 0, a.z + b.z}) < 0) n = {-n.x, -n.y, -n.z};
    const int v = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({a, n, 0, 1});
    mesh.vertices.push_back({b, n, 1, 1});
    mesh.vertices.push_back({apex, n, 0.5, 0});
    AddFace(mesh, v, v + 1, v + 2);
  }
  AddQuad(mesh, base[0], base[1], base[2], base[3], {0, -1, 0});
  return mesh;
}

// The DoGA tool's axes for a point of the game's world: the inverse of (x, y, z) -> (-z, x, y).
Vec ToDoGA(Vec world) { return {world.y, world.z, -world.x}; }

Mesh InDoGAAxes(Mesh mesh) {
  for (Vertex& vertex : mesh.vertices) {
    vertex.position = ToDoGA(vertex.position);
    vertex.normal = ToDoGA(vertex.normal);
  }
  return mesh;
}

struct Material {
  double r, g, b, a;
  const char* texture;  // null for none
};

bool WriteX(const std::string& path, const char* comment, const Mesh& mesh, const Material& material) {
  FILE* file = fopen(path.c_str(), "w");
  if (!file) return false;
  fprintf(file, "xof 0303txt 0032\n\n// %s\n\nFrame Root {\n  Mesh Body {\n", comment);
  fprintf(file, "    %zu;\n", mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec p = mesh.vertices[i].position;
    fprintf(file, "    %.6f;%.6f;%.6f;%s\n", p.x + 0.0, p.y + 0.0, p.z + 0.0, i + 1 < mesh.vertices.size() ? "," : ";");
  }
  fprintf(file, "    %zu;\n", mesh.faces.size());
  for (size_t i = 0; i < mesh.faces.size(); ++i)
    fprintf(file, "    3;%d,%d,%d;%s\n", mesh.faces[i][0], mesh.faces[i][1], mesh.faces[i][2],
            i + 1 < mesh.faces.size() ? "," : ";");
  fprintf(file, "    MeshNormals {\n      %zu;\n", mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec n = mesh.vertices[i].normal;
    fprintf(file, "      %.6f;%.6f;%.6f;%s\n", n.x + 0.0, n.y + 0.0, n.z + 0.0, i + 1 < mesh.vertices.size() ? "," : ";");
  }
  fprintf(file, "      %zu;\n", mesh.faces.size());
  for (size_t i = 0; i < mesh.faces.size(); ++i)
    fprintf(file, "      3;%d,%d,%d;%s\n", mesh.faces[i][0], mesh.faces[i][1], mesh.faces[i][2],
            i + 1 < mesh.faces.size() ? "," : ";");
  fprintf(file, "    }\n    MeshTextureCoords {\n      %zu;\n", mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    fprintf(file, "      %.6f;%.6f;%s\n", mesh.vertices[i].u, mesh.vertices[i].v,
            i + 1 < mesh.vertices.size() ? "," : ";");
  fprintf(file, "    }\n    MeshMaterialList {\n      1;\n      %zu;\n", mesh.faces.size());
  for (size_t i = 0; i < mesh.faces.size(); ++i) fprintf(file, "      0%s\n", i + 1 < mesh.faces.size() ? "," : ";");
  fprintf(file, "      Material {\n        %.6f;%.6f;%.6f;%.6f;;\n        8.000000;\n", material.r, material.g,
          material.b, material.a);
  fprintf(file, "        0.200000;0.200000;0.200000;;\n        0.000000;0.000000;0.000000;;\n");
  if (material.texture) fprintf(file, "        TextureFilename {\n          \"%s\";\n        }\n", material.texture);
  fprintf(file, "      }\n    }\n  }\n}\n");
  return fclose(file) == 0;
}

uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

struct Image {
  uint32_t width, height;
  std::vector<uint32_t> pixels;
  Image(uint32_t w, uint32_t h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint32_t& At(uint32_t x, uint32_t y) { return pixels[size_t(y) * width + x]; }
  void Fill(uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, uint32_t color) {
    for (uint32_t y = y0; y < y0 + h; ++y)
      for (uint32_t x = x0; x < x0 + w; ++x) At(x, y) = color;
  }
  bool Write(const std::string& path) const { return WritePngFile(path.c_str(), width, height, pixels.data()); }
};

// Four 32 x 32 frames of a growing burst on the top row, ten 16 x 16 digits below, and a mask
// panel: the kinds of cut the common sprite sheet holds.
Image SpriteSheet() {
  Image image(128, 128, Rgb(0, 0, 0));
  for (int frame = 0; frame < 4; ++frame) {
    const double radius = 4 + 4 * frame;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - 15.5, y - 15.5);
        if (d < radius) image.At(32 * frame + x, y) = Rgb(255, 255 - int(d * 255 / radius), 32 * frame);
      }
  }
  // Digits as bars on a ground that reddens with the digit, so each cell differs.
  for (int digit = 0; digit < 10; ++digit) {
    const uint32_t x0 = 16 * (digit % 8), y0 = 32 + 16 * (digit / 8);
    image.Fill(x0, y0, 16, 16, Rgb(24 * digit, 64, 64));
    for (int bar = 0; bar <= digit && bar < 7; ++bar) image.Fill(x0 + 1 + 2 * bar, y0 + 2, 1, 12, Rgb(255, 255, 255));
  }
  image.Fill(0, 64, 128, 64, Rgb(0, 0, 96));
  image.Fill(8, 72, 112, 48, Rgb(240, 240, 255));
  return image;
}

// A 64 x 32 plate in two halves and a white border: which half lands where shows the texture
// coordinates.
Image PlateTexture() {
  Image image(64, 32, Rgb(255, 255, 255));
  image.Fill(1, 1, 31, 30, Rgb(255, 96, 0));
  image.Fill(32, 1, 31, 30, Rgb(0, 96, 255));
  return image;
}

// A 16 x 16 checker of four colours, so a turned or mirrored face shows.
Image MeshTexture() {
  Image image(16, 16, 0);
  const uint32_t colors[4] = {Rgb(230, 40, 40), Rgb(40, 200, 60), Rgb(40, 80, 230), Rgb(240, 220, 40)};
  for (uint32_t y = 0; y < 16; ++y)
    for (uint32_t x = 0; x < 16; ++x) image.At(x, y) = colors[(x / 8) + 2 * (y / 8)] - ((x + y) % 2 ? 0x101010u : 0);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <tests/fixtures/graphics>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  const std::filesystem::path common = root / "Resource" / "Common";
  const std::filesystem::path meshes = root / "meshes";
  std::filesystem::create_directories(common);
  std::filesystem::create_directories(meshes);
  const Material textured{1, 1, 1, 1, "Item.png"};
  const Material white{1, 1, 1, 1, nullptr};
  bool ok = SpriteSheet().Write((common / "Sprites.png").string()) &&
            PlateTexture().Write((common / "Plate.png").string()) && MeshTexture().Write((common / "Item.png").string()) &&
            WriteX((common / "ItemFlow.x").string(), "A textured box, 1 x 1 x 0.5.", Box(0.5, 0.5, 0.25), textured) &&
            WriteX((common / "Ball.x").string(), "A textured sphere of radius 1: 12 rings of 16 segments.",
                   Sphere(1, 12, 16), textured) &&
            WriteX((common / "Debris.x").string(), "A pyramid in the DoGA tool's axes, its apex up the game's y.",
                   InDoGAAxes(Pyramid(0.5, 1)), textured) &&
            WriteX((meshes / "cube.x").string(), "A textured unit cube about the origin.", Box(0.5, 0.5, 0.5),
                   textured) &&
            WriteX((meshes / "plane.x").string(), "A white 2 x 2 plane in z = 0 facing +z.", Plane(), white);
  if (!ok) {
    fprintf(stderr, "%s: cannot write the fixtures under %s\n", argv[0], root.string().c_str());
    return 1;
  }
  return 0;
}
