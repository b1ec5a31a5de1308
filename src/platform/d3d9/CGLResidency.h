#pragma once
// The one OpenGL context of the process as the resources see it: which thread draws, which
// context generation a GL name belongs to, and names whose owner died on another thread. GL is
// called only on the drawing thread; names released elsewhere wait here until it drains them.

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class CSurface9;
class CTexture9;

// Implemented by the device that owns the context.
class IGLResidencyOwner {
 public:
  // Draws what is batched, before texels or state that the batch used change.
  virtual void FlushBatch() = 0;
  // Makes the texture's GL copy current (main thread).
  virtual void UploadTexture(CTexture9* texture) = 0;
  // GL names were deleted: a cached binding may name a dead object.
  virtual void ForgetBindings() = 0;
  // A render target's pixels, row 0 at the top, in its own format.
  virtual bool ReadSurface(CSurface9* surface, std::vector<uint8_t>* pixels) = 0;
  // The render target's CPU copy changed; it is written back before anything next draws,
  // clears, presents or reads on the GPU.
  virtual void DeferWrite(CSurface9* surface) = 0;

 protected:
  ~IGLResidencyOwner() = default;
};

class CGLResidency {
 public:
  static CGLResidency& GetInstance();

  // The context is current on the calling thread from now on; returns its generation.
  uint64_t Attach(IGLResidencyOwner* owner);
  // The context is gone; names of its generation are dropped, never deleted.
  void Detach(IGLResidencyOwner* owner);

  bool IsDrawingThread() const;
  uint64_t GetGeneration() const;
  IGLResidencyOwner* GetOwnerOnDrawingThread() const;

  void ReleaseTexture(uint64_t generation, unsigned name);
  void ReleaseFramebuffer(uint64_t generation, unsigned name);
  // Drawing thread: deletes the names released on other threads.
  void DeleteReleasedNames();

 private:
  CGLResidency() = default;
  // Deletes the name now on the drawing thread, else leaves it in pending for that thread.
  void ReleaseName(uint64_t generation, unsigned name, std::vector<unsigned>* pending,
                   void (*deleteName)(unsigned));

  mutable std::mutex m_mutex;
  IGLResidencyOwner* m_pOwner = nullptr;
  std::thread::id m_drawingThread;
  uint64_t m_u64Generation = 0;
  uint64_t m_u64LastGeneration = 0;
  std::vector<unsigned> m_aryTextures;
  std::vector<unsigned> m_aryFramebuffers;
};
