/*
 * Rewrites a text X file by splitting it into tokens, building a tree of brace blocks, and copying
 * the source with selected blocks changed. Named top-level materials move into the material lists
 * that refer to them, top-level meshes are wrapped in a frame, meshes without a material list get
 * a default one, and quoted texture names become numbers into a separate list. Tokens and blocks
 * hold offsets into the source string. Both parsing steps finish before output begins, so a
 * malformed file leaves the output text untouched.
 */
#include "platform/d3dx9/XFileText.h"

#include <cstring>
#include <map>
#include <set>

namespace {

constexpr size_t kHeaderSize = 16;  // "xof 0303txt 0032"

const char kDefaultMaterialList[] =
    "\nMeshMaterialList {\n1;\n1;\n0;;\nMaterial {\n1.000000;1.000000;1.000000;1.000000;;\n0.000000;\n"
    "0.000000;0.000000;0.000000;;\n0.000000;0.000000;0.000000;;\n}\n}\n";

// Strings, GUIDs, semicolons and commas are all kOther; only a kWord can be part of a block header
// or name a reference.
enum class CTokenKind { kWord, kOther, kOpen, kClose };

// A half-open range of the source: end is one past the last character, and a string's range
// includes its quotes.
struct CToken {
  CTokenKind kind;
  size_t begin;
  size_t end;
};

// children holds indexes into the block array, since pointers would dangle when it grows. close is
// filled in when the matching brace is met.
struct CBlock {
  std::string type;  // the first word before "{", empty for a reference
  std::string name;  // the second word; a reference's only word inside
  size_t begin;      // the first header word, or the "{"
  size_t close;      // the "}"
  size_t openToken;  // index of the "{" token
  bool reference;
  std::vector<int> children;
};

// Also true for '\0', which strchr finds at the end of the set.
bool IsDelimiter(char c) { return std::strchr(" \t\r\n{};,\"<", c) != nullptr; }

// Fails only on a string or GUID that is never closed. Comments yield no tokens, and braces within
// comments or strings do not count as blocks, but their text stays in the source and is copied
// with it.
bool Tokenize(const std::string& s, std::vector<CToken>* tokens) {
  size_t i = kHeaderSize;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') {
      ++i;
    } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '"' || c == '<') {
      const size_t end = s.find(c == '"' ? '"' : '>', i + 1);
      if (end == std::string::npos) return false;
      tokens->push_back(CToken{CTokenKind::kOther, i, end + 1});
      i = end + 1;
    } else if (c == '{' || c == '}') {
      tokens->push_back(CToken{c == '{' ? CTokenKind::kOpen : CTokenKind::kClose, i, i + 1});
      ++i;
    } else if (c == ';' || c == ',') {
      tokens->push_back(CToken{CTokenKind::kOther, i, i + 1});
      ++i;
    } else {
      // Delimiters and comment starts were handled above, so at least one character is taken and
      // the scan moves on.
      const size_t begin = i;
      while (i < s.size() && !IsDelimiter(s[i]) && !(s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/')) ++i;
      tokens->push_back(CToken{CTokenKind::kWord, begin, i});
    }
  }
  return true;
}

class CRewriter {
 public:
  explicit CRewriter(const std::string& source) : m_source(source) {}

  bool Run(std::string* out, std::vector<std::string>* textureNames) {
    m_pTextureNames = textureNames;
    if (!Tokenize(m_source, &m_aryTokens) || !Parse(m_aryTokens)) return false;
    for (int top : m_aryTop) {
      const CBlock& b = m_aryBlocks[top];
      // Only top-level materials can be looked up by name; if a name occurs twice, the later one
      // wins.
      if (b.type == "Material" && !b.name.empty()) m_mapMaterials[b.name] = top;
    }
    out->assign(m_source, 0, kHeaderSize);
    EmitRange(kHeaderSize, m_source.size(), m_aryTop, "", 0, out);
    return true;
  }

 private:
  std::string Text(const CToken& t) const { return m_source.substr(t.begin, t.end - t.begin); }

