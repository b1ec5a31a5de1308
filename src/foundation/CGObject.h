#pragma once

// Root of most engine classes: owners delete what they own through this virtual destructor.
class CGObject {
 public:
  // Inline: the readers build a million tokens at a time.
  CGObject() { Initialize(); }
  virtual ~CGObject();

 protected:
  void Initialize() {}
};
