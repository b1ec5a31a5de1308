// Frames drawn the way the game draws them, some against the same triangles in one GL call: 2,000
// sprites through the device (one DrawPrimitiveUP of two screen-space triangles per sprite, the
// texture set before each) and through the graphics object's DrawSprite; 200 lit, textured X
// meshes, through the device and through Draw3DObject; 40 lines of Japanese text, with D3DX and
// with GDI, through the device and through a text window's DrawString.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/CDGControlBody.h"
#include "platform/D3DX9.h"
#include "platform/GDI.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

// kSide is both the texture's size and the sprite's size on screen, so one texel covers one pixel.
constexpr UINT kWidth = 640, kHeight = 480, kQuads = 2000, kSide = 32;
constexpr DWORD kFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The field order is fixed by kFVF: four position floats, the colour, then one pair of texture
// coordinates. That makes 16 + 4 + 8 = 28 bytes, the stride passed to the draw calls. The
// positions are screen pixels, already transformed, which is why rhw is set to 1.
struct CVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Where the sprites go (top-left corners on the screen) and their colours.
struct CPlace {
  int nX, nY;
  D3DCOLOR color;
};

// The seed is fixed, so the sprite benchmarks get the same 2,000 places in every run and can be
// compared.
std::vector<CPlace> Places() {
  std::vector<CPlace> places;
  uint32_t seed = 12345;
  auto next = [&seed](UINT range) {
    // A linear congruential generator modulo 2^32. Its low bits repeat after short periods, so the
    // result is taken from the upper 16 bits.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  for (UINT q = 0; q < kQuads; ++q) {
    // The ranges are 0 to 607 and 0 to 447, which keeps a 32-pixel sprite wholly on the screen.
    const int nX = next(kWidth - kSide), nY = next(kHeight - kSide);
    // The colour is opaque and differs from sprite to sprite: q = 2 gives 2 * 977 = 1954, so
    // 0xFF0007A2.
    places.push_back(CPlace{nX, nY, 0xFF000000u | (q * 977u & 0xFFFFFFu)});
  }
  return places;
}

