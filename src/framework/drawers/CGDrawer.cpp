/*
 * Keeps the component pointer, which is not deleted here, and the layer list; AddLayer appends, so
 * the first layer added is the one IsOffLayer compares with.
 */
#include "framework/drawers/CGDrawer.h"

CGDrawer::CGDrawer() : m_pComponent(nullptr), m_aLayers(10) {}

CGDrawer::~CGDrawer() { m_aLayers.RemoveAll(); }

int CGDrawer::SetComponent(CGComponent* pComponent) {
  m_pComponent = pComponent;
  return 1;
}

int CGDrawer::AddLayer(int nLayer) { return m_aLayers.Add(nLayer); }

int CGDrawer::GetLayer(int i) const { return i >= 0 && i < m_aLayers.GetCount() ? m_aLayers.GetAt(i) : -1; }

int CGDrawer::GetLayerCount() const { return m_aLayers.GetCount(); }

int CGDrawer::IsOffLayer(int nLayer) const {
  return m_aLayers.GetCount() > 0 && m_aLayers.GetAt(0) != nLayer ? 1 : 0;
}
