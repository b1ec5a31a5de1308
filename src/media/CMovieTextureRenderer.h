#pragma once
// The video renderer of a movie played into a texture: every RGB24 frame is converted into the
// movie texture's format while the graphics object holds the texture locked, on the graph's
// streaming thread.
//
// Rows are copied in memory order without flipping (a bottom-up frame fills the texture from its
// top row); a frame larger than the texture is clipped to it.

#include <mutex>

#include "foundation/CGObject.h"
#include "platform/D3D9.h"
#include "platform/DShow.h"

class CDGControl;

class CMovieTextureRenderer : public CBaseVideoRenderer, public CGObject {
 public:
  explicit CMovieTextureRenderer(HRESULT* phr);

  int ApplyTexture(const char* pTextureName);
  // Gives up the graphics object: returns once no frame is being written, and later frames are
  // refused. The medium calls it first when it is released, before the graphics object can go.
  void DetachGraphics();
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT DoRenderSample(IMediaSample* pMediaSample) override;
  void OnReceiveFirstSample(IMediaSample*) override {}

  // Converts height rows of width RGB24 pixels (source rows pitch bytes apart) into a locked
  // texture of the given format; the copy keeps within texWidth x texHeight.
  static void ConvertFrame(const BYTE* pSource, int sourcePitch, int width, int height, const D3DLOCKED_RECT& locked,
                           int texWidth, int texHeight, D3DFORMAT format);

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
  // The graphics object the texture index belongs to, taken on the main thread, so the streaming
  // thread never has to ask for the instance; held from ApplyTexture to DetachGraphics, and used
  // only under the mutex.
  std::mutex m_mtxGraphics;
  CDGControl* m_pGraphics;
};
