#include "game/common/CGCmpStageCamera.h"

CGCmpStageCamera::CGCmpStageCamera() = default;
CGCmpStageCamera::~CGCmpStageCamera() = default;
int CGCmpStageCamera::DrawQueue() { return 0; }
