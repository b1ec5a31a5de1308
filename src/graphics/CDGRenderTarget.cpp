#include "graphics/CDGRenderTarget.h"

CDGRenderTarget::CDGRenderTarget() = default;

CDGRenderTarget::~CDGRenderTarget() = default;
