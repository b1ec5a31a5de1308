#pragma once
// The video renderer of a movie played into a texture: every RGB24 frame is converted into the
// movie texture's format while the texture is locked, on the graph's streaming thread.
//
// The texture operations go through CMovieTextureHost, the part of the graphics object the
// renderer needs. Rows are copied in memory order without flipping (a bottom-up frame fills the
// texture from its top row); a frame larger than the texture is clipped to it.

#include "foundation/CGObject.h"
#include "platform/D3D9.h"
#include "platform/DShow.h"

class CMovieTextureHost {
 public:
  virtual ~CMovieTextureHost() = default;
  virtual int GetTextureIndex(const char* pName) = 0;
  virtual D3DFORMAT GetTextureFormat(int index) = 0;
  virtual BOOL LockTextureRect(int index, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD flags) = 0;
  virtual BOOL UnlockTextureRect(int index) = 0;
  // Size of the texture's level 0, so the copy stays inside the locked rectangle.
  virtual int GetTextureWidth(int index) = 0;
  virtual int GetTextureHeight(int index) = 0;
};

class CMovieTextureRenderer : public CBaseVideoRenderer, public CGObject {
 public:
  explicit CMovieTextureRenderer(HRESULT* phr);

  int ApplyTexture(const char* pTextureName);
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT DoRenderSample(IMediaSample* pMediaSample) override;
  void OnReceiveFirstSample(IMediaSample*) override {}

  // Converts height rows of width RGB24 pixels (source rows pitch bytes apart) into a locked
  // texture of the given format; the copy keeps within texWidth x texHeight.
  static void ConvertFrame(const BYTE* pSource, int sourcePitch, int width, int height, const D3DLOCKED_RECT& locked,
                           int texWidth, int texHeight, D3DFORMAT format);

  // The graphics object's texture operations; null leaves every texture unknown.
  static void SetHost(CMovieTextureHost* pHost);

 protected:
  ~CMovieTextureRenderer() override;

 private:
  void ResetMembers();

  int m_nTextureIndex;
  D3DFORMAT m_eTextureFormat;
  int m_bDynamicTexture;
  int m_nVideoWidth;
  int m_nVideoHeight;
  int m_nSourcePitch;
};
