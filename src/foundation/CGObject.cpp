/*
 * Ends the destruction of derived objects through an empty Initialize.
 */
#include "foundation/CGObject.h"

CGObject::~CGObject() { Initialize(); }