HWND CreateBenchWindow() {
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                          nullptr, nullptr, "BenchGraphics", nullptr};
  RegisterClassExA(&windowClass);
  // A popup window has no frame, so its client area is the full 640 x 480 of the back buffer. The
  // result is null on failure, and the scenes test for that.
  return CreateWindowExA(0, "BenchGraphics", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

class CScene {
 public:
  // A lockable back buffer is the one GDI-text mode asks for.
  explicit CScene(bool lockable = false) {
    D3D9Testing::Reset();
    m_hWnd = CreateBenchWindow();
    m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = kWidth;
    params.BackBufferHeight = kHeight;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.SwapEffect = D3DSWAPEFFECT_FLIP;
    params.hDeviceWindow = m_hWnd;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D24X8;
    // Presenting is not tied to the display's refresh, which would otherwise put a floor under the
    // frame times.
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    params.Flags = lockable ? D3DPRESENTFLAG_LOCKABLE_BACKBUFFER : 0;
    // An early return leaves m_pTexture null, and that is what IsReady reports. The destructor
    // releases only what was created, so a half-built scene can still be destroyed.
    if (!m_hWnd || !m_pD3D ||
        FAILED(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &m_pDevice)))
      return;
    m_pDevice->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_pTexture, nullptr);
    D3DLOCKED_RECT locked;
    m_pTexture->LockRect(0, &locked, nullptr, 0);
    // The product is shifted before the OR, so it fills only the lower 24 bits and alpha stays
    // 0x80. Texel 1 is 2654435761 = 0x9E3779B1, shifted to 0x9E3779, so 0x809E3779. Indexing
    // straight through relies on a row pitch of 32 * 4 = 128 bytes.
    for (UINT i = 0; i < kSide * kSide; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0x80000000u | i * 2654435761u >> 8;
    m_pTexture->UnlockRect(0);
    // The game's sprite state: blending on, texture times diffuse.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // By default stage 0 takes alpha from the texture alone, so the product has to be asked for.
    // Here the texture's 0x80 times the opaque vertex alpha gives 128 / 255, and each sprite
    // covers about half of what lies under it.
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    for (const CPlace& place : Places()) {
      const float x = static_cast<float>(place.nX), y = static_cast<float>(place.nY);
      const D3DCOLOR color = place.color;
      CVertex tl{x, y, 0, 1, color, 0, 0}, tr{x + kSide, y, 0, 1, color, 1, 0};
      CVertex bl{x, y + kSide, 0, 1, color, 0, 1}, br{x + kSide, y + kSide, 0, 1, color, 1, 1};
      // Two triangles share the diagonal from top right to bottom left. Both run clockwise on the
      // screen, the winding that Direct3D's default culling keeps. Six vertices per sprite put
      // sprite q at index q * 6, which the drawing loop relies on.
      m_aryVertices.insert(m_aryVertices.end(), {tl, tr, bl, bl, tr, br});
    }
  }
  // Resources go in the reverse order of their creation, and the window layer is reset only after
  // the device is gone.
  ~CScene() {
    if (m_pTexture) m_pTexture->Release();
    if (m_pDevice) m_pDevice->Release();
    if (m_pD3D) m_pD3D->Release();
    Win32_Test_Reset();
  }

  bool IsReady() const { return m_pTexture != nullptr; }

  // Runs one frame around the given draw. FinishDrawing is part of the frame, so its cost falls
  // inside the measured time. The device must exist, so test IsReady first.
  template <class Draw>
  void Frame(Draw&& draw) {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    m_pDevice->BeginScene();
    draw();
    m_pDevice->EndScene();
    D3D9Testing::FinishDrawing(m_pDevice);
  }

  IDirect3DDevice9* m_pDevice = nullptr;
  IDirect3DTexture9* m_pTexture = nullptr;
  std::vector<CVertex> m_aryVertices;

 private:
  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
};

void BM_SpritesThroughTheDevice(benchmark::State& state) {
  CScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  // The game's 2D draw: a static six-vertex scratch record, filled and drawn per sprite.
  static CVertex scratch[6];
  for (auto _ : state)
    scene.Frame([&] {
      for (UINT q = 0; q < kQuads; ++q) {
        for (int i = 0; i < 6; ++i) scratch[i] = scene.m_aryVertices[q * 6 + i];
        // Texture and vertex format are set again for every sprite although they do not change:
        // the cost of those calls is part of what is measured.
        scene.m_pDevice->SetTexture(0, scene.m_pTexture);
        scene.m_pDevice->SetFVF(kFVF);
        scene.m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, scratch, sizeof(CVertex));
      }
    });
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesThroughTheDevice)->Unit(benchmark::kMillisecond);

void BM_SpritesInOneGLCall(benchmark::State& state) {
  CScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state)
    scene.Frame([&] {
      scene.m_pDevice->SetTexture(0, scene.m_pTexture);
      scene.m_pDevice->SetFVF(kFVF);
      // The 12,000 vertices go out as 4,000 triangles with the state set once per frame. This is
      // the baseline for the per-sprite benchmarks, with the same items per iteration so that
      // their rates compare directly.
      D3D9Testing::DrawInOneGLCall(scene.m_pDevice, kQuads * 2, scene.m_aryVertices.data(), sizeof(CVertex));
    });
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesInOneGLCall)->Unit(benchmark::kMillisecond);

