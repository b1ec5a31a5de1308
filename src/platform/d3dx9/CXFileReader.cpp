/*
 * Turns the bytes of an X file into a flat list of meshes with world matrices. Read checks the
 * header, inflates a compressed body and runs ParseTop, whose parse functions all draw on the one
 * token stream in m_pTokens. Frames and meshes collect in m_aryFrames and m_aryParsed and are
 * referred to by index, because both vectors grow during the parse. Once the file is read,
 * material names are resolved, and then Place walks the frame tree and moves the meshes into
 * m_aryMeshes. Below ParseTop, each parse function starts after its object's opening brace and
 * consumes the closing one.
 */
#include "platform/d3dx9/CXFileReader.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using CKind = CXFileTokenizer::CKind;
using CToken = CXFileTokenizer::CToken;

constexpr size_t kHeaderSize = 16;  // "xof 0303txt 0032"
constexpr size_t kBlockHeaderSize = 4;
constexpr size_t kWindowSize = 32768;

// Both helpers build little-endian values byte by byte, so the data needs no alignment and the
// host's byte order does not matter.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t DWord(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// MSZIP: the size of the whole file uncompressed (header included), then blocks of an
// uncompressed size, a compressed size and "CK" + raw deflate data; a block may refer back
// into the 32 KB before it. Every block must lie inside the file before anything is inflated, and
// the output grows only by what the blocks really give.
bool Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  if (size < 4) return false;
  const uint32_t total = DWord(data);
  // 64 bits wide, so that the sum over many blocks cannot wrap round and match the total by
  // accident.
  uint64_t declared = 0;
  for (size_t at = 4; at < size;) {
    if (size - at < kBlockHeaderSize) return false;
    const uint16_t compressed = Word(data + at + 2);
    // The minimum of 2 covers the "CK" that the compressed size includes, which also keeps the two
    // signature reads below inside the file. The subtraction cannot underflow after the check for
    // a whole block header.
    if (compressed < 2 || compressed > size - at - kBlockHeaderSize) return false;
    if (data[at + 4] != 'C' || data[at + 5] != 'K') return false;
    declared += Word(data + at);
    at += kBlockHeaderSize + compressed;
  }
  // Blocks of 32768 and 1000 bytes need a total of 33784, the 16 header bytes included.
  if (declared + kHeaderSize != total) return false;

  z_stream stream{};
  // Negative window bits select raw deflate, without a zlib header or checksum. From here on
  // failures go through ok instead of returning, so that inflateEnd is reached.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  bool ok = true;
  for (size_t at = 4; ok && at < size;) {
    const uint16_t length = Word(data + at);
    const uint16_t compressed = Word(data + at + 2);
    const size_t begin = out->size();
    // With 40000 bytes already out, the history is the 32768 bytes from offset 7232; the first
    // block has none.
    const size_t history = std::min(begin, kWindowSize);
    out->resize(begin + length);
    // Each block is a deflate stream of its own. The reset also drops zlib's window, so the
    // earlier output is handed back as a dictionary. Its pointer is taken after the resize, which
    // may have moved the buffer.
    ok = inflateReset(&stream) == Z_OK;
    if (ok && history > 0)
      ok = inflateSetDictionary(&stream, out->data() + begin - history, static_cast<uInt>(history)) == Z_OK;
    if (ok && length > 0) {
      stream.next_in = const_cast<Bytef*>(data + at + kBlockHeaderSize + 2);
      stream.avail_in = compressed - 2u;
      stream.next_out = out->data() + begin;
      stream.avail_out = length;
      const int result = inflate(&stream, Z_SYNC_FLUSH);
      // Only a completely filled output counts as success. Z_BUF_ERROR is tolerated because it can
      // merely mean that zlib had no room or input left to go on with.
      ok = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_out == 0;
    }
    at += kBlockHeaderSize + compressed;
  }
  inflateEnd(&stream);
  return ok;
}

}  // namespace

