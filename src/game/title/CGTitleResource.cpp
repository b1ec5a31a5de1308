/*
 * Keeps one static set of indexes that Get hands out by reference, so Reset zeroes it for every
 * holder.
 */
#include "game/title/CGTitleResource.h"

const char* const CGTitleResource::s_apszSpriteNames[SPRITE_COUNT] = {
    "Pallidorne", "Quassivers", "Wendle", "Korune", "PORVA",   "START",
    "CONFIG",     "REPLAY",     "QUIT",   "Cursor", "BarLeft", "Bar",
};

namespace {
CGTitleResource s_Resource;
}

CGTitleResource& CGTitleResource::Get() { return s_Resource; }

void CGTitleResource::Reset() { s_Resource = CGTitleResource(); }