// The graphics object on a window of the same size, with one 32 x 32 sprite drawn 2,000 times
// through the rotated and scaled DrawSprite, the game's most used draw.
class CSpriteScene {
 public:
  CSpriteScene() {
    D3D9Testing::Reset();
    HWND hWnd = CreateBenchWindow();
    // A failure here or at the texture leaves m_nSprite at -1, so IsReady is false and the
    // benchmark never calls Frame.
    if (!hWnd || !m_body.Initialize(hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr)) return;
    m_body.SetZBufferMode(0);
    const int nTexture = m_body.AddTextureForMovie("sheet", kSide, kSide);
    D3DLOCKED_RECT locked;
    if (nTexture < 0 || !m_body.LockTextureRect(nTexture, &locked, nullptr, 0)) return;
    // The same texel pattern as in CScene, half-transparent alpha included, so both sprite paths
    // blend the same picture.
    for (UINT i = 0; i < kSide * kSide; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0x80000000u | i * 2654435761u >> 8;
    m_body.UnlockTextureRect(nTexture);
    m_nSprite = m_body.AddSprite("sprite", nTexture, nullptr);
    // The rectangle's far corner is 31, the index of the last texel, not the size 32.
    m_body.SetSpriteRect(m_nSprite, 0, 0, kSide - 1, kSide - 1);
    m_aryPlaces = Places();
  }
  ~CSpriteScene() {
    // The graphics object lets go of its device before the window layer under it is reset.
    m_body.Release();
    Win32_Test_Reset();
  }

  bool IsReady() const { return m_nSprite >= 0; }

  void Frame() {
    m_body.Clear();
    m_body.StartToDraw();
    // The order is that of Places(), and it matters to the picture because the sprites overlap and
    // are blended.
    for (const CPlace& place : m_aryPlaces)
      m_body.DrawSprite(m_nSprite, place.nX, place.nY, 0.0f, 1.0f, 1.0f, place.color, 0.0f);
    m_body.EndToDraw();
    D3D9Testing::FinishDrawing(m_body.GetDeviceInfo()->m_pD3DDevice);
  }

 private:
  CDGControlBody m_body;
  int m_nSprite = -1;
  std::vector<CPlace> m_aryPlaces;
};

void BM_SpritesThroughDrawSprite(benchmark::State& state) {
  CSpriteScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no graphics object");
    return;
  }
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_SpritesThroughDrawSprite)->Unit(benchmark::kMillisecond);

// A sphere of rings x segments quads, two triangles each: its vertices (position, normal,
// texture coordinates) and faces, and the text X file that holds them with one textured material.
struct CSphere {
  // Eight floats, 32 bytes, in the order of D3DFVF_XYZ, D3DFVF_NORMAL and D3DFVF_TEX1, so an array
  // of these can be drawn directly.
  struct CVertex {
    float x, y, z, nx, ny, nz, u, v;
  };
  std::vector<CVertex> vertices;
  std::vector<int> indices;

