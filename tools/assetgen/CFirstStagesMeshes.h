#pragma once
// The 3D objects of stages 1 to 3, built from primitives in the game's axes (x right, y up, z
// toward the viewer), one field unit about a pixel: each stage's sky ball, ground chips, enemy
// kinds, shots, mid-boss and boss. Each stage has its own colours and its own shapes.

#include <string>

class CMeshBuilder;

class CFirstStagesMeshes {
 public:
  // Writes the meshes of stage nStage (1 to 3) into its folder; 1 on success.
  static int Write(int nStage, const std::string& strFolder);

  // The inward sky ball, textured with the stage's sky picture.
  static CMeshBuilder BackBall(int nStage);
  // A ground chip of 256 x 256 lying in y = 0: a slab with the chip's picture and its props.
  static CMeshBuilder Chip(int nStage, int nKind);
  // Enemy kinds 0 to 2, the stage's shot kinds 0 and 1, the mid-boss and the boss.
  static CMeshBuilder Enemy(int nStage, int nKind);
  static CMeshBuilder Shot(int nStage, int nKind);
  static CMeshBuilder MidBoss(int nStage);
  static CMeshBuilder Boss(int nStage);
};
