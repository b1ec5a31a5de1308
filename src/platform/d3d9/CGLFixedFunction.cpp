#include "platform/d3d9/CGLFixedFunction.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d9/Formats.h"

namespace {

// Where GL's pixel centre falls in Direct3D's pixel grid, whose centres are the integers: half a
// pixel, less a trace so that a centre exactly on an edge or a texel boundary settles as Direct3D
// settles it (inside a left or top edge, on the texel to the right or below) rather than by
// rounding noise. Coverage is decided on GL's subpixel grid, which the trace is below.
constexpr float kPixelCentre = 0.5f - 1.0f / 4096;

float FloatOf(DWORD bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void ColorOf(D3DCOLOR c, float out[4]) {
  out[0] = ((c >> 16) & 0xFF) / 255.0f;
  out[1] = ((c >> 8) & 0xFF) / 255.0f;
  out[2] = (c & 0xFF) / 255.0f;
  out[3] = ((c >> 24) & 0xFF) / 255.0f;
}

const float* Rgba(const D3DCOLORVALUE& c) { return &c.r; }

void Enable(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

GLenum CompareOf(DWORD f) {
  static const GLenum kMap[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL,
                                GL_ALWAYS};
  return f <= D3DCMP_ALWAYS ? kMap[f] : GL_ALWAYS;
}

GLenum BlendOf(DWORD b) {
  static const GLenum kMap[] = {GL_ONE,       GL_ZERO,      GL_ONE,        GL_SRC_COLOR,
                                GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
  return b <= D3DBLEND_SRCALPHASAT ? kMap[b] : GL_ONE;
}

GLenum BlendOpOf(DWORD op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

GLenum AddressOf(DWORD a) {
  switch (a) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    default:
      return GL_REPEAT;
  }
}

GLint SourceOf(DWORD arg) {
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_CURRENT:
      return GL_PREVIOUS;
    case D3DTA_TEXTURE:
      return GL_TEXTURE;
    case D3DTA_TFACTOR:
      return GL_CONSTANT;
    default:
      return GL_PRIMARY_COLOR;
  }
}

GLint OperandOf(DWORD arg, bool alpha) {
  bool complement = (arg & D3DTA_COMPLEMENT) != 0;
  if (alpha || (arg & D3DTA_ALPHAREPLICATE)) return complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  return complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// One half (colour or alpha) of a stage as a GL_COMBINE texture environment.
void SetCombiner(bool alpha, DWORD op, DWORD arg1, DWORD arg2) {
  static const GLenum kSource[2][3] = {{GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB},
                                       {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA}};
  static const GLenum kOperand[2][3] = {{GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB},
                                        {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA}};
  const int half = alpha ? 1 : 0;
  auto argument = [&](int i, DWORD arg) {
    glTexEnvi(GL_TEXTURE_ENV, kSource[half][i], SourceOf(arg));
    glTexEnvi(GL_TEXTURE_ENV, kOperand[half][i], OperandOf(arg, alpha));
  };
  auto blendBy = [&](GLint source) {
    argument(0, arg1);
    argument(1, arg2);
    glTexEnvi(GL_TEXTURE_ENV, kSource[half][2], source);
    glTexEnvi(GL_TEXTURE_ENV, kOperand[half][2], GL_SRC_ALPHA);
  };
  GLint combine = GL_MODULATE;
  float scale = 1.0f;
  switch (op) {
    case D3DTOP_DISABLE:  // only alpha gets here: the colour half turns the unit off
      combine = GL_REPLACE;
      argument(0, D3DTA_CURRENT);
      break;
    case D3DTOP_SELECTARG1:
      combine = GL_REPLACE;
      argument(0, arg1);
      break;
    case D3DTOP_SELECTARG2:
      combine = GL_REPLACE;
      argument(0, arg2);
      break;
    case D3DTOP_MODULATE4X:
      scale *= 2.0f;
      [[fallthrough]];
    case D3DTOP_MODULATE2X:
      scale *= 2.0f;
      [[fallthrough]];
    default:  // D3DTOP_MODULATE
      argument(0, arg1);
      argument(1, arg2);
      break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case D3DTOP_SUBTRACT:
      combine = op == D3DTOP_ADD ? GL_ADD : op == D3DTOP_ADDSIGNED ? GL_ADD_SIGNED : GL_SUBTRACT;
      argument(0, arg1);
      argument(1, arg2);
      break;
    case D3DTOP_BLENDDIFFUSEALPHA:
      combine = GL_INTERPOLATE;
      blendBy(GL_PRIMARY_COLOR);
      break;
    case D3DTOP_BLENDTEXTUREALPHA:
      combine = GL_INTERPOLATE;
      blendBy(GL_TEXTURE);
      break;
    case D3DTOP_BLENDCURRENTALPHA:
      combine = GL_INTERPOLATE;
      blendBy(GL_PREVIOUS);
      break;
  }
  glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, combine);
  glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}

}  // namespace

void CGLFixedFunction::Initialize(uint64_t generation) {
  m_u64Generation = generation;
  GLint units = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  m_nUnits = std::clamp(static_cast<int>(units), 1, static_cast<int>(CDevice9::kStages));
  // GL's defaults that differ from Direct3D's.
  const float zero[4] = {0, 0, 0, 0};
  const float black[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  for (int i = 0; i < 8; ++i) {
    glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, zero);
    glLightfv(GL_LIGHT0 + i, GL_SPECULAR, zero);
    glLightfv(GL_LIGHT0 + i, GL_AMBIENT, zero);
  }
  glColor4f(1, 1, 1, 1);
  glFrontFace(GL_CCW);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glHint(GL_FOG_HINT, GL_NICEST);
  glFogi(GL_FOG_COORDINATE_SOURCE, GL_FRAGMENT_DEPTH);
  if (epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_provoking_vertex"))
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // Direct3D's flat shading takes the first vertex
  // Point sprites: texel row 0 at the top of the point, as everywhere else in this flipped frame.
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  m_dwDirty = CDevice9::kDirtyAll;
  m_bLightsPending = true;
}

void CGLFixedFunction::Apply(const CState& state, const CVertexLayout& layout) {
  bool pretransformed = layout.IsPretransformed();
  bool diffuse = layout.GetDiffuseOffset() != CVertexLayout::kNone;
  bool specular = layout.GetSpecularOffset() != CVertexLayout::kNone;
  if (pretransformed != m_bPretransformed) {
    // Screen-space vertices draw unlit and without fog, through their own matrices.
    m_dwDirty |= CDevice9::kDirtyRender | CDevice9::kDirtyWorld | CDevice9::kDirtyViewport;
    m_bPretransformed = pretransformed;
  }
  if (diffuse != m_bVertexDiffuse || specular != m_bVertexSpecular) {
    m_dwDirty |= CDevice9::kDirtyRender;
    m_bVertexDiffuse = diffuse;
    m_bVertexSpecular = specular;
  }
  const DWORD dirty = m_dwDirty;
  m_dwDirty = 0;
  if (dirty & (CDevice9::kDirtyRender | CDevice9::kDirtyViewport)) ApplyRenderStates(state);
  if (dirty & (CDevice9::kDirtyRender | CDevice9::kDirtyMaterial)) {
    glDisable(GL_COLOR_MATERIAL);
    ApplyMaterial(state);
    ApplyColorMaterial(state);
  }
  if (dirty & (CDevice9::kDirtyStages | CDevice9::kDirtyTextures | CDevice9::kDirtySamplers | CDevice9::kDirtyRender))
    ApplyStages(state);
  else
    RefreshTexels();
  if (dirty & (CDevice9::kDirtyLights | CDevice9::kDirtyView)) m_bLightsPending = true;
  bool transforms = (dirty & (CDevice9::kDirtyWorld | CDevice9::kDirtyView | CDevice9::kDirtyProjection |
                              CDevice9::kDirtyViewport | CDevice9::kDirtyRender)) != 0;
  if (m_bLit && m_bLightsPending) {
    ApplyLights(state);
    transforms = true;
  }
  if (transforms) ApplyTransforms(state);
  if (m_bFog && (dirty & (CDevice9::kDirtyRender | CDevice9::kDirtyWorld))) ApplyFogDistances(state);
  if (dirty & (CDevice9::kDirtyViewport | CDevice9::kDirtyWorld)) ApplyViewport(state);
}

void CGLFixedFunction::ApplyRenderStates(const CState& state) {
  const DWORD* rs = state.renderStates;
  Enable(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE);
  glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  glDepthFunc(CompareOf(rs[D3DRS_ZFUNC]));
  Enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != FALSE);
  glAlphaFunc(CompareOf(rs[D3DRS_ALPHAFUNC]), (rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
  Enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != FALSE);
  glBlendFunc(BlendOf(rs[D3DRS_SRCBLEND]), BlendOf(rs[D3DRS_DESTBLEND]));
  glBlendEquation(BlendOpOf(rs[D3DRS_BLENDOP]));
  // With y flipped, Direct3D's clockwise (its front) is GL's counter-clockwise.
  Enable(GL_CULL_FACE, rs[D3DRS_CULLMODE] == D3DCULL_CW || rs[D3DRS_CULLMODE] == D3DCULL_CCW);
  glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
  glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  Enable(GL_DITHER, rs[D3DRS_DITHERENABLE] != FALSE);

  m_bLit = rs[D3DRS_LIGHTING] && !m_bPretransformed;
  Enable(GL_LIGHTING, m_bLit);
  float ambient[4];
  ColorOf(rs[D3DRS_AMBIENT], ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  Enable(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != FALSE);
  Enable(GL_COLOR_SUM, !m_bLit && rs[D3DRS_SPECULARENABLE] && m_bVertexSpecular);

  DWORD fogMode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
  m_bFog = rs[D3DRS_FOGENABLE] && fogMode != D3DFOG_NONE && !m_bPretransformed;
  Enable(GL_FOG, m_bFog);
  if (m_bFog) {
    glFogi(GL_FOG_MODE, fogMode == D3DFOG_LINEAR ? GL_LINEAR : fogMode == D3DFOG_EXP ? GL_EXP : GL_EXP2);
    float color[4];
    ColorOf(rs[D3DRS_FOGCOLOR], color);
    glFogfv(GL_FOG_COLOR, color);
  }

  float minSize = FloatOf(rs[D3DRS_POINTSIZE_MIN]), maxSize = FloatOf(rs[D3DRS_POINTSIZE_MAX]);
  float size = FloatOf(rs[D3DRS_POINTSIZE]);
  if (rs[D3DRS_POINTSCALEENABLE] && !m_bPretransformed) {
    // Direct3D scales by the viewport height; GL's attenuation has the same A + B d + C d^2 form.
    const float attenuation[3] = {FloatOf(rs[D3DRS_POINTSCALE_A]), FloatOf(rs[D3DRS_POINTSCALE_B]),
                                  FloatOf(rs[D3DRS_POINTSCALE_C])};
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
    size *= static_cast<float>(state.viewport->Height);
  } else {
    const float none[3] = {1, 0, 0};
    glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, none);
  }
  glPointParameterf(GL_POINT_SIZE_MIN, minSize);
  glPointParameterf(GL_POINT_SIZE_MAX, std::max(minSize, maxSize));
  glPointSize(std::clamp(size, 1.0f, std::max(1.0f, maxSize)));
  Enable(GL_POINT_SPRITE, rs[D3DRS_POINTSPRITEENABLE] != FALSE);
}

void CGLFixedFunction::ApplyMaterial(const CState& state) {
  const D3DMATERIAL9& m = *state.material;
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, Rgba(m.Ambient));
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, Rgba(m.Diffuse));
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, Rgba(m.Emissive));
  const float none[4] = {0, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR,
               state.renderStates[D3DRS_SPECULARENABLE] ? Rgba(m.Specular) : none);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
}