  // Makes (rings + 1) * (segments + 1) vertices: 12 rings and 16 segments give 13 * 17 = 221
  // vertices and 12 * 16 * 2 = 384 triangles. The last column repeats the first one's positions
  // because the texture's u is 1 there and 0 at the start; sharing them would squeeze the whole
  // texture back into the last segment.
  CSphere(int rings, int segments) {
    for (int r = 0; r <= rings; ++r)
      for (int s = 0; s <= segments; ++s) {
        // The float factor comes first, so r / rings and s / segments are never divided as
        // integers. theta runs from the top pole to the bottom, phi once around.
        const float theta = 3.14159265f * r / rings, phi = 6.2831853f * s / segments;
        const float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
        // The radius is 1, so the position is also the unit normal.
        vertices.push_back(CVertex{x, y, z, x, y, z, static_cast<float>(s) / segments, static_cast<float>(r) / rings});
      }
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        // a and b are neighbours in ring r, c and d lie below them in the next ring. With 16
        // segments, r = 1 and s = 2 give a = 19, b = 20, c = 36, d = 37 and the triangles (19, 20,
        // 37) and (19, 37, 36).
        const int a = r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
        indices.insert(indices.end(), {a, b, d, a, d, c});
      }
  }

  std::string XFile() const {
    std::string positions, normals, texCoords, faces;
    char line[96];
    for (size_t i = 0; i < vertices.size(); ++i) {
      const CVertex& v = vertices[i];
      // In a text X file the elements of an array are separated by commas, and the last one ends
      // with a semicolon.
      const char* end = i + 1 < vertices.size() ? "," : ";";
      std::snprintf(line, sizeof line, "%f;%f;%f;%s\n", v.x, v.y, v.z, end);
      positions += line;
      std::snprintf(line, sizeof line, "%f;%f;%f;%s\n", v.nx, v.ny, v.nz, end);
      normals += line;
      std::snprintf(line, sizeof line, "%f;%f;%s\n", v.u, v.v, end);
      texCoords += line;
    }
    for (size_t f = 0; f < indices.size(); f += 3) {
      std::snprintf(line, sizeof line, "3;%d,%d,%d;%s\n", indices[f], indices[f + 1], indices[f + 2],
                    f + 3 < indices.size() ? "," : ";");
      faces += line;
    }
    const std::string vertexCount = std::to_string(vertices.size()) + ";\n";
    const std::string faceCount = std::to_string(indices.size() / 3) + ";\n";
    // The face list appears twice, for the mesh and for its normals, because normal i belongs to
    // vertex i and the indices are the same. The material list has one material and a single face
    // index 0, which puts the whole sphere in subset 0, the one DrawMeshes draws.
    return "xof 0303txt 0032\nFrame Ball {\nMesh Sphere {\n" + vertexCount + positions + faceCount + faces +
           "MeshNormals {\n" + vertexCount + normals + faceCount + faces + "}\nMeshTextureCoords {\n" + vertexCount +
           texCoords +
           "}\nMeshMaterialList {\n1;\n1;\n0;;\nMaterial {\n1.0;1.0;1.0;1.0;;\n8.0;\n0.2;0.2;0.2;;\n0.0;0.0;0.0;;\n"
           "TextureFilename {\n\"ball.png\";\n}\n}\n}\n}\n}\n";
  }
};

// The game's 3D layer: 200 spheres of 384 triangles in a grid before the camera, lit by one
// directional light.
class CMeshScene {
 public:
  static constexpr size_t kMeshes = 200;

  // Keeps a reference to the scene, which must outlive this object. The benchmarks declare the
  // scene first, so it is destroyed last and the mesh is released while the device still exists.
  explicit CMeshScene(CScene& scene) : m_scene(scene), m_sphere(12, 16) {
    if (!scene.IsReady()) return;
    // The process id in the name keeps benchmark processes that run at the same time from
    // overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vorlet-bench-sphere-" + std::to_string(::getpid()) + ".x");
    std::ofstream(file) << m_sphere.XFile();
    IDirect3DDevice9* device = scene.m_pDevice;
    HRESULT hr = D3DXLoadMeshFromXA(file.c_str(), D3DXMESH_MANAGED, device, nullptr, &m_pMaterials, nullptr, nullptr,
                                    &m_pMesh);
    // Removed before the result is tested, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    if (FAILED(hr)) return;
    // The material is copied out of the buffer. Its texture name is not used here: DrawMeshes sets
    // the scene's own texture.
    m_material = static_cast<const D3DXMATERIAL*>(m_pMaterials->GetBufferPointer())[0].MatD3D;
    // These settings replace the sprite state CScene left behind: depth test and lighting on,
    // blending off.
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF202020u);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    // The light travels towards +z, away from the camera at z = -30, so the sides of the spheres
    // facing the camera are lit.
    light.Direction = D3DVECTOR{-1, -1, 2};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0, 0, -30), at(0, 0, 0), up(0, 1, 0);
    device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    device->SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(&projection, 1.0f, 4.0f / 3.0f, 1.0f, 100.0f));
    // Twenty columns and ten rows, 2.2 apart, so spheres of diameter 2 do not touch; sphere 25 is
    // centred at (-10, -7.8). At a distance of 30 a view one radian high shows about 43.7 x 32.8
    // units, which holds the centres from x = -21 to 20.8 and y = -10 to 9.8.
    for (size_t i = 0; i < kMeshes; ++i)
      m_aryOffsets.push_back(D3DXVECTOR3(static_cast<float>(i % 20) * 2.2f - 21, static_cast<float>(i / 20) * 2.2f - 10, 0));
  }
  ~CMeshScene() {
    if (m_pMesh) m_pMesh->Release();
    if (m_pMaterials) m_pMaterials->Release();
  }

  bool IsReady() const { return m_pMesh != nullptr; }
  size_t GetTriangles() const { return m_pMesh->GetNumFaces() * kMeshes; }

  // Each mesh as CDGMesh::Draw draws it: material, texture, subset, under its world matrix.
  void DrawMeshes() {
    IDirect3DDevice9* device = m_scene.m_pDevice;
    for (const D3DXVECTOR3& offset : m_aryOffsets) {
      D3DXMATRIX world;
      // D3DXMatrixTranslation returns the address of the matrix it fills, so it can be passed on
      // in the same call.
      device->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(&world, offset.x, offset.y, offset.z));
      device->SetMaterial(&m_material);
      device->SetTexture(0, m_scene.m_pTexture);
      m_pMesh->DrawSubset(0);
    }
  }

  // The same triangles placed in world space, as one triangle list.
  std::vector<CSphere::CVertex> WorldTriangles() const {
    // Expands the indices, so shared vertices are repeated: 200 * 1152 = 230,400 vertices. The
    // spheres are only moved, not turned or scaled, so the normals stay as they are.
    std::vector<CSphere::CVertex> out;
    for (const D3DXVECTOR3& offset : m_aryOffsets)
      for (int index : m_sphere.indices) {
        CSphere::CVertex v = m_sphere.vertices[index];
        v.x += offset.x, v.y += offset.y, v.z += offset.z;
        out.push_back(v);
      }
    return out;
  }

 private:
  CScene& m_scene;
  CSphere m_sphere;
  ID3DXMesh* m_pMesh = nullptr;
  ID3DXBuffer* m_pMaterials = nullptr;
  D3DMATERIAL9 m_material{};
  std::vector<D3DXVECTOR3> m_aryOffsets;
};