bool CXFileReader::Read(const std::vector<uint8_t>& file) {
  // A reader can be used again: results of an earlier Read are dropped first. m_aryMeshes is
  // filled only after the last check, so it stays empty when Read fails.
  m_aryParsed.clear();
  m_aryFrames.clear();
  m_aryTopFrames.clear();
  m_mapNamedMaterials.clear();
  m_aryReferences.clear();
  m_aryMeshes.clear();
  if (file.size() < kHeaderSize || std::memcmp(file.data(), "xof ", 4) != 0) return false;
  // The format is at bytes 8 to 11 and the float width at bytes 12 to 15; the version digits in
  // between "xof " and the format are not compared.
  const std::string_view format(reinterpret_cast<const char*>(file.data()) + 8, 4);
  const std::string_view floats(reinterpret_cast<const char*>(file.data()) + 12, 4);
  if (floats != "0032" && floats != "0064") return false;
  const bool binary = format == "bin " || format == "bzip";
  if (!binary && format != "txt " && format != "tzip") return false;
  const uint8_t* body = file.data() + kHeaderSize;
  size_t size = file.size() - kHeaderSize;
  // Must outlive the tokenizer, which reads from this buffer through a plain pointer.
  std::vector<uint8_t> inflated;
  if (format == "tzip" || format == "bzip") {
    if (!Inflate(body, size, &inflated)) return false;
    body = inflated.data();
    size = inflated.size();
  }
  m_pTokens = std::make_unique<CXFileTokenizer>(body, size, binary, floats == "0064");
  const bool parsed = ParseTop();
  m_pTokens.reset();
  if (!parsed) return false;

  // Resolved after the parse, so a list may name a material that stands later in the file. Each
  // slot gets its own copy; an unknown name fails the read. This has to come before Place, which
  // moves the meshes out of m_aryParsed.
  for (const CSlot& slot : m_aryReferences) {
    auto it = m_mapNamedMaterials.find(slot.name);
    if (it == m_mapNamedMaterials.end()) return false;
    m_aryParsed[slot.mesh].materials[slot.material] = it->second;
  }
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  for (size_t frame : m_aryTopFrames) Place(frame, identity);
  m_aryParsed.clear();
  return true;
}

void CXFileReader::Place(size_t frame, const D3DXMATRIX& parent) {
  const CFrame& f = m_aryFrames[frame];
  D3DXMATRIX world;
  // The frame's own matrix comes first, then the parent's. With a child that moves by 1 along x
  // inside a parent that scales by 2, the child's origin ends up at x = 2.
  D3DXMatrixMultiply(&world, &f.matrix, &parent);
  for (size_t mesh : f.meshes) {
    // Each mesh index is entered in exactly one frame, so no mesh is moved out twice.
    m_aryMeshes.push_back(std::move(m_aryParsed[mesh]));
    m_aryMeshes.back().world = world;
  }
  for (size_t child : f.frames) Place(child, world);
}

// Separators carry no meaning to this reader: "1;2;,3;;" gives 1, 2, 3. How many there are, and
// which, is not checked.
CToken CXFileReader::NextValue() {
  CToken token = m_pTokens->Next();
  while (token.kind == CKind::kSeparator) token = m_pTokens->Next();
  return token;
}

// Binary files deliver integers, text files words. A text count must be plain digits throughout:
// "-1", "+1", "12.0" and a value above 32 bits all fail.
bool CXFileReader::ReadCount(uint32_t* value) {
  const CToken token = NextValue();
  if (token.kind == CKind::kInteger) {
    *value = token.integer;
    return true;
  }
  if (token.kind != CKind::kWord || token.text.empty()) return false;
  const char* end = token.text.data() + token.text.size();
  const auto result = std::from_chars(token.text.data(), end, *value);
  return result.ec == std::errc() && result.ptr == end;
}

bool CXFileReader::ReadFloat(float* value) {
  const CToken token = NextValue();
  if (token.kind == CKind::kFloat) {
    *value = static_cast<float>(token.real);
  } else if (token.kind == CKind::kInteger) {
    *value = static_cast<float>(token.integer);
  } else if (token.kind == CKind::kWord && !token.text.empty()) {
    // A leading '+' is the one form strtod reads and from_chars does not.
    std::string_view text = token.text;
    // "+1.5" is read as "1.5", while "+-1" keeps its plus and is rejected by from_chars.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    if (result.ec != std::errc() || result.ptr != end) return false;
  } else {
    return false;
  }
  // from_chars accepts "inf" and "nan", so they are turned away here, as are such values in binary
  // floats.
  return std::isfinite(*value);
}