// Lit vertices take their colour for the material sources that name it, when they have one.
void CGLFixedFunction::ApplyColorMaterial(const CState& state) {
  const DWORD* rs = state.renderStates;
  if (!m_bLit || !rs[D3DRS_COLORVERTEX] || !m_bVertexDiffuse) return;
  bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
  bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
  GLenum mode;
  if (diffuse && ambient)
    mode = GL_AMBIENT_AND_DIFFUSE;
  else if (diffuse)
    mode = GL_DIFFUSE;
  else if (ambient)
    mode = GL_AMBIENT;
  else if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1)
    mode = GL_EMISSION;
  else
    return;
  glColorMaterial(GL_FRONT_AND_BACK, mode);
  glEnable(GL_COLOR_MATERIAL);
}

bool CGLFixedFunction::PrepareTexture(CTexture9* texture) {
  CGLTextureState& gl = texture->GetGLState();
  CGLPixelTransfer transfer;
  if (!D3D9_GLPixelTransfer(texture->GetFormat(), &transfer)) return false;
  if (gl.generation != m_u64Generation || gl.name == 0) {
    if (texture->IsRenderTarget()) return false;  // its GL object is made with it
    glGenTextures(1, &gl.name);
    gl = CGLTextureState{gl.name, m_u64Generation};
    glBindTexture(GL_TEXTURE_2D, gl.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(transfer.internalFormat), static_cast<GLsizei>(texture->GetWidth()),
                 static_cast<GLsizei>(texture->GetHeight()), 0, transfer.format, transfer.type, nullptr);
    texture->MarkChanged();
  } else {
    glBindTexture(GL_TEXTURE_2D, gl.name);
  }
  if (!texture->IsRenderTarget())
    texture->TakeChangedTexels([&](const uint8_t* texels, UINT) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(texture->GetWidth()),
                      static_cast<GLsizei>(texture->GetHeight()), transfer.format, transfer.type, texels);
    });
  return true;
}

