#pragma once
// Reads a screen's resource file: its DGResource block creates each listed resource at once in
// the graphics object, which owns them, and remembers per kind which index each entry's name
// received, for the screen to look its indexes up by name afterwards. The reader lives on the
// stack for one file; the resources outlive it, also after a failed file.
//
// The scenery blocks (L2PPartsAttribute, L2PMap, ParaWorld) run after DGResource, in that order,
// whatever their order in the file: meshes and plates exist before the scenes resolve their parts
// to them.

#include <initializer_list>

#include "foundation/CGStringHash.h"
#include "foundation/CMIRKAN2.h"
#include "graphics/CGParaObj.h"
#include "graphics/CGPartsAttribute.h"

class CDGControl;

class CGDGConfig : public CMIRKAN2 {
 public:
  // The most columns and rows of a ParaWorld's grid. Every cell is made at once, whatever the
  // file holds: a larger grid is refused as one that cannot be built.
  static constexpr int kMaxBGMeshSide = 256;

  CGDGConfig();
  ~CGDGConfig() override;

  // The DoGA data folder the scenery blocks put before their file names.
  int SetBaseDirectory(CGString strDirectory);
  // The graphics object the entries go to; null (the start) for the singleton.
  int SetGraphics(CDGControl* pGraphics);

  // 1 when every block present was read; a file without any is read too.
  int Exec() override;
  int ExecDGResource(int i);

  // The entries, each from the token of its keyword to the index after it, or -1.
  int OnDGResourceRTTexture(int i);
  int OnDGResourceRTSurface(int i);
  int OnTexture(int i);
  int OnDGResourceTextureForGRP(int i);
  int OnDGResourceTextureForSP(int i);
  int OnDGResourceMovieTexture(int i);
  int OnDGResourceGraphic(int i);
  int OnDGResourceSprite(int i);
  int OnDGResourceL2Mesh(int i);
  int OnDGResourceMesh(int i);
  int OnDGResourcePlate(int i);
  int OnDGResourceDirectionalLight(int i);
  int OnDGResourceAmbient(int i);
  int OnDGResourceTextFont(int i);

  // The scenery blocks, each from its "{" to the index after its "}", or -1, and their entries.
  int ExecL2PPartsAttribute(int i);
  int ExecL2PMap(int i);
  int ExecParaWorld(int i);
  int OnL2PPartsAttributeAttribute(int i);
  int OnL2PMapL2PMap(int i);
  int OnParaWorldParaObjSUF(int i);
  int OnParaWorldParaWorld(int i);

  // The name -> index tables, for the caller's lookups; a name the file never listed gives 0.
  CGStringHash<int>& GetRenderTargetTable() { return m_hashRenderTarget; }
  CGStringHash<int>& Get3DObjectTable() { return m_hash3DObject; }
  CGStringHash<int>& GetTextureTable() { return m_hashTexture; }
  CGStringHash<int>& GetSpriteTable() { return m_hashSprite; }
  CGStringHash<int>& GetGraphicTable() { return m_hashGraphic; }
  CGStringHash<int>& GetTWTable() { return m_hashTW; }

 protected:
  CDGControl* Graphics() const;

  CGString m_strBaseDirectory;
  CGStringHash<int> m_hashRenderTarget;
  CGStringHash<int> m_hash3DObject;
  CGStringHash<int> m_hashTexture;
  CGStringHash<int> m_hashSprite;
  CGStringHash<int> m_hashGraphic;
  CGStringHash<int> m_hashTW;
  CGStringHash<int> m_hashLight;
  CGStringHash<int> m_hashMapData;
  CGStringHash<int> m_hashParaWorld;
  CGStringHash<CGParaObj> m_hashParaObj;
  CGStringHash<CGPartsAttribute> m_hashPartsAttribute;

 private:
  // A texture entry of the three loaders; pfnAdd is the graphics object's load.
  int OnTextureEntry(int i, const char* pszHandler,
                     int (CDGControl::*pfnAdd)(const char*, const char*, D3DCOLOR, BOOL));
  int OnRenderTargetEntry(int i, const char* pszHandler, const char* pszKind,
                          int (CDGControl::*pfnAdd)(const char*, int, int));
  int OnMeshEntry(int i, const char* pszHandler, int (CDGControl::*pfnAdd)(int, const char*, float));
  // "(" NAME ")" "=" "(": the index after the last "(", or -1.
  int ReadNamedOpening(int i, CGString& strName) const;
  // A width and a height, then ")".
  int ReadSize(int i, int& nWidth, int& nHeight) const;
  // An INT, or the word "center" for half the extent (rounded toward zero).
  int ReadCenter(int i, int nExtent, int& nCenter) const;

  struct CSceneryEntry {
    const char* pszKeyword;
    int (CGDGConfig::*pfnRead)(int);
  };
  // The loop the scenery blocks share; pszBlock names the block reader in its lines.
  int ExecSceneryBlock(int i, const char* pszBlock, std::initializer_list<CSceneryEntry> entries);
  // The entry of L2PMap and ParaObjSUF: "(" NAME ")" "=" "(" FILE "," SCALE ")".
  int ReadFileEntry(int i, CGString& strName, CGString& strFile, float& fScale) const;
  // The file under the folder of the base directory, or the file as written without a base.
  CGString DoGAPath(const char* pszFolder, const CGString& strFile) const;

  CDGControl* m_pGraphics;
};