bool CXFileReader::ReadString(std::string* value) {
  const CToken token = NextValue();
  if (token.kind != CKind::kString) return false;
  value->assign(token.text);
  return true;
}

bool CXFileReader::ReadColor(D3DCOLORVALUE* color, bool alpha) {
  color->a = 1.0f;
  // The chain of && fixes the reading order and stops at the first failure. Without alpha the
  // stream holds three numbers and a stays 1.
  return ReadFloat(&color->r) && ReadFloat(&color->g) && ReadFloat(&color->b) && (!alpha || ReadFloat(&color->a));
}

// After an object's type: an optional name, an optional GUID, the opening brace.
bool CXFileReader::ReadHeader(std::string* name) {
  // Takes tokens directly instead of through NextValue, so a separator between type and brace is
  // an error.
  name->clear();
  if (m_pTokens->Peek().kind == CKind::kWord) name->assign(m_pTokens->Next().text);
  if (m_pTokens->Peek().kind == CKind::kGuid) m_pTokens->Next();
  return m_pTokens->Next().kind == CKind::kOpen;
}

// Up to the brace that closes the one just read, counted rather than recursed.
bool CXFileReader::SkipBody() {
  // Starts at 1 for the brace already read: "a { b } }" takes it to 2, 1, 0. Braces inside quoted
  // strings do not count, since the tokenizer delivers a string whole.
  size_t depth = 1;
  for (;;) {
    const CKind kind = m_pTokens->Next().kind;
    if (kind == CKind::kOpen) {
      ++depth;
    } else if (kind == CKind::kClose) {
      if (--depth == 0) return true;
    } else if (kind == CKind::kEnd || kind == CKind::kError) {
      return false;
    }
  }
}

// "{ name }" or "{ name <guid> }", the opening brace read; the name is empty for a GUID alone.
bool CXFileReader::SkipReference(std::string* name) {
  name->clear();
  if (m_pTokens->Peek().kind == CKind::kWord) name->assign(m_pTokens->Next().text);
  if (m_pTokens->Peek().kind == CKind::kGuid) m_pTokens->Next();
  return m_pTokens->Next().kind == CKind::kClose;
}

// Stricter than SkipBody: a number left over after the expected data fails. In a binary file it is
// not a word, and in a text file it is a word that no opening brace follows.
bool CXFileReader::SkipChildren() {
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    if (token.kind == CKind::kClose) return true;
    if (token.kind == CKind::kOpen) {
      if (!SkipReference(&name)) return false;
    } else if (token.kind != CKind::kWord || !ReadHeader(&name) || !SkipBody()) {
      return false;
    }
  }
}

size_t CXFileReader::NewFrame() {
  m_aryFrames.emplace_back();
  // A frame without a FrameTransformMatrix thus passes its parent's transform on unchanged.
  D3DXMatrixIdentity(&m_aryFrames.back().matrix);
  return m_aryFrames.size() - 1;
}

bool CXFileReader::ParseTop() {
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    // The only place where the end of the file is a success; inside an object it fails the read.
    if (token.kind == CKind::kEnd) return true;
    if (token.kind == CKind::kOpen) {
      if (!SkipReference(&name)) return false;
      continue;
    }
    if (token.kind != CKind::kWord) return false;
    // The view points at the file's bytes or at a literal, not into the token, so it stays valid
    // while ReadHeader takes further tokens.
    const std::string_view type = token.text;
    if (!ReadHeader(&name)) return false;
    if (type == "Frame") {
      m_aryTopFrames.push_back(NewFrame());
      if (!ParseFrame(m_aryTopFrames.back(), 1)) return false;
    } else if (type == "Mesh") {
      // A mesh outside any frame stands as if in a frame of its own.
      m_aryTopFrames.push_back(NewFrame());
      m_aryFrames.back().meshes.push_back(m_aryParsed.size());
      m_aryParsed.emplace_back();
      if (!ParseMesh(m_aryParsed.size() - 1)) return false;
    } else if (type == "Material") {
      CMaterial material;
      if (!ParseMaterial(&material)) return false;
      // An unnamed material is still parsed, and can fail the read, but nothing could refer to it,
      // so it is dropped. A repeated name overwrites the earlier entry.
      if (!name.empty()) m_mapNamedMaterials[name] = material;
    } else if (!SkipBody()) {
      return false;
    }
  }
}

