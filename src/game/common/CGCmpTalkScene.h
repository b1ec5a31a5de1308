#pragma once
// The base of the game's talk scenes: one runner for every scene's script. A scene is a table of
// steps keyed by the frame counter; each frame examines exactly one step, which either acts and
// counts or waits. The scene holds its faces and balloons through handles, since the stage owns
// them and deletes them once they have faded out.
//
// A stage starts a scene with its class's Start and holds its script until the scene calls
// CGStage::NextEventStep at its end. A scene that cannot be made answers 0 from Start, and the
// stage goes on as without conversations; IsTalking answers the same question for a hold step.

#include "framework/components/CGCmpBalloon.h"
#include "framework/components/CGCmpConversation.h"
#include "framework/components/CGCmpFace.h"
#include "framework/components/CGCmpHandle.h"

class CGStage;

class CGCmpTalkScene : public CGCmpConversation {
 public:
  // The faces a scene can show; the stage stores their sprites when it reads its lists.
  enum {
    FACE_KORUNE = 0,
    FACE_TELIRA = 1,
    FACE_TELIRA_R = 2,
    FACE_OTOKO = 3,
    FACE_COUNT = 4,
  };
  // The face slots: the heroine and the other person on screen.
  enum {
    FACE_A = 0,
    FACE_B = 1,
    FACE_SLOTS = 2,
  };
  // The balloon slots, and their bits in a page wait's closing mask.
  enum {
    BALLOON_A = 0,
    BALLOON_B = 1,
    BALLOON_C = 2,
    BALLOON_SLOTS = 3,
    CLOSE_A = 1 << BALLOON_A,
    CLOSE_B = 1 << BALLOON_B,
    CLOSE_C = 1 << BALLOON_C,
  };
  // The balloon pictures.
  enum {
    PATTERN_N_NORMAL = 0,
    PATTERN_N_FLASH = 1,
    PATTERN_B_NORMAL = 2,
    PATTERN_B_FLASH = 3,
  };
  enum {
    CATEGORY = 12,
    LINES_PER_PAGE = 4,
    // The button that turns a page when pressed, and the one that turns a page each frame held.
    BUTTON_DECIDE = 0,
    BUTTON_SKIP = 4,
  };
  enum Op {
    OP_START,
    // A face of sprite nValue enters slot nSlot; nFlags of FACE_*; at (X, nY).
    OP_ENTER_FACE,
    OP_WAIT_FACE,
    OP_OPEN_BALLOON,
    OP_WAIT_BALLOON,
    // The balloon's lines become the step's lines.
    OP_PAGE,
    // A page wait; the balloons in nValue (CLOSE_*) close in the frame the button turns it.
    OP_BUTTON,
    OP_SET_BALLOON_PATTERN,
    OP_SET_FACE_PATTERN,
    // Scale x of the face: nValue 1 or -1.
    OP_SET_FACE_SCALE,
    OP_LEAVE_FACE,
    // The faces still shown leave, the open balloons close.
    OP_LEAVE,
    // The stage's script goes on and the scene removes itself.
    OP_END,
  };
  enum {
    FROM_RIGHT = 1,   // enters (and leaves) on the right
    MIRRORED = 2,     // scale x -1
    X_FROM_EDGE = 4,  // x counts leftwards from the view's right edge
  };

  struct CStep {
    Op eOp;
    int nSlot;
    int nValue;
    int nFlags;
    int nX;
    int nY;
    const char* apszLines[LINES_PER_PAGE];
  };
  // One kind of balloon: picture, flips, text offset and colour, and where it opens.
  struct CBalloonKind {
    int nPattern;
    int bFlipHorizontal;
    int bFlipVertical;
    int nTextOffsetX;
    D3DCOLOR textColor;
    int nX;
    int bXFromEdge;
    int nY;
  };
  struct CScript {
    const CBalloonKind* apKinds[BALLOON_SLOTS];
    const CStep* pSteps;
    int nSteps;
  };

  // Picture, flips (horizontal, vertical), text offset, text colour, x (from the view's right
  // edge when flagged), y.
  static constexpr CBalloonKind KIND_UPPER = {PATTERN_N_NORMAL, 0, 0, -150, 0xFFD07070, 350, 0, 130};
  static constexpr CBalloonKind KIND_LOWER = {PATTERN_N_NORMAL, 0, 0, -150, 0xFFD07070, 350, 0, 200};
  static constexpr CBalloonKind KIND_RADIO = {PATTERN_B_NORMAL, 0, 0, -158, 0xFF1CC600, 430, 0, 340};
  // The right kind at (W - 360, 350), and at (280, 350).
  static constexpr CBalloonKind KIND_RIGHT_FAR = {PATTERN_N_NORMAL, 1, 1, -142, 0xFF5B7EFF, 360, 1, 350};
  static constexpr CBalloonKind KIND_RIGHT_NEAR = {PATTERN_N_NORMAL, 1, 1, -142, 0xFF5B7EFF, 280, 0, 350};
  static constexpr CBalloonKind KIND_UPPER_RIGHT = {PATTERN_N_NORMAL, 1, 0, -142, 0xFFD07070, 360, 1, 130};
  static constexpr CBalloonKind KIND_LOWER_LEFT = {PATTERN_N_NORMAL, 0, 1, -125, 0xFF5B7EFF, 400, 0, 350};