void BM_LitTexturedMeshes(benchmark::State& state) {
  CScene scene;
  CMeshScene meshes(scene);
  if (!meshes.IsReady()) {
    state.SkipWithError("no device or no mesh");
    return;
  }
  for (auto _ : state) scene.Frame([&] { meshes.DrawMeshes(); });
  state.SetItemsProcessed(state.iterations() * CMeshScene::kMeshes);
  state.counters["triangles"] = static_cast<double>(meshes.GetTriangles());
}
BENCHMARK(BM_LitTexturedMeshes)->Unit(benchmark::kMillisecond);

void BM_LitMeshTrianglesInOneGLCall(benchmark::State& state) {
  CScene scene;
  CMeshScene meshes(scene);
  if (!meshes.IsReady()) {
    state.SkipWithError("no device or no mesh");
    return;
  }
  const std::vector<CSphere::CVertex> triangles = meshes.WorldTriangles();
  D3DXMATRIX identity;
  // The offsets are already added to the vertices, so the world matrix must be the identity or the
  // spheres would be moved a second time.
  scene.m_pDevice->SetTransform(D3DTS_WORLD, D3DXMatrixIdentity(&identity));
  for (auto _ : state)
    scene.Frame([&] {
      scene.m_pDevice->SetTexture(0, scene.m_pTexture);
      scene.m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
      D3D9Testing::DrawInOneGLCall(scene.m_pDevice, static_cast<UINT>(triangles.size() / 3), triangles.data(),
                                   sizeof(CSphere::CVertex));
    });
  // Counted in meshes although there is a single call, so that the rate compares with
  // BM_LitTexturedMeshes.
  state.SetItemsProcessed(state.iterations() * CMeshScene::kMeshes);
}
BENCHMARK(BM_LitMeshTrianglesInOneGLCall)->Unit(benchmark::kMillisecond);