bool CXFileReader::ParseFrame(size_t frame, int depth) {
  // Top-level frames have depth 1, so the 129th level fails. The same limit bounds the recursion
  // in Place.
  if (depth > kMaxDepth) return false;
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    if (token.kind == CKind::kClose) return true;
    if (token.kind == CKind::kOpen) {
      if (!SkipReference(&name)) return false;
      continue;
    }
    if (token.kind != CKind::kWord) return false;
    const std::string_view type = token.text;
    if (!ReadHeader(&name)) return false;
    if (type == "Frame") {
      const size_t child = NewFrame();
      // NewFrame may have moved the vector's elements, so the parent is looked up again by index;
      // a reference held across the call would dangle.
      m_aryFrames[frame].frames.push_back(child);
      if (!ParseFrame(child, depth + 1)) return false;
    } else if (type == "FrameTransformMatrix") {  // the last one holds
      D3DXMATRIX m;
      if (!ParseMatrix(&m)) return false;
      m_aryFrames[frame].matrix = m;
    } else if (type == "Mesh") {
      // The size before the append is the index the new mesh will get.
      m_aryFrames[frame].meshes.push_back(m_aryParsed.size());
      m_aryParsed.emplace_back();
      if (!ParseMesh(m_aryParsed.size() - 1)) return false;
    } else if (!SkipBody()) {
      return false;
    }
  }
}

// Sixteen numbers, row by row; the 13th to 15th land in m[3][0] to m[3][2], the translation.
bool CXFileReader::ParseMatrix(D3DXMATRIX* matrix) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!ReadFloat(&matrix->m[r][c])) return false;
  return SkipChildren();
}

bool CXFileReader::ParseMesh(size_t index) {
  CMesh* mesh = &m_aryParsed[index];  // no other mesh is added while this one is read
  uint32_t vertices, faces;
  // Checked before the resize, so that a false count cannot ask for a huge allocation. With 300
  // characters of text left the limit is 301 / 3 = 100 vertices. Dividing the limit, not
  // multiplying the count, avoids overflow.
  if (!ReadCount(&vertices) || vertices > m_pTokens->RemainingNumbers() / 3) return false;
  mesh->positions.resize(static_cast<size_t>(vertices) * 3);
  for (float& f : mesh->positions)
    if (!ReadFloat(&f)) return false;
  if (!ReadCount(&faces) || faces > m_pTokens->RemainingNumbers()) return false;
  mesh->faceSizes.resize(faces);
  // Faces may differ in size: a triangle and a quad give sizes 3, 4 and seven indices in a row. A
  // face's first corner is found by adding up the sizes before it.
  for (uint32_t& corners : mesh->faceSizes) {
    if (!ReadCount(&corners) || corners > m_pTokens->RemainingNumbers()) return false;
    for (uint32_t k = 0; k < corners; ++k) {
      uint32_t vertex;
      if (!ReadCount(&vertex) || vertex >= vertices) return false;
      mesh->faceIndices.push_back(vertex);
    }
  }
  // The first object of each kind counts and later ones are skipped. All of them come after the
  // faces, which the functions called below rely on for their own checks.
  bool normals = false, texCoords = false;
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    if (token.kind == CKind::kClose) return true;
    if (token.kind == CKind::kOpen) {
      if (!SkipReference(&name)) return false;
      continue;
    }
    if (token.kind != CKind::kWord) return false;
    const std::string_view type = token.text;
    if (!ReadHeader(&name)) return false;
    bool ok;
    if (type == "MeshNormals" && !normals) {
      normals = true;
      ok = ParseNormals(mesh);
    } else if (type == "MeshTextureCoords" && !texCoords) {
      texCoords = true;
      ok = ParseTexCoords(mesh);
    } else if (type == "MeshMaterialList" && !mesh->hasMaterialList) {
      mesh->hasMaterialList = true;
      ok = ParseMaterialList(index);
    } else {
      ok = SkipBody();
    }
    if (!ok) return false;
  }
}