  explicit CGCmpTalkScene(const CScript* pScript);
  ~CGCmpTalkScene() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // Counts and answers 1 at nStep when button 0 went down this frame or button 4 is held.
  virtual int AdvanceStepOnButton(int nStep);
  // At nStep: a new balloon of the slot's kind opens in the slot; counts and answers 1.
  virtual int OpenBalloonA(int nStep);
  virtual int OpenBalloonB(int nStep);
  virtual int OpenBalloonC(int nStep);

  // 1 once the scene has called NextEventStep.
  int IsEnded() const { return m_bEnded; }
  const CScript* GetScript() const { return m_pScript; }
  CGCmpFace* GetFace(int nSlot) const;
  CGCmpBalloon* GetBalloon(int nSlot) const;

  // The sprite of each face, as the running stage stored it; -1 until stored, and the scene then
  // looks the face's name up itself.
  static int SetFaceSprite(int nFace, int nSprite);
  static int GetFaceSprite(int nFace);
  static void ResetFaceSprites();
  // 1 while a scene requested into the stage has not yet ended.
  static int IsTalking(CGStage* pStage);

  // Step builders for the scenes' tables.
  static constexpr CStep Begin() { return {OP_START, 0, 0, 0, 0, 0, {}}; }
  static constexpr CStep EnterFace(int nSlot, int nFace, int nFlags, int nX, int nY) {
    return {OP_ENTER_FACE, nSlot, nFace, nFlags, nX, nY, {}};
  }
  static constexpr CStep WaitFace(int nSlot) { return {OP_WAIT_FACE, nSlot, 0, 0, 0, 0, {}}; }
  static constexpr CStep Open(int nSlot) { return {OP_OPEN_BALLOON, nSlot, 0, 0, 0, 0, {}}; }
  static constexpr CStep WaitBalloon(int nSlot) { return {OP_WAIT_BALLOON, nSlot, 0, 0, 0, 0, {}}; }
  static constexpr CStep Page(int nSlot, const char* psz1, const char* psz2 = nullptr, const char* psz3 = nullptr,
                              const char* psz4 = nullptr) {
    return {OP_PAGE, nSlot, 0, 0, 0, 0, {psz1, psz2, psz3, psz4}};
  }
  static constexpr CStep Button(int nCloseMask = 0) { return {OP_BUTTON, 0, nCloseMask, 0, 0, 0, {}}; }
  static constexpr CStep BalloonPattern(int nSlot, int nPattern) {
    return {OP_SET_BALLOON_PATTERN, nSlot, nPattern, 0, 0, 0, {}};
  }
  static constexpr CStep FacePattern(int nSlot, int nFace) { return {OP_SET_FACE_PATTERN, nSlot, nFace, 0, 0, 0, {}}; }
  static constexpr CStep FaceScale(int nSlot, int nScale) { return {OP_SET_FACE_SCALE, nSlot, nScale, 0, 0, 0, {}}; }
  static constexpr CStep LeaveFace(int nSlot) { return {OP_LEAVE_FACE, nSlot, 0, 0, 0, 0, {}}; }
  static constexpr CStep Leave() { return {OP_LEAVE, 0, 0, 0, 0, 0, {}}; }
  static constexpr CStep End() { return {OP_END, 0, 0, 0, 0, 0, {}}; }

 protected:
  // New, Initialize and the request into category 12; 1 when the scene runs. A scene that cannot
  // be made writes its line and answers 0.
  static int StartScene(CGCmpTalkScene* pScene, CGStage* pStage, const char* pszClass);

  int OpenBalloon(int nStep, int nSlot);
  int RunStep(const CStep& step);
  void MakeFaceLeave(int nSlot);
  void ResetSlots();

  const CScript* m_pScript;
  CGCmpHandle<CGCmpFace> m_aFaces[FACE_SLOTS];
  int m_abFaceFromRight[FACE_SLOTS];
  CGCmpHandle<CGCmpBalloon> m_aBalloons[BALLOON_SLOTS];
  int m_bEnded;
};