  // Keeps a stack of open blocks, so a block becomes a child of the innermost one around it. An
  // extra "}" or an unclosed "{" fails.
  bool Parse(const std::vector<CToken>& tokens) {
    std::vector<int> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
      const CToken& t = tokens[i];
      if (t.kind == CTokenKind::kOpen) {
        // Walks back over the words before the brace: "Frame Root {" gives type Frame and name
        // Root. A separator or another brace ends the walk.
        size_t first = i;
        while (first > 0 && tokens[first - 1].kind == CTokenKind::kWord) --first;
        CBlock block{"", "", tokens[first].begin, 0, i, false, {}};
        if (first < i) block.type = Text(tokens[first]);
        if (first + 1 < i) block.name = Text(tokens[first + 1]);
        // "{ Name }" or "{ Name <guid> }": a reference to an object declared elsewhere.
        if (first == i && i + 2 < tokens.size() && tokens[i + 1].kind == CTokenKind::kWord &&
            (tokens[i + 2].kind == CTokenKind::kClose ||
             (i + 3 < tokens.size() && m_source[tokens[i + 2].begin] == '<' &&
              tokens[i + 3].kind == CTokenKind::kClose))) {
          block.reference = true;
          block.name = Text(tokens[i + 1]);
        }
        // The block is stored before its parent is looked up, because push_back may move the array
        // and with it the parent's child list.
        const int index = static_cast<int>(m_aryBlocks.size());
        m_aryBlocks.push_back(block);
        (open.empty() ? m_aryTop : m_aryBlocks[open.back()].children).push_back(index);
        open.push_back(index);
      } else if (t.kind == CTokenKind::kClose) {
        if (open.empty()) return false;
        m_aryBlocks[open.back()].close = t.begin;
        open.pop_back();
      }
    }
    return open.empty();
  }

  // Copies [from, to) with the blocks in it rewritten.
  void EmitRange(size_t from, size_t to, const std::vector<int>& blocks, const std::string& parentType, int depth,
                 std::string* out) {
    // Relies on the blocks being in source order without overlap, as Parse leaves them; text
    // between them is copied as it stands.
    size_t at = from;
    for (int index : blocks) {
      const CBlock& b = m_aryBlocks[index];
      out->append(m_source, at, b.begin - at);
      EmitBlock(b, parentType, depth, out);
      at = b.close + 1;
    }
    out->append(m_source, at, to - at);
  }

  void EmitBlock(const CBlock& b, const std::string& parentType, int depth, std::string* out) {
    if (depth == 0 && b.type == "Material" && !b.name.empty()) return;  // written where it is used
    if (b.reference && parentType == "MeshMaterialList") {
      // A reference to an unknown material falls through and is copied unchanged.
      auto it = m_mapMaterials.find(b.name);
      // A material that names itself inside its own block is written once, not without end.
      if (it != m_mapMaterials.end() && m_setWriting.insert(it->second).second) {
        // Depth 1 keeps the definition from being dropped by the top-level test above.
        EmitBlock(m_aryBlocks[it->second], "", 1, out);
        // Removed again so that another mesh using the same material gets its own copy.
        m_setWriting.erase(it->second);
        return;
      }
    }
    if (b.type == "TextureFilename" && EmitTextureFilename(b, out)) return;
    const bool mesh = b.type == "Mesh";
    if (mesh && depth == 0) out->append("Frame {\n");
    // Stops short of the closing brace so that a default material list can still go inside the
    // mesh.
    EmitRange(b.begin, b.close, b.children, b.type, depth + 1, out);
    if (mesh) {
      bool hasList = false;
      // Only direct children count.
      for (int child : b.children) hasList = hasList || m_aryBlocks[child].type == "MeshMaterialList";
      if (!hasList) out->append(kDefaultMaterialList);
    }
    out->push_back('}');
    if (mesh && depth == 0) out->append("\n}");
  }

  // The name is kept aside and the importer sees its number: it would merge the backslashes of
  // a path, and a Shift-JIS character may end in a backslash.
  bool EmitTextureFilename(const CBlock& b, std::string* out) {
    // A token after the "{" exists, since Parse has matched it with a "}". A name that is not a
    // quoted string returns false, and the block is copied as it is.
    const CToken& name = m_aryTokens[b.openToken + 1];
    if (name.kind != CTokenKind::kOther || m_source[name.begin] != '"' || name.end > b.close) return false;
    out->append(m_source, b.begin, name.begin - b.begin);
    // The number is the index the name is about to get: the first name, "tex\a.bmp", is written as
    // "0". A material written for two meshes adds its name twice, under two numbers.
    out->append("\"" + std::to_string(m_pTextureNames->size()) + "\"");
    m_pTextureNames->push_back(m_source.substr(name.begin + 1, name.end - name.begin - 2));
    out->append(m_source, name.end, b.close + 1 - name.end);
    return true;
  }

  // Held by reference, so the source string must outlive the rewriter.
  const std::string& m_source;
  std::vector<CToken> m_aryTokens;
  std::vector<CBlock> m_aryBlocks;
  std::vector<int> m_aryTop;
  std::map<std::string, int> m_mapMaterials;
  std::set<int> m_setWriting;  // the materials being written out, innermost last
  std::vector<std::string>* m_pTextureNames = nullptr;
};

}  // namespace

// Bytes 4 to 7 are not examined; only the magic and the format word at offset 8 decide.
bool D3DX_IsXText(const std::vector<uint8_t>& file) {
  return file.size() >= kHeaderSize && std::memcmp(file.data(), "xof ", 4) == 0 &&
         std::memcmp(file.data() + 8, "txt ", 4) == 0;
}

// The numbers in *text are indexes into *textureNames, so the two results must be kept together.
// Old names are cleared first so that numbering starts at 0.
bool D3DX_RewriteXText(const std::vector<uint8_t>& file, std::string* text, std::vector<std::string>* textureNames) {
  if (!D3DX_IsXText(file)) return false;
  const std::string source(file.begin(), file.end());
  textureNames->clear();
  return CRewriter(source).Run(text, textureNames);
}
