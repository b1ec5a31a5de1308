// The scenery blocks of a screen's resource file: drawing attributes for the parts of DoGA
// scenes, the scenes read into map data, and para worlds built from the parts files of a map's
// parts, placed where the map places them.
//
// A map or world goes to the graphics object as soon as it is complete; the graphics object owns
// it from that call on, also when the registration fails, so the reader lets go of it first.

#include <cstdio>
#include <memory>
#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "graphics/CGL2PParser.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"
#include "graphics/CGSUFParser.h"
#include "platform/CRT.h"
#include "platform/D3DX9.h"

namespace {

constexpr const char* kSceneFolder = "/data/mecha/";
constexpr const char* kPartsFolder = "/common/parts/";

}  // namespace

int CGDGConfig::ExecSceneryBlock(int i, const char* pszBlock, std::initializer_list<CSceneryEntry> entries) {
  const CGParseToken* pOpen = PeekToken(i);
  if (pOpen == nullptr || pOpen->GetText() != "{") {
    WriteErrorLog("CGDGConfig::%s : 開始ブレースがありません。\n", pszBlock);
    return -1;
  }
  for (++i;;) {
    CGString strToken;
    if (GetToken(i, strToken) < 0) {
      WriteErrorLog("CGDGConfig::%s : トークンの取得に失敗しました。\n", pszBlock);
      return -1;
    }
    if (strToken == "}") return i + 1;
    const CSceneryEntry* pEntry = nullptr;
    for (const CSceneryEntry& entry : entries)
      if (strToken == entry.pszKeyword) pEntry = &entry;
    if (pEntry == nullptr) {
      WriteErrorLog("CGDGConfig::%s : %d行目 不正なコマンド [%s] が指定されています。\n", pszBlock, GetTokenLine(i),
                    strToken.GetString());
      return -1;
    }
    if ((i = (this->*pEntry->pfnRead)(i)) < 0) return -1;
  }
}

int CGDGConfig::ExecL2PPartsAttribute(int i) {
  return ExecSceneryBlock(i, "ExecL2PPartsAttribute", {{"Attribute", &CGDGConfig::OnL2PPartsAttributeAttribute}});
}

int CGDGConfig::ExecL2PMap(int i) {
  return ExecSceneryBlock(i, "ExecL2PMap", {{"L2PMap", &CGDGConfig::OnL2PMapL2PMap}});
}

int CGDGConfig::ExecParaWorld(int i) {
  return ExecSceneryBlock(i, "ExecParaWorld", {{"ParaObjSUF", &CGDGConfig::OnParaWorldParaObjSUF},
                                               {"ParaWorld", &CGDGConfig::OnParaWorldParaWorld}});
}

int CGDGConfig::ReadFileEntry(int i, CGString& strName, CGString& strFile, float& fScale) const {
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strFile)) < 0 || (i = JudgeToken(i, ",")) < 0 ||
      (i = GetFloat(i, fScale)) < 0)
    return -1;
  return JudgeToken(i, ")");
}

CGString CGDGConfig::DoGAPath(const char* pszFolder, const CGString& strFile) const {
  if (m_strBaseDirectory.GetLength() == 0) return strFile;
  CGString strPath(m_strBaseDirectory);
  strPath += pszFolder;
  strPath += strFile;
  return strPath;
}

