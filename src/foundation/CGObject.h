#pragma once

// Root of most engine classes: owners delete what they own through this virtual destructor.
class CGObject {
 public:
  CGObject();
  virtual ~CGObject();

 protected:
  void Initialize();
};
