#pragma once
// Umbrella header of the Win32 stand-in: windows, messages, keyboard, message boxes, threads,
// Sleep and the version query.
#include "platform/win32/Keyboard.h"
#include "platform/win32/Message.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Thread.h"
#include "platform/win32/Types.h"
#include "platform/win32/Version.h"
#include "platform/win32/Window.h"
