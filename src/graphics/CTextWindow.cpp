#include "graphics/CTextWindow.h"

CTextWindow::CTextWindow() = default;

CTextWindow::~CTextWindow() = default;
