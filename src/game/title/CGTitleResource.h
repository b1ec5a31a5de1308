#pragma once
// The indexes the title's components draw and play, filled by the title from its lists. One set
// for the process; a name the lists do not hold leaves index 0.

class CGTitleResource {
 public:
  enum {
    SP_PALLIDORNE,
    SP_QUASSIVERS,
    SP_WENDLE,
    SP_KORUNE,
    SP_PORVA,
    SP_START,
    SP_CONFIG,
    SP_REPLAY,
    SP_QUIT,
    SP_CURSOR,
    SP_BARLEFT,
    SP_BAR,
    SPRITE_COUNT,
  };
  // The names in the order of the sprite constants.
  static const char* const s_apszSpriteNames[SPRITE_COUNT];

  static CGTitleResource& Get();
  // Every index back to 0, for tests.
  static void Reset();

  int nBackBall = 0;
  int nGround = 0;
  int anSprite[SPRITE_COUNT] = {};
  int nDecide = 0;
  // The common cursor effect, which the menu plays.
  int nCursor = 0;
};
