#pragma once
// A tumbling piece of debris thrown out of a kill, slowing down and fading.

#include "framework/components/CGCmpScript.h"

class CGCmpPiece : public CGCmpScript {
 public:
  enum {
    LAYER_PIECE = 14,
    PIECE_KINDS = 4,
    MAX_FRAMES = 200,
  };

  CGCmpPiece();
  ~CGCmpPiece() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  int GetPieceIndex() const { return m_nPieceIndex; }
  float GetScale() const { return m_fScale; }

 private:
  int m_nPieceIndex;
  float m_fScale;
};
