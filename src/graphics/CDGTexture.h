#pragma once
// One Direct3D texture (an image file, a render target or a movie frame) with the lists of
// the sprites and graphics cut from it.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.
//
// A movie texture is locked on the movie's streaming thread: the lock writes the texture's
// memory only, and the texels reach the GPU on the drawing thread.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "graphics/DeviceInfo.h"

class CDGTexture : public CGObject {
 public:
  enum { kImageFile = 0, kRenderTarget = 1, kMovie = 2 };

  CDGTexture();
  ~CDGTexture() override;
  CDGTexture(const CDGTexture&) = delete;
  CDGTexture& operator=(const CDGTexture&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // Each creation releases the contents first, so a texture can be made again.
  BOOL Load(DeviceInfo* pDeviceInfo, const char* pszFile, D3DCOLOR colorKey, BOOL bPreLoad);
  BOOL CreateRenderTarget(DeviceInfo* pDeviceInfo, int nWidth, int nHeight);
  BOOL CreateMovieTexture(DeviceInfo* pDeviceInfo, int nWidth, int nHeight);
  void Release();

  // Movie textures only.
  BOOL LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD dwFlags);
  BOOL UnlockRect();

  // The sprite's (graphic's) ordinal: the first removed entry, else a new one; -1 on failure.
  int AddSpriteIndex(int nIndex);
  int AddGraphicIndex(int nIndex);
  // The global index at an ordinal, -1 for a removed entry or a bad ordinal.
  int GetSpriteIndex(int nOrdinal);
  int GetGraphicIndex(int nOrdinal);
  BOOL RemoveSPIndex(int nIndex);
  BOOL RemoveGRPIndex(int nIndex);
  // Entries, removed ones included.
  int GetSpriteCount() const { return m_arySprites.GetCount(); }
  int GetGraphicCount() const { return m_aryGraphics.GetCount(); }

  int GetKind() const { return m_nKind; }
  // The image file's size for an image texture (the texture may be larger), else the size asked
  // for.
  int GetWidth() const { return static_cast<int>(m_ImageInfo.Width); }
  int GetHeight() const { return static_cast<int>(m_ImageInfo.Height); }
  D3DFORMAT GetFormat() const { return m_ImageInfo.Format; }
  const char* GetFileName() const { return m_pszFile; }
  D3DCOLOR GetColorKey() const { return m_colorKey; }
  IDirect3DTexture9* GetTexture() const { return m_pTexture; }
  IDirect3DSurface9* GetSurface() const { return m_pSurface; }

 private:
  BOOL LoadTextureFile(BOOL bPreLoad);
  // The texture and its level 0 of an empty texture of the back buffer's format.
  BOOL CreateEmpty(const char* pszOperation, DeviceInfo* pDeviceInfo, int nKind, int nWidth, int nHeight,
                   DWORD dwUsage, D3DPOOL pool);
  void ReleaseTexture();

  CGString m_strName;
  int m_nKind;
  IDirect3DTexture9* m_pTexture;
  IDirect3DSurface9* m_pSurface;
  D3DXIMAGE_INFO m_ImageInfo;
  char* m_pszFile;
  D3DCOLOR m_colorKey;
  DeviceInfo* m_pDeviceInfo;
  DArray<int> m_arySprites;
  DArray<int> m_aryGraphics;
};
