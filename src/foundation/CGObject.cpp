#include "foundation/CGObject.h"

CGObject::CGObject() { Initialize(); }

CGObject::~CGObject() { Initialize(); }

void CGObject::Initialize() {}