// The words apply in order, so Normal cancels the words before it. Commas between them are
// optional.
int CGDGConfig::OnL2PPartsAttributeAttribute(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0) return -1;
  DPtrArray<CGString> words;
  for (;;) {
    CGString strWord;
    if ((i = GetToken(i, strWord)) < 0) return -1;
    if (strWord == ")") break;
    if (strWord == ",") continue;
    if (words.Add(strWord) < 0) {
      WriteErrorLog("CGDGConfig::OnL2PPartsAttributeAttribute : アトリビュートの追加に失敗しました。\n");
      return -1;
    }
  }
  if (words.GetCount() == 0) return i;

  CGPartsAttribute attribute;
  if (attribute.Initialize() == 0) {
    WriteErrorLog("CGDGConfig::OnL2PPartsAttributeAttribute : アトリビュートの初期化に失敗しました。\n");
    return -1;
  }
  for (int w = 0; w < words.GetCount(); ++w) {
    const CGString& strWord = *words.GetAt(w);
    WriteDebugLog("属性：[%s] - %s\n", strName.GetString(), strWord.GetString());
    if (strWord == "Normal") {
      attribute.Initialize();
    } else if (strWord == "UnVisible") {
      attribute.SetVisible(0);
    } else if (strWord == "BillBoard") {
      attribute.SetBillBoard(1);
    } else if (strWord == "NoLight") {
      attribute.SetNoLight();
    } else {
      // The file's own line ends this one.
      WriteErrorLog("CGDGConfig::OnL2PPartsAttributeAttribute : [%d]行目。不正な属性 [%s] が指定されています。", nLine,
                    strWord.GetString());
      return -1;
    }
  }
  if (m_hashPartsAttribute.Set(strName, attribute) == 0) {
    WriteErrorLog("CGDGConfig::OnL2PPartsAttributeAttribute : ハッシュに追加できませんでした。\n");
    return -1;
  }
  return i;
}

// The parts of the scene resolve to the 3D objects of this file and take the attributes of this
// file's L2PPartsAttribute block.
int CGDGConfig::OnL2PMapL2PMap(int i) {
  CGString strName, strFile;
  float fScale = 1.0f;
  if ((i = ReadFileEntry(i, strName, strFile, fScale)) < 0) return -1;
  std::unique_ptr<CGMapData> pMap(new (std::nothrow) CGMapData());
  if (pMap == nullptr) {
    WriteErrorLog(
        "CGDGConfig::OnL2PMapL2PMap : MapData オブジェクトの作成に失敗しました。メモリ不足の可能性があります。\n");
    return -1;
  }
  if (pMap->ClearMapElements() == 0) return -1;
  CGL2PParser parser;
  if (parser.Initialize() == 0 || parser.SetPartsAttributeTable(&m_hashPartsAttribute) == 0 ||
      parser.SetTarget(pMap.get()) == 0 || parser.SetScale(fScale) == 0 ||
      parser.Set3DObjectTable(&m_hash3DObject) == 0)
    return -1;
  if (parser.ReadFile(DoGAPath(kSceneFolder, strFile)) == 0 || parser.Exec() == 0) return -1;
  const int nIndex = Graphics()->AddMapData(strName.GetString(), pMap.release());
  if (nIndex < 0) {
    WriteErrorLog("CDGConfig::OnL2PMapL2Map : MapDataオブジェクトをDGControlに追加できませんでした。\n");
    return -1;
  }
  m_hashMapData.Set(strName, nIndex);
  return i;
}

// A parts file lies in the DoGA folder's parts folder, or else in the DoGA folder itself.
int CGDGConfig::OnParaWorldParaObjSUF(int i) {
  CGString strName, strFile;
  float fScale = 1.0f;
  if ((i = ReadFileEntry(i, strName, strFile, fScale)) < 0) return -1;
  CGString strPath = DoGAPath(kPartsFolder, strFile);
  CGSUFParser parser;
  CGParaObj paraObj;
  if (parser.Initialize() == 0 || parser.SetTarget(&paraObj) == 0) return -1;
  if (m_strBaseDirectory.GetLength() != 0) {
    FILE* pFile = AnsiFileOpen(strPath.GetString(), "r");
    if (pFile != nullptr)
      std::fclose(pFile);
    else
      strPath = DoGAPath("/", strFile);
  }
  if (parser.ReadFile(strPath) == 0 || parser.Exec() == 0) return -1;
  if (paraObj.Scaling(fScale) == 0) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaObjSUF : パラレルワールド用ポリゴンのスケーリングに失敗しました。\n");
    return -1;
  }
  m_hashParaObj.Set(strName, paraObj);
  return i;
}