// The same 200 spheres as 3D objects of the graphics object, posed, lit by a registered light and
// textured through their material's texture name.
class CObjectScene {
 public:
  // Sets up only the graphics object. The mesh and text benchmarks then call LoadMeshes or
  // MakeFont for what they need, and those report their own failures; IsReady does not cover them.
  explicit CObjectScene(bool bGDIText = false) : m_sphere(12, 16) {
    D3D9Testing::Reset();
    HWND hWnd = CreateBenchWindow();
    if (!hWnd || !m_body.Initialize(hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, bGDIText, FALSE, nullptr)) return;
    m_bReady = true;
  }
  ~CObjectScene() {
    m_body.Release();
    Win32_Test_Reset();
  }

  bool LoadMeshes() {
    // The material names "ball.png": a texture registered under that name is bound to it.
    const int nTexture = m_body.AddTextureForMovie("ball.png", kSide, kSide);
    D3DLOCKED_RECT locked;
    if (nTexture < 0 || !m_body.LockTextureRect(nTexture, &locked, nullptr, 0)) return false;
    // Alpha is 0xFF here, so the spheres are opaque, unlike the sprites with 0x80; texel 1 is
    // 0xFF9E3779.
    for (UINT i = 0; i < kSide * kSide; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0xFF000000u | i * 2654435761u >> 8;
    m_body.UnlockTextureRect(nTexture);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vorlet-bench-object-" + std::to_string(::getpid()) + ".x");
    std::ofstream(file) << m_sphere.XFile();
    m_nObject = m_body.Add3DObject("ball");
    const int nMesh = m_body.AddMesh(m_nObject, file.c_str(), 1.0f);
    std::filesystem::remove(file);
    if (nMesh < 0) return false;
    const int nLight = m_body.AddLight("sun");
    m_body.SetDirectionalLight(nLight, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, -1, -2);
    m_body.ApplyLight(nLight);
    m_body.SetAmbient(0xFF202020u);
    // 57.3 degrees is one radian, the field of view CMeshScene uses. The distance of 30 and the
    // near and far planes match it too, so both scenes show the grid at the same size.
    m_body.SetPers(57.3f, static_cast<int>(kWidth), static_cast<int>(kHeight), 1.0f, 100.0f);
    m_body.SetView(0, 0, 30, 0, 0, 0, 0, 1, 0);
    // The count for one sphere; GetTriangles multiplies it by the number of spheres drawn. It is
    // stored here, so GetTriangles gives 0 until LoadMeshes has succeeded.
    m_nTriangles = m_body.m_reg3DObjects.Get(m_nObject)->GetPolygonCount();
    return true;
  }

  bool MakeFont() {
    m_nFont = m_body.AddTW("font");
    const RECT rc{0, 0, 12, 12};
    // Only TRUE counts as success; another non-zero value would be treated as a failure.
    return m_body.InitializeTW(m_nFont, &rc, 256, 0, 12, FALSE, FALSE, "ＭＳ ゴシック") == TRUE;
  }

  template <class Draw>
  void Frame(Draw&& draw) {
    m_body.Clear();
    m_body.StartToDraw();
    draw();
    m_body.EndToDraw();
    D3D9Testing::FinishDrawing(m_body.GetDeviceInfo()->m_pD3DDevice);
  }

  // The sphere's faces run counter-clockwise from outside in this right-handed world: mirrored
  // along x, its outside is what the culling keeps.
  void DrawObjects() {
    // The positions are CMeshScene's grid. The turn grows by 0.01 per sphere, from 0 to 1.99, so
    // no two spheres are drawn with the same pose.
    for (size_t i = 0; i < CMeshScene::kMeshes; ++i)
      m_body.Draw3DObject(m_nObject, static_cast<float>(i % 20) * 2.2f - 21, static_cast<float>(i / 20) * 2.2f - 10, 0,
                          0, 0.01f * static_cast<float>(i), 0, 255, -1, 1, 1, 1);
  }

  bool IsReady() const { return m_bReady; }
  int GetTriangles() const { return m_nTriangles * static_cast<int>(CMeshScene::kMeshes); }
  int GetFont() const { return m_nFont; }
  CDGControlBody& Body() { return m_body; }

 private:
  // The using declaration makes the base class's registry accessible, so that LoadMeshes can ask
  // the loaded object for its triangle count.
  class CBody : public CDGControlBody {
   public:
    using CDGControlBody::m_reg3DObjects;
  };
  CBody m_body;
  CSphere m_sphere;
  bool m_bReady = false;
  int m_nObject = -1;
  int m_nFont = -1;
  int m_nTriangles = 0;
};

void BM_LitTexturedMeshesThroughDraw3DObject(benchmark::State& state) {
  CObjectScene scene;
  if (!scene.IsReady() || !scene.LoadMeshes()) {
    state.SkipWithError("no graphics object or no mesh");
    return;
  }
  for (auto _ : state) scene.Frame([&] { scene.DrawObjects(); });
  state.SetItemsProcessed(state.iterations() * CMeshScene::kMeshes);
  state.counters["triangles"] = scene.GetTriangles();
}
BENCHMARK(BM_LitTexturedMeshesThroughDraw3DObject)->Unit(benchmark::kMillisecond);

const char* const kTextLines[] = {"敵機接近中。全機、迎撃態勢に入れ。", "スコア 1234567　残機 3　ステージ 5",
                                  "第二防衛線を突破された。後退せよ！", "ボス出現まであと 30 秒です。",
                                  "被弾率が上昇しています。注意してください。"};
// Forty lines of 12 pixels fill the 480-pixel height exactly. The five strings are used in turn,
// eight times each.
constexpr int kTextLineCount = 40;

// A screen of 40 lines of Japanese text in one 12-pixel font, one DrawTextA per line; its glyphs
// are in the font's texture after the first frame.
void BM_JapaneseTextLines(benchmark::State& state) {
  CScene scene;
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  D3DXFONT_DESCA desc{};
  desc.Height = 12;
  desc.Weight = FW_NORMAL;
  desc.MipLevels = D3DX_DEFAULT;
  std::snprintf(desc.FaceName, sizeof desc.FaceName, "%s", "ＭＳ ゴシック");
  ID3DXFont* font = nullptr;
  if (FAILED(D3DXCreateFontIndirectA(scene.m_pDevice, &desc, &font))) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state)
    scene.Frame([&] {
      for (int line = 0; line < kTextLineCount; ++line) {
        // The rectangle only gives the starting point: with DT_NOCLIP the text runs on past its
        // one pixel. The length of -1 means the string ends at its null.
        RECT rect{8, line * 12, 9, line * 12 + 1};
        font->DrawTextA(nullptr, kTextLines[line % 5], -1, &rect, DT_NOCLIP, 0xFFFFFFFFu);
      }
    });
  state.SetItemsProcessed(state.iterations() * kTextLineCount);
  // The font is made on the scene's device, so it is released before the scene's destructor lets
  // the device go.
  font->Release();
}
BENCHMARK(BM_JapaneseTextLines)->Unit(benchmark::kMillisecond);

