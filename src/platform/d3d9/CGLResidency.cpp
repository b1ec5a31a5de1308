/*
 * Deletes GL names only on the thread that owns the context, whichever thread lets go of them.
 * Attach makes the calling thread the drawing thread and starts a new generation, and a name is
 * acted on only while its generation is current. ReleaseName deletes at once on that thread and
 * otherwise queues the name, and DeleteReleasedNames later empties the queues there. One mutex
 * guards the fields and is let go before GL or ForgetBindings is called.
 */
#include "platform/d3d9/CGLResidency.h"

#include <epoxy/gl.h>

CGLResidency& CGLResidency::GetInstance() {
  static CGLResidency instance;
  return instance;
}

uint64_t CGLResidency::Attach(IGLResidencyOwner* owner) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pOwner = owner;
  m_drawingThread = std::this_thread::get_id();
  // The counter outlives Detach: after attach, detach, attach the generation is 2, so names of
  // generation 1 no longer match.
  m_u64Generation = ++m_u64LastGeneration;
  m_aryTextures.clear();
  m_aryFramebuffers.clear();
  return m_u64Generation;
}

void CGLResidency::Detach(IGLResidencyOwner* owner) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // An owner already replaced by a later Attach must not clear its successor's state.
  if (m_pOwner != owner) return;
  m_pOwner = nullptr;
  m_drawingThread = std::thread::id();
  m_u64Generation = 0;
  m_aryTextures.clear();
  m_aryFramebuffers.clear();
}

bool CGLResidency::IsDrawingThread() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pOwner && m_drawingThread == std::this_thread::get_id();
}

uint64_t CGLResidency::GetGeneration() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_u64Generation;
}

IGLResidencyOwner* CGLResidency::GetOwnerOnDrawingThread() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_drawingThread == std::this_thread::get_id() ? m_pOwner : nullptr;
}

void CGLResidency::ReleaseTexture(uint64_t generation, unsigned name) {
  ReleaseName(generation, name, &m_aryTextures, [](unsigned n) { glDeleteTextures(1, &n); });
}

void CGLResidency::ReleaseFramebuffer(uint64_t generation, unsigned name) {
  ReleaseName(generation, name, &m_aryFramebuffers,
              [](unsigned n) { glDeleteFramebuffers(1, &n); });
}

void CGLResidency::ReleaseName(uint64_t generation, unsigned name, std::vector<unsigned>* pending,
                               void (*deleteName)(unsigned)) {
  if (name == 0) return;
  std::unique_lock<std::mutex> lock(m_mutex);
  // GL reuses names between contexts, so deleting a stale one could destroy a live object; it is
  // dropped instead.
  if (generation != m_u64Generation || !m_pOwner) return;
  if (m_drawingThread == std::this_thread::get_id()) {
    IGLResidencyOwner* owner = m_pOwner;
    // The mutex is not recursive, so an owner calling back in here while it was held would
    // deadlock.
    lock.unlock();
    deleteName(name);
    owner->ForgetBindings();
  } else {
    pending->push_back(name);
  }
}

void CGLResidency::DeleteReleasedNames() {
  std::vector<unsigned> textures, framebuffers;
  IGLResidencyOwner* owner;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pOwner || m_drawingThread != std::this_thread::get_id()) return;
    if (m_aryTextures.empty() && m_aryFramebuffers.empty()) return;
    textures.swap(m_aryTextures);
    framebuffers.swap(m_aryFramebuffers);
    owner = m_pOwner;
  }
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  if (!framebuffers.empty())
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
  owner->ForgetBindings();
}
