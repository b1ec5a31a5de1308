#include "graphics/CSprite.h"

CSprite::CSprite() = default;

CSprite::~CSprite() = default;
