#include "graphics/CDGLight.h"

CDGLight::CDGLight() = default;

CDGLight::~CDGLight() = default;