void CGLFixedFunction::RefreshTexels() {
  for (int u = 0; u < m_nUnits; ++u) {
    if (!m_apUnitTexture[u] || m_apUnitTexture[u]->IsRenderTarget()) continue;
    glActiveTexture(GL_TEXTURE0 + u);
    PrepareTexture(m_apUnitTexture[u]);
  }
}

void CGLFixedFunction::ApplyStages(const CState& state) {
  const DWORD* rs = state.renderStates;
  float factor[4];
  ColorOf(rs[D3DRS_TEXTUREFACTOR], factor);
  bool enabled = true;
  for (int u = 0; u < m_nUnits; ++u) {
    const DWORD* ts = state.stageStates[u];
    enabled = enabled && ts[D3DTSS_COLOROP] != D3DTOP_DISABLE;  // a disabled stage ends the cascade
    glActiveTexture(GL_TEXTURE0 + u);
    // Only managed textures come from this stand-in's CreateTexture.
    CTexture9* texture = enabled ? static_cast<CTexture9*>(state.textures[u]) : nullptr;
    m_apUnitTexture[u] = nullptr;
    m_anUnitSet[u] = -1;
    // A stage without a texture passes the colour through, as the game's untextured lines expect.
    if (!texture || !PrepareTexture(texture)) {
      glDisable(GL_TEXTURE_2D);
      continue;
    }
    m_apUnitTexture[u] = texture;
    m_anUnitSet[u] = static_cast<int>(ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, rs[D3DRS_POINTSPRITEENABLE] ? GL_TRUE : GL_FALSE);

    const DWORD* ss = state.samplerStates[u];
    CGLTextureState& gl = texture->GetGLState();
    if (gl.addressU != ss[D3DSAMP_ADDRESSU])
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressOf(gl.addressU = ss[D3DSAMP_ADDRESSU])));
    if (gl.addressV != ss[D3DSAMP_ADDRESSV])
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressOf(gl.addressV = ss[D3DSAMP_ADDRESSV])));
    if (gl.border != ss[D3DSAMP_BORDERCOLOR] || gl.minFilter == 0) {
      float border[4];
      ColorOf(gl.border = ss[D3DSAMP_BORDERCOLOR], border);
      glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
    // Point sampling is Direct3D's default; there are no mip levels to filter between.
    if (gl.minFilter != ss[D3DSAMP_MINFILTER] + 1)
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      (gl.minFilter = ss[D3DSAMP_MINFILTER] + 1) == D3DTEXF_LINEAR + 1 ? GL_LINEAR : GL_NEAREST);
    if (gl.magFilter != ss[D3DSAMP_MAGFILTER] + 1)
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                      (gl.magFilter = ss[D3DSAMP_MAGFILTER] + 1) == D3DTEXF_LINEAR + 1 ? GL_LINEAR : GL_NEAREST);

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    SetCombiner(false, ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2]);
    SetCombiner(true, ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]);
  }
}

