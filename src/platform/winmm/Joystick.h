#pragma once
// Joystick 0 of the multimedia services, on SDL's joystick API: the first joystick SDL finds,
// opened at the first query and kept until it is unplugged. Positions run 0..65535 on X and Y
// (32768 at rest); buttons 0..31 are bits of dwButtons. It is read in the background too, as
// winmm reads it whether or not the window has the focus.

#include "platform/winmm/Types.h"

#define JOYERR_NOERROR 0
#define JOYERR_BASE 160
#define JOYERR_PARMS (JOYERR_BASE + 5)
#define JOYERR_UNPLUGGED (JOYERR_BASE + 7)

#define JOYSTICKID1 0

#define JOY_RETURNX 0x00000001u
#define JOY_RETURNY 0x00000002u
#define JOY_RETURNBUTTONS 0x00000080u

#define MAXPNAMELEN 32
#define MAX_JOYSTICKOEMVXDNAME 260

struct JOYCAPSA {
  WORD wMid;
  WORD wPid;
  CHAR szPname[MAXPNAMELEN];
  UINT wXmin;
  UINT wXmax;
  UINT wYmin;
  UINT wYmax;
  UINT wZmin;
  UINT wZmax;
  UINT wNumButtons;
  UINT wPeriodMin;
  UINT wPeriodMax;
  UINT wRmin;
  UINT wRmax;
  UINT wUmin;
  UINT wUmax;
  UINT wVmin;
  UINT wVmax;
  UINT wCaps;
  UINT wMaxAxes;
  UINT wNumAxes;
  UINT wMaxButtons;
  CHAR szRegKey[MAXPNAMELEN];
  CHAR szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};
typedef JOYCAPSA* LPJOYCAPSA;

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
typedef JOYINFOEX* LPJOYINFOEX;

// One joystick is served, joystick 0.
UINT joyGetNumDevs();
// The X and Y ranges, the button count (at most 32) and the name. MMSYSERR_INVALPARAM for a
// null record or a cbjc other than sizeof(JOYCAPSA), JOYERR_PARMS for another joystick,
// JOYERR_UNPLUGGED when none is connected.
MMRESULT joyGetDevCapsA(UINT_PTR uJoyID, LPJOYCAPSA pjc, UINT cbjc);
// Fills what dwFlags asks for (JOY_RETURNX, JOY_RETURNY, JOY_RETURNBUTTONS, which also counts
// the pressed buttons in dwButtonNumber) and leaves the rest. MMSYSERR_INVALPARAM for a null
// record, JOYERR_PARMS for a dwSize other than sizeof(JOYINFOEX) or another joystick,
// JOYERR_UNPLUGGED when none is connected.
MMRESULT joyGetPosEx(UINT uJoyID, LPJOYINFOEX pji);
