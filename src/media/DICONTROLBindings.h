#pragma once
// What the input configuration hands to the input device.

// The input device polls at most this many logical buttons and knows as many joystick buttons.
constexpr int DI_BUTTON_MAX = 32;

// A joystick button number (-1: unbound) with a virtual-key code, of which the low byte is used.
struct DITrigger {
  int nButton;
  int nKey;
};

// The bindings of one input set: trigger i is logical button i.
struct DISemantics {
  DITrigger aTrigger[DI_BUTTON_MAX];
};