// Lights are given in world space; GL keeps them in eye space, so they are issued under the view
// each time the view or a light changes.
void CGLFixedFunction::ApplyLights(const CState& state) {
  m_bLightsPending = false;
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&state.view->_11);
  int k = 0;
  for (const auto& entry : *state.lights) {
    const CDevice9::CLightSlot& slot = entry.second;
    if (!slot.enabled) continue;
    if (k == 8) break;
    const D3DLIGHT9& l = slot.light;
    GLenum light = GL_LIGHT0 + k++;
    glEnable(light);
    glLightfv(light, GL_AMBIENT, Rgba(l.Ambient));
    glLightfv(light, GL_DIFFUSE, Rgba(l.Diffuse));
    glLightfv(light, GL_SPECULAR, Rgba(l.Specular));
    if (l.Type == D3DLIGHT_DIRECTIONAL) {
      const float toward[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
      glLightfv(light, GL_POSITION, toward);
      glLightf(light, GL_SPOT_CUTOFF, 180.0f);
      glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(light, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(light, GL_QUADRATIC_ATTENUATION, 0.0f);
      continue;
    }
    const float position[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
    glLightfv(light, GL_POSITION, position);
    bool none = l.Attenuation0 == 0 && l.Attenuation1 == 0 && l.Attenuation2 == 0;
    glLightf(light, GL_CONSTANT_ATTENUATION, none ? 1.0f : l.Attenuation0);
    glLightf(light, GL_LINEAR_ATTENUATION, l.Attenuation1);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
    if (l.Type == D3DLIGHT_SPOT) {
      glLightfv(light, GL_SPOT_DIRECTION, &l.Direction.x);
      glLightf(light, GL_SPOT_CUTOFF, std::clamp(l.Phi * 0.5f * 57.29578f, 0.0f, 90.0f));
      glLightf(light, GL_SPOT_EXPONENT, std::clamp(l.Falloff, 0.0f, 128.0f));
    } else {
      glLightf(light, GL_SPOT_CUTOFF, 180.0f);
    }
  }
  for (; k < 8; ++k) glDisable(GL_LIGHT0 + k);
}

void CGLFixedFunction::ApplyTransforms(const CState& state) {
  glMatrixMode(GL_PROJECTION);
  if (m_bPretransformed) {
    // Render-target pixels to the viewport's clip space, Direct3D's pixel centres onto GL's; z is
    // the depth as given.
    const D3DVIEWPORT9& v = *state.viewport;
    const float w = static_cast<float>(v.Width), h = static_cast<float>(v.Height);
    const float screen[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 2, 0,
                              2 * (kPixelCentre - static_cast<float>(v.X)) / w - 1,
                              2 * (kPixelCentre - static_cast<float>(v.Y)) / h - 1, -1, 1};
    glLoadMatrixf(screen);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return;
  }
  // After Direct3D's projection: y flipped for the top-down frame, z' = 2z - w for GL's depth range,
  // and half a pixel of the viewport added to x and y for the pixel centres.
  const D3DVIEWPORT9& v = *state.viewport;
  const float dx = v.Width ? 2 * kPixelCentre / static_cast<float>(v.Width) : 0.0f;
  const float dy = v.Height ? 2 * kPixelCentre / static_cast<float>(v.Height) : 0.0f;
  const float toGL[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, dx, dy, -1, 1};
  glLoadMatrixf(toGL);
  glMultMatrixf(&state.projection->_11);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&state.view->_11);
  // Unchanged, so that normals go through its upper 3x3 alone, as Direct3D lights them; a
  // uniform scale in _44 only scales the homogeneous w.
  glMultMatrixf(&state.world->_11);
}

// GL fogs by the eye-space z of the transformed point, which a world matrix with _44 = w (a
// uniform scale of 1 / w) multiplies by w; Direct3D fogs by the depth in view space, z / w. The
// distances are scaled the same way instead: linear fog's start and end by |w|, the density by
// 1 / |w|.
void CGLFixedFunction::ApplyFogDistances(const CState& state) {
  const DWORD* rs = state.renderStates;
  const D3DMATRIX& world = *state.world;
  const bool uniformW = world._14 == 0.0f && world._24 == 0.0f && world._34 == 0.0f && world._44 != 0.0f;
  const float w = uniformW ? std::fabs(world._44) : 1.0f;
  glFogf(GL_FOG_START, FloatOf(rs[D3DRS_FOGSTART]) * w);
  glFogf(GL_FOG_END, FloatOf(rs[D3DRS_FOGEND]) * w);
  glFogf(GL_FOG_DENSITY, FloatOf(rs[D3DRS_FOGDENSITY]) / w);
}

void CGLFixedFunction::ApplyViewport(const CState& state) {
  const D3DVIEWPORT9& v = *state.viewport;
  glViewport(static_cast<GLint>(v.X), static_cast<GLint>(v.Y), static_cast<GLsizei>(v.Width),
             static_cast<GLsizei>(v.Height));
  if (m_bPretransformed)
    glDepthRange(0.0, 1.0);
  else
    glDepthRange(v.MinZ, v.MaxZ);
}
