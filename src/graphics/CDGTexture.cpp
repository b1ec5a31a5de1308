#include "graphics/CDGTexture.h"

CDGTexture::CDGTexture() = default;

CDGTexture::~CDGTexture() = default;
