#pragma once
// The 3D objects every screen shares and the heroine's own, built from primitives: her ship, its
// shots, missile, blade phases, laser and exhaust flames; the items, the invincible field, the
// blast ring and the debris pieces. Everything is in the game's axes (x right, y up, z toward
// the viewer), loaded with the list's Mesh entry; sizes are field units (one is about a pixel).

#include <string>

class CMeshBuilder;

class CCommonMeshes {
 public:
  // Writes every mesh into the folder; 1 on success.
  static int Write(const std::string& strFolder);

  static CMeshBuilder Korune();
  static CMeshBuilder Shot(int nFrame);
  static CMeshBuilder Missile();
  static CMeshBuilder Blade(int nPhase);
  static CMeshBuilder Laser();
  static CMeshBuilder Boost(int nFrame);
  static CMeshBuilder Tail();
  static CMeshBuilder ItemFlow();
  static CMeshBuilder ItemPowerUp();
  static CMeshBuilder InvincibleField();
  static CMeshBuilder MiddlePulse();
  static CMeshBuilder Piece(int nKind);
};
