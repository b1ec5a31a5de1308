/*
 * Copies the inputs of each draw into a list instead of issuing it. The constructor and OnReset
 * attach a back buffer without GL objects, so locking it works purely in memory. OnDraw takes its
 * state from the base device's fields at that moment, and OnCall adds one line of text per call.
 * Both lists grow until ClearRecording, and a reset leaves them as they are.
 */
#include "platform/d3d9/CRecordingDevice9.h"

#include <algorithm>
#include <cstring>

CRecordingDevice9::CRecordingDevice9(const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags)
    : CDevice9(params, behaviorFlags) {
  m_bRecordCalls = true;
  AttachBackBuffer(CSurface9::CreateRenderTarget(params.BackBufferWidth, params.BackBufferHeight,
                                                 params.BackBufferFormat,
                                                 (params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0));
}

void CRecordingDevice9::ClearRecording() {
  m_aryDraws.clear();
  m_aryCalls.clear();
}

void CRecordingDevice9::OnCall(const char* method, const std::string& arguments) {
  m_aryCalls.push_back(std::string(method) + "(" + arguments + ")");
}

bool CRecordingDevice9::OnReset(const D3DPRESENT_PARAMETERS& params) {
  AttachBackBuffer(CSurface9::CreateRenderTarget(params.BackBufferWidth, params.BackBufferHeight,
                                                 params.BackBufferFormat,
                                                 (params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0));
  return true;
}

HRESULT CRecordingDevice9::OnDraw(const CDrawCall& call) {
  D3D9Testing::CRecordedDraw draw;
  draw.type = call.type;
  draw.primitiveCount = call.primitiveCount;
  draw.fvf = m_dwFVF;
  draw.stride = call.stride;
  UINT vertexCount = call.vertexCount;
  // With indices, call.vertexCount counts indices, so the number of vertices to copy comes from
  // the highest one: indices 0, 2, 5 need 6 vertices. Both index widths are stored in the same
  // element type.
  if (call.indices) {
    draw.indices.resize(call.vertexCount);
    UINT highest = 0;
    for (UINT i = 0; i < call.vertexCount; ++i) {
      draw.indices[i] = call.indexFormat == D3DFMT_INDEX16 ? static_cast<const uint16_t*>(call.indices)[i]
                                                           : static_cast<const uint32_t*>(call.indices)[i];
      highest = std::max(highest, draw.indices[i]);
    }
    vertexCount = highest + 1;
  }
  // The last vertex may be shorter than the stride: copy only what the layout reads of it.
  size_t bytes = static_cast<size_t>(vertexCount - 1) * call.stride + call.layout->GetStride();
  draw.vertices.assign(call.vertices, call.vertices + bytes);
  // Of the bound textures, only that of stage 0 is recorded.
  draw.texture = m_apTextures[0];
  std::memcpy(draw.renderStates, m_adwRenderStates, sizeof draw.renderStates);
  std::memcpy(draw.stageStates, m_adwStageStates[0], sizeof draw.stageStates);
  draw.world = m_world;
  draw.view = m_view;
  draw.projection = m_projection;
  draw.viewport = m_viewport;
  draw.material = m_material;
  draw.renderTarget = m_pRenderTarget;
  m_aryDraws.push_back(std::move(draw));
  return D3D_OK;
}