bool CXFileReader::ParseNormals(CMesh* mesh) {
  uint32_t count, faces;
  if (!ReadCount(&count) || count > m_pTokens->RemainingNumbers() / 3) return false;
  mesh->normals.resize(static_cast<size_t>(count) * 3);
  for (float& f : mesh->normals)
    if (!ReadFloat(&f)) return false;
  // One normal face per face, with as many corners.
  if (!ReadCount(&faces) || faces != mesh->faceSizes.size()) return false;
  // Runs parallel to faceIndices: entry i is the normal of corner i. The number of normals itself
  // need not match the number of vertices.
  mesh->normalIndices.reserve(mesh->faceIndices.size());
  for (uint32_t corners : mesh->faceSizes) {
    uint32_t given;
    if (!ReadCount(&given) || given != corners) return false;
    for (uint32_t k = 0; k < corners; ++k) {
      uint32_t normal;
      if (!ReadCount(&normal) || normal >= count) return false;
      mesh->normalIndices.push_back(normal);
    }
  }
  if (count == 0) mesh->normalIndices.clear();
  return SkipChildren();
}

bool CXFileReader::ParseTexCoords(CMesh* mesh) {
  uint32_t count;
  // Texture coordinates have no indices of their own; they share the vertex's, so the counts must
  // agree.
  if (!ReadCount(&count) || count != mesh->positions.size() / 3) return false;
  mesh->texCoords.resize(static_cast<size_t>(count) * 2);
  for (float& f : mesh->texCoords)
    if (!ReadFloat(&f)) return false;
  return SkipChildren();
}

bool CXFileReader::ParseMaterialList(size_t index) {
  CMesh* mesh = &m_aryParsed[index];
  uint32_t materials, given;
  const size_t faces = mesh->faceSizes.size();
  if (!ReadCount(&materials) || materials > m_pTokens->RemainingNumbers()) return false;
  // Fewer indices than faces: the last one holds for the rest.
  if (!ReadCount(&given) || given > faces || (given == 0 && faces > 0)) return false;
  mesh->faceMaterials.reserve(faces);
  for (uint32_t f = 0; f < given; ++f) {
    uint32_t material;
    if (!ReadCount(&material) || material >= materials) return false;
    mesh->faceMaterials.push_back(material);
  }
  // With 12 faces and the single index 0, all 12 faces get material 0. As given is at most faces,
  // nothing is cut off, and the 0 fallback is reached only when there are no faces.
  mesh->faceMaterials.resize(faces, given > 0 ? mesh->faceMaterials.back() : 0);
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    if (token.kind == CKind::kClose) break;
    if (token.kind == CKind::kOpen) {
      // Empty braces or a GUID alone pass SkipReference, but without a name the entry could not be
      // resolved.
      if (!SkipReference(&name) || name.empty()) return false;
      // Notes the position first, then appends a blank material there, so inline and referenced
      // entries keep their file order. The mesh is stored by index because m_aryParsed may still
      // grow.
      m_aryReferences.push_back(CSlot{index, mesh->materials.size(), name});
      mesh->materials.emplace_back();
      continue;
    }
    if (token.kind != CKind::kWord) return false;
    const std::string_view type = token.text;
    if (!ReadHeader(&name)) return false;
    if (type == "Material") {
      mesh->materials.emplace_back();
      if (!ParseMaterial(&mesh->materials.back())) return false;
    } else if (!SkipBody()) {
      return false;
    }
  }
  // The face indices were checked against the declared count, so they are valid only if exactly
  // that many materials followed.
  return mesh->materials.size() == materials;
}

bool CXFileReader::ParseMaterial(CMaterial* material) {
  if (!ReadColor(&material->diffuse, true) || !ReadFloat(&material->power) || !ReadColor(&material->specular, false) ||
      !ReadColor(&material->emissive, false))
    return false;
  bool texture = false;
  std::string name;
  for (;;) {
    const CToken token = NextValue();
    if (token.kind == CKind::kClose) return true;
    if (token.kind == CKind::kOpen) {
      if (!SkipReference(&name)) return false;
      continue;
    }
    if (token.kind != CKind::kWord) return false;
    const std::string_view type = token.text;
    if (!ReadHeader(&name)) return false;
    if (type == "TextureFilename" && !texture) {
      texture = true;
      // The closing brace is taken by SkipChildren, along with any separator after the string.
      if (!ReadString(&material->texture) || !SkipChildren()) return false;
    } else if (!SkipBody()) {
      return false;
    }
  }
}