// The same screen in GDI-text mode, each line as the text window draws it there: the back
// buffer's device context taken, a font made and selected, the line drawn, all given back.
void BM_JapaneseTextLinesThroughGdi(benchmark::State& state) {
  CScene scene(true);
  if (!scene.IsReady()) {
    state.SkipWithError("no device");
    return;
  }
  LOGFONTA description{};
  description.lfHeight = 12;
  description.lfWeight = FW_NORMAL;
  std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "ＭＳ ゴシック");
  for (auto _ : state)
    scene.Frame([&] {
      for (int line = 0; line < kTextLineCount; ++line) {
        IDirect3DSurface9* target = nullptr;
        HDC dc = nullptr;
        // GetDC is tried only when the target was obtained. If it fails, the target still has to
        // be released; the line is then skipped and the frame goes on.
        if (FAILED(scene.m_pDevice->GetRenderTarget(0, &target)) || FAILED(target->GetDC(&dc))) {
          if (target) target->Release();
          continue;
        }
        HFONT font = CreateFontIndirectA(&description);
        HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        // The length is in bytes, not characters: a Japanese character takes more than one.
        TextOutA(dc, 8, line * 12, kTextLines[line % 5], static_cast<int>(std::strlen(kTextLines[line % 5])));
        // The old font must be selected back before the new one is deleted, since GDI does not
        // delete an object that is still selected. The context then goes back before the surface
        // it belongs to is released.
        SelectObject(dc, previous);
        DeleteObject(font);
        target->ReleaseDC(dc);
        target->Release();
      }
    });
  state.SetItemsProcessed(state.iterations() * kTextLineCount);
}
BENCHMARK(BM_JapaneseTextLinesThroughGdi)->Unit(benchmark::kMillisecond);

