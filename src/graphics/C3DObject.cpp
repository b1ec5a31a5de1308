#include "graphics/C3DObject.h"

C3DObject::C3DObject() = default;

C3DObject::~C3DObject() = default;