// Every element of the map whose part has triangles adds a copy of them, scaled, turned about Y,
// X and Z in that order and moved to the element's position. The table keeps the part as read.
int CGDGConfig::OnParaWorldParaWorld(int i) {
  CGString strName, strMap;
  int nColumns = 0, nRows = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strMap)) < 0 || (i = JudgeToken(i, ",")) < 0 ||
      (i = GetInt(i, nColumns)) < 0 || (i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, nRows)) < 0 ||
      (i = JudgeToken(i, ")")) < 0)
    return -1;
  if (nColumns > kMaxBGMeshSide || nRows > kMaxBGMeshSide) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : ＢＧメッシュ構築に失敗しました。\n");
    return -1;
  }
  CDGControl* pGraphics = Graphics();
  const CGMapData* pMap = m_hashMapData.IsExist(strMap) ? pGraphics->GetMapData(m_hashMapData.Get(strMap)) : nullptr;
  if (pMap == nullptr) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : マップ[%s]が未定義です。\n", strMap.GetString());
    return -1;
  }
  std::unique_ptr<CGParaWorld> pWorld(new (std::nothrow) CGParaWorld());
  if (pWorld == nullptr) {
    WriteErrorLog(
        "CGDGConfig::OnParaWorldParaWorld : "
        "パラレルワールドオブジェクト作成に失敗しました。メモリ不足の可能性があります。\n");
    return -1;
  }
  for (int e = 0; e < pMap->GetMapElementCount(); ++e) {
    const CGMapElement* pElement = pMap->GetMapElement(e);
    const CGString strPart = pElement->GetObjectName();
    if (m_hashParaObj.IsExist(strPart) == 0) continue;
    CGParaObj placed(m_hashParaObj.Get(strPart));
    D3DXMATRIX matRotation, matScaling, matTranslation, matRotated, matPlacement;
    D3DXMatrixRotationYawPitchRoll(&matRotation, -pElement->GetPose(4), -pElement->GetPose(3), -pElement->GetPose(5));
    D3DXMatrixScaling(&matScaling, pElement->GetScale(0), pElement->GetScale(1), pElement->GetScale(2));
    D3DXMatrixTranslation(&matTranslation, pElement->GetPose(0), pElement->GetPose(1), pElement->GetPose(2));
    D3DXMatrixMultiply(&matRotated, &matRotation, &matScaling);
    D3DXMatrixMultiply(&matPlacement, &matRotated, &matTranslation);
    if (placed.Transform(matPlacement) == 0) {
      WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : ParaObj の座標変換に失敗しました。\n");
      return -1;
    }
    for (int p = 0; p < placed.GetParaPolyCount(); ++p) {
      if (pWorld->AddParaPoly(*placed.GetParaPoly(p)) == 0) {
        WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : ParaPoly を ParaWorld に追加できませんでした。\n");
        return -1;
      }
    }
  }
  if (pWorld->MakeNormals() == 0) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : 法線ベクトル計算に失敗しました。\n");
    return -1;
  }
  if (pWorld->MakePolyBoundingBox() == 0) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : バウンディングボックスの設定に失敗しました。\n");
    return -1;
  }
  if (pWorld->MakeBGMesh(nColumns, nRows) == 0) {
    WriteErrorLog("CGDGConfig::OnParaWorldParaWorld : ＢＧメッシュ構築に失敗しました。\n");
    return -1;
  }
  const int nIndex = pGraphics->AddParaWorld(strName.GetString(), pWorld.release());
  if (nIndex < 0) {
    WriteErrorLog("CDGControl::OnParaWorldParaWorld : ParaWorld を DGControlに追加できませんでした。\n");
    return -1;
  }
  m_hashParaWorld.Set(strName, nIndex);
  return i;
}