// The same screen through a text window of the graphics object, in either text mode.
void BM_JapaneseTextThroughDrawString(benchmark::State& state) {
  // Argument 0 selects D3DX text and 1 GDI text; the label in the results names the mode.
  CObjectScene scene(state.range(0) != 0);
  if (!scene.IsReady() || !scene.MakeFont()) {
    state.SkipWithError("no graphics object or no font");
    return;
  }
  for (auto _ : state)
    scene.Frame([&] {
      for (int line = 0; line < kTextLineCount; ++line)
        scene.Body().DrawString(scene.GetFont(), kTextLines[line % 5], 8, line * 12, 0xFFFFFFFFu);
    });
  state.SetItemsProcessed(state.iterations() * kTextLineCount);
  state.SetLabel(state.range(0) != 0 ? "GDI text" : "D3DX text");
}
BENCHMARK(BM_JapaneseTextThroughDrawString)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// The 200-mesh frame with motion blur on, against the same frame without it: the blur draws the
// frame into one of two view-sized render targets, alternating each frame, blends the previous
// frame's target over it at strength 128 and copies the result to the back buffer, the draws the
// blur component makes on its layers 1 and 24.
void BM_MeshFrameWithMotionBlur(benchmark::State& state) {
  CObjectScene scene;
  if (!scene.IsReady() || !scene.LoadMeshes()) {
    state.SkipWithError("no graphics object or no mesh");
    return;
  }
  const bool bBlur = state.range(0) != 0;
  CDGControlBody& body = scene.Body();
  // Both targets are made even when the blur is off, so the two variants differ only in what a
  // frame draws.
  const int anTargets[2] = {body.AddRenderTargetTexture("BlurBuffer1", kWidth, kHeight),
                            body.AddRenderTargetTexture("BlurBuffer2", kWidth, kHeight)};
  if (anTargets[0] < 0 || anTargets[1] < 0) {
    state.SkipWithError("no render targets");
    return;
  }
  // Lives outside the frames, so the targets keep alternating: the first blurred frame draws into
  // target 1 and blends target 0, the second draws into 0 and blends 1.
  int nCurrent = 0;
  for (auto _ : state)
    scene.Frame([&] {
      if (bBlur) {
        nCurrent = 1 - nCurrent;
        body.SetRenderTarget(anTargets[nCurrent]);
        // Frame has cleared the back buffer only. The newly selected target still holds the
        // picture from two frames ago and needs its own clear.
        body.Clear();
      }
      scene.DrawObjects();
      if (bBlur) {
        // Must come after the objects, since the previous picture lies over them. That picture
        // already has its own predecessor blended in, so older frames fade step by step: at about
        // half strength each time, one from two frames back counts for about a quarter.
        body.DrawRenderTargetTexture(anTargets[1 - nCurrent], 128);
        // The back buffer has to be the target again before the copy, because a texture cannot be
        // read while it is being drawn into.
        body.SetRenderTargetAsBackBuffer();
        body.DrawRenderTargetTexture(anTargets[nCurrent], 255);
      }
    });
  state.SetItemsProcessed(state.iterations() * CMeshScene::kMeshes);
  state.SetLabel(bBlur ? "motion blur on" : "motion blur off");
}
BENCHMARK(BM_MeshFrameWithMotionBlur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
