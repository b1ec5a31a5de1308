#include "graphics/CGraphic.h"

CGraphic::CGraphic() = default;

CGraphic::~CGraphic() = default;
