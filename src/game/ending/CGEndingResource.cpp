/*
 * One process-wide object holds both picture indexes; resetting overwrites it in place, so
 * references already handed out stay valid.
 */
#include "game/ending/CGEndingResource.h"

namespace {
CGEndingResource s_Resource;
}

CGEndingResource& CGEndingResource::Get() { return s_Resource; }

void CGEndingResource::Reset() { s_Resource = CGEndingResource(); }
